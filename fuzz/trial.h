#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "converters/instructions/instruction_set.h"
#include "tests/support/scripted_user.h"
#include "tests/support/temp_drive.h"
#include "workflow/workflow.h"

namespace zelvor::fuzz {

inline std::string_view AsText(const uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// What a fuzzer does with one input. Each defines its own.
void Try(std::string_view input);

// Ends the process as a crash does, so that the fuzzer keeps the input.
void Require(bool holds, std::string_view rule, std::string_view evidence = {});

// The source of examples/ that is written for a series.
[[nodiscard]] std::string ExampleOf(Series series);

// The CJ1M of "DEV:CJ1M;", and the same source for another model.
[[nodiscard]] std::string_view ModelOf(std::string_view source);
[[nodiscard]] std::string WithModel(std::string source, std::string_view model);

// The whole program but its window, made anew for each input. Only its drive C: stays, a temporary folder.
class Trial {
public:
    // Any number chooses one of the target CPUs.
    explicit Trial(std::size_t target_choice = 0);

    // False when the source is refused.
    [[nodiscard]] bool Read(std::string_view source);
    // Saves the project, the CSV files and the status list. Nothing but the program's size may prevent that.
    void Save();
    // Gives the file's bytes.
    [[nodiscard]] std::string SaveStatus();
    void LoadStatus(std::string_view bytes);
    // Puts the bytes into a file, and gives its path.
    [[nodiscard]] std::string InputFile(std::string_view bytes) const;

    const test::TempFolder& drive;
    const Texts& texts;
    platform::FileSystem files;
    CGlobalData global;
    CCtoJConv engine{global, texts, AllInstructions()};
    test::ScriptedUser user{files};
    Workflow workflow{global, engine, texts, files, user};
};

}  // namespace zelvor::fuzz
