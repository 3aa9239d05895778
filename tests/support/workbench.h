#pragma once

#include "converters/instructions/instruction_set.h"
#include "tests/support/scripted_user.h"
#include "tests/support/temp_drive.h"
#include "workflow/context.h"

namespace zelvor::test {

// All that the workflow or one of its stages needs, on a temporary drive C:. Free of any test framework.
struct Workbench {
    TempDrive drive;
    Texts texts;
    CGlobalData global;
    CCtoJConv engine{global, texts, AllInstructions()};
    ScriptedUser user{drive.file_system};
    Context context{global, engine, texts, drive.file_system, user};
};

}  // namespace zelvor::test
