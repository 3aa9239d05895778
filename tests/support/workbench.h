#pragma once

#include <fmt/format.h>

#include "converters/instructions/instruction_set.h"
#include "tests/support/scripted_user.h"
#include "tests/support/temp_drive.h"
#include "workflow/context.h"

namespace zelvor::test {

// All that the workflow or one of its stages needs. Its drives begin empty: C: for the output, D: for the sources, and
// P:, the program's folder. Free of any test framework.
struct Workbench {
    TempFolder output, sources, program_folder;
    platform::FileSystem files{
        platform::DriveMap::Parse(fmt::format("C={};D={};P={}", output.Path().string(), sources.Path().string(),
                                              program_folder.Path().string())),
        program_folder.Path()};
    Texts texts;
    CGlobalData global;
    CCtoJConv engine{global, texts, AllInstructions()};
    ScriptedUser user{files};
    Context context{global, engine, texts, files, user};  // for a stage on its own; a Workflow makes one itself
};

}  // namespace zelvor::test
