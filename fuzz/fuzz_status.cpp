// A status file through loading, saving and loading again.
#include "fuzz/trial.h"

namespace zelvor::fuzz {

void Try(std::string_view bytes) {
    Trial first;
    first.LoadStatus(bytes);
    const std::vector<std::string>& lines = first.workflow.ConversionStatus();
    Require(first.user.messages.empty() || lines.empty(), "a refused file leaves no lines");
    if (lines.empty()) return;

    Trial second;
    second.LoadStatus(first.SaveStatus());
    Require(second.workflow.ConversionStatus() == lines &&
                second.workflow.State().status_is_series3 == first.workflow.State().status_is_series3,
            "a status list loads as it was saved");
}

}  // namespace zelvor::fuzz
