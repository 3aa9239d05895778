#pragma once

#include <gmock/gmock.h>

#include "platform/cp932.h"
#include "tests/support/cxt_text.h"
#include "tests/support/workbench.h"
#include "workflow/workflow.h"

namespace zelvor::test {

// The workflow, installed with one system variable for each source series.
class WorkflowFixture : public testing::Test, protected Workbench {
protected:
    WorkflowFixture() {
        program_folder.Write("GlovalVar.csv", "P_On,253.13,BOOL,always on\r\n");
        program_folder.Write("GlovalVarC200HX.csv", "P_On,253.13,BOOL,always on\r\n");
        program_folder.Write("GlovalVarCJCS.csv", "P_On,CF113,BOOL,always on\r\n");
    }

    // Whether the file was read in full.
    bool Browse(std::string_view text) {
        sources.Write("line1.cxt", text);
        user.messages.clear();
        user.chosen_files = {"D:\\line1.cxt"};
        workflow.OnBrowse();
        return workflow.State().can_convert;
    }

    [[nodiscard]] std::string LastMessage() const { return user.messages.empty() ? "" : user.messages.back().text; }

    Workflow workflow{global, engine, texts, files, user};
};

}  // namespace zelvor::test
