#pragma once

#include <cstdint>
#include <string>

#include "workflow/user_interface.h"

namespace zelvor {

// The progress window, open while this lives.
class ProgressWindow {
public:
    ProgressWindow(UserInterface& user, std::string caption, int range = 0) : user_(user) {
        Start(std::move(caption), range);
    }
    ProgressWindow(const ProgressWindow&) = delete;
    ~ProgressWindow() { user_.CloseProgress(); }

    void Start(std::string caption, int range) {
        progress_ = {std::move(caption), progress_.text, 0, range};
        next_shown_ = 0;
        user_.ShowProgress(progress_);
    }

    // Counts one of the `range` items. At each new per cent it shows the bar, after `describe(per_cent, text)`.
    void Step(auto describe) {
        const int64_t done = progress_.position++;
        if (done < next_shown_) return;
        const int64_t per_cent = done * kFull / progress_.range;
        next_shown_ = ((per_cent + 1) * progress_.range + kFull - 1) / kFull;
        describe(static_cast<int>(per_cent), progress_.text);
        user_.ShowProgress(progress_);
    }

private:
    static constexpr int kFull = 100;

    UserInterface& user_;
    Progress progress_;
    int64_t next_shown_ = 0;
};

}  // namespace zelvor
