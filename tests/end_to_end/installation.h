/*
 * Sets up an installation of its own for each test: examples are read from drive D:, results land
 * on drive C:, and the program's data files are a copy. Read() opens an example through the
 * workflow's browse command, Convert() also converts it, and ConvertAndSave() converts whatever
 * was read last. Dialogs are scripted through user: a test fills in answers and targets before a
 * command, and afterwards looks there for what was asked and shown.
 */
#pragma once

#include <gmock/gmock.h>

#include "platform/cp932.h"
#include "tests/support/workbench.h"
#include "workflow/workflow.h"

namespace zelvor::test {

// In the order of writing, below drive C:.
inline constexpr auto kOutputFiles = std::to_array<std::string_view>({
    "project/Tarn.zbk",
    "project/Tarn.zbt",
    "project/ProjectDB.mdb",
    "project/Resource/param.zhm",
    "project/Resource/Others/COMMENT.zhn",
    "project/Resource/Others/MAIN.zhn",
    "project/Resource/POU/Body/Main.zhk",
    "project/Resource/Others/MAIN.zhy",
    "project/Project.inf",
    "csv/Ladder.CSV",
    "csv/GComment.CSV",
    "csv/LComment.CSV",
    "status.log",
});

// The whole program but its window, with a copy of the data files, and the examples on drive D:.
class Installation : public testing::Test, protected Workbench {
protected:
    Installation() {
        using enum std::filesystem::copy_options;
        std::filesystem::copy(ZELVOR_SOURCE_DIR "/examples", sources.Path());
        for (const auto& entry : std::filesystem::directory_iterator(ZELVOR_PROGRAM_DIR)) {
            // Tests delete and overwrite these data files, so they work on the copy. Prj is a
            // folder with subfolders, which is why the copy is recursive.
            const std::string name = entry.path().filename();
            if (name == "Prj" || name.starts_with("Sample") || name.starts_with("GlovalVar")) {
                std::filesystem::copy(entry, program_folder / name, recursive);
            }
        }
    }

    void Read(std::string_view source) {
        user.chosen_files = {"D:\\" + std::string(source)};
        workflow.OnBrowse();
        EXPECT_TRUE(workflow.State().can_convert) << source;
        user.messages.clear();
    }

    // Declines the offer to save.
    void Convert(std::string_view source) {
        Read(source);
        workflow.OnConvert();
        // Cleared so that a later check sees just what its own command asked.
        user.questions.clear();
        user.file_requests.clear();
    }

    // Accepts every offer, so that all of kOutputFiles are written.
    void ConvertAndSave() {
        // One answer for each offer, in the order they come: the project, the CSV files, the
        // status.
        user.answers = {true, true, true};
        user.project_targets = {kProject};
        user.csv_targets = {kCsv};
        user.chosen_files = {kStatus};
        workflow.OnConvert();
    }

    [[nodiscard]] std::vector<std::string> Messages() const {
        std::vector<std::string> shown;
        for (const Message& message : user.messages) shown.push_back(message.text);
        return shown;
    }

    const SaveTarget kProject{"C:\\", "project"};
    const SaveTarget kCsv{"C:\\", "csv"};
    const std::string kStatus = "C:\\status.log";

    Workflow workflow{global, engine, texts, files, user};
};

}  // namespace zelvor::test
