#include "workflow/workflow.h"

namespace zelvor {

void Workflow::OnBrowse() {}

void Workflow::OnConvert() {}

void Workflow::DiscardConversion() {
    program_ = {};
    context_.conversion_status.Clear();
    state_.can_save_project = state_.can_save_status = false;
    context_.user.StateChanged();
}

}  // namespace zelvor
