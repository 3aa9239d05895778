#pragma once

#include <gmock/gmock.h>

#include "converters/instructions/instruction_set.h"
#include "platform/cp932.h"
#include "tests/support/cxt_text.h"
#include "tests/support/scripted_user.h"
#include "tests/support/temp_drive.h"
#include "workflow/workflow.h"

namespace zelvor::test {

// The workflow on a temporary drive C:, installed in C:\bin with one system variable for each source series.
class WorkflowFixture : public testing::Test {
protected:
    WorkflowFixture() {
        drive.Write("bin/GlovalVar.csv", "P_On,253.13,BOOL,always on\r\n");
        drive.Write("bin/GlovalVarC200HX.csv", "P_On,253.13,BOOL,always on\r\n");
        drive.Write("bin/GlovalVarCJCS.csv", "P_On,CF113,BOOL,always on\r\n");
    }

    // Whether the file was read in full.
    bool Browse(std::string_view text) {
        drive.Write("line1.cxt", text);
        user.messages.clear();
        user.chosen_files = {"C:\\line1.cxt"};
        workflow.OnBrowse();
        return workflow.State().can_convert;
    }

    [[nodiscard]] std::string LastMessage() const { return user.messages.empty() ? "" : user.messages.back().text; }

    TempFolder drive;
    platform::FileSystem files{platform::DriveMap::Parse("C=" + drive.Path().string()), drive / "bin"};
    Texts texts;
    CGlobalData global;
    CCtoJConv engine{global, texts, AllInstructions()};
    ScriptedUser user{files};
    Workflow workflow{global, engine, texts, files, user};
};

}  // namespace zelvor::test
