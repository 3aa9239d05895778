// A status file through loading, saving and loading again.
#include "fuzz/trial.h"

namespace zelvor::fuzz {

void Try(std::string_view bytes) {
    Trial first;
    first.LoadStatus(bytes);
    const std::vector<std::string>& lines = first.workflow.ConversionStatus();
    // Of a file with a line that is too long, what stands before it is shown, but cannot replace the file.
    const bool is_whole = first.user.messages.empty();
    Require(is_whole || lines.empty() || !first.workflow.State().can_save_status,
            "a file that is refused or not read to its end cannot be saved again");
    if (lines.empty() || !is_whole) return;

    Trial second;
    second.LoadStatus(first.SaveStatus());
    Require(second.workflow.ConversionStatus() == lines &&
                second.workflow.State().status_is_series3 == first.workflow.State().status_is_series3,
            "a status list loads as it was saved");
}

}  // namespace zelvor::fuzz
