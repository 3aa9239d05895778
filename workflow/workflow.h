// The commands of the main window: read a source, convert it, save the result.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "workflow/context.h"
#include "workflow/convert/driver.h"
#include "workflow/converted_program.h"
#include "workflow/read/io_table_reader.h"
#include "workflow/source_project.h"

namespace zelvor {

// What the window shows, besides the two status lists.
// What a project save wrote.
enum class Saved {
    Nothing,
    CsvFiles,  // and not the project
    Project,   // the whole project folder, and maybe the CSV files
};

struct WorkflowState {
    std::string source_path;
    std::string source_model;
    std::string project_name;
    bool can_convert = false;  // and set the parameters
    bool can_save_project = false;
    bool can_save_status = false;
    bool status_is_series3 = false;  // PCTYPE: the conversion status list is that of a CS/CJ source
    IoTable::PerSlot<uint8_t> unit_codes_as_read{};
};

class Workflow {
public:
    // Does not call `user` yet, so a window may pass itself while it is being constructed.
    Workflow(CGlobalData& global, CCtoJConv& engine, const Texts& texts, platform::FileSystem& files,
             UserInterface& user)
        : context_{global, engine, texts, files, user} {}

    // Asks for a .cxt file and reads it.
    void OnBrowse();
    // Converts the source that was read, and offers to save the project and the status list.
    void OnConvert();
    // Asks for a folder and saves the project, then offers the CSV export.
    Saved SaveProject();
    void OnSaveStatus();
    void OnLoadStatus();
    // Forgets the conversion and its status list, as a change of the target CPU demands.
    void DiscardConversion();
    // Chooses the target CPU, and says which substitute it has no room for. Until that is changed, nothing converts.
    void ChangeTarget(std::string_view name);

    [[nodiscard]] const WorkflowState& State() const { return state_; }
    [[nodiscard]] const std::vector<std::string>& ReadingStatus() const { return context_.reading_status.Lines(); }
    [[nodiscard]] const std::vector<std::string>& ConversionStatus() const {
        return context_.conversion_status.Lines();
    }
    [[nodiscard]] const ConvertedProgram& Program() const { return program_; }
    // What the last Browse read.
    [[nodiscard]] const SourceProject& Source() const { return *source_; }

private:
    [[nodiscard]] std::optional<IoTableStatus> ReadSource();
    [[nodiscard]] Overflow ConvertProgram();
    // False, with a message that names them, when substitutes do not fit the target.
    [[nodiscard]] bool SubstitutesFitTarget();
    // `name` becomes the one chosen for the project.
    [[nodiscard]] bool SaveProjectFolder(std::string& name);
    [[nodiscard]] bool SaveCsvFiles(std::string_view name, bool with_project);
    [[nodiscard]] bool WriteStatusFile(std::string_view path) const;
    // False unless the file was read to its end.
    [[nodiscard]] bool ReadStatusFile(std::string_view path);

    Context context_;
    WorkflowState state_;
    std::unique_ptr<SourceProject> source_ = std::make_unique<SourceProject>();
    ConvertedProgram program_;
};

}  // namespace zelvor
