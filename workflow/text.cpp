#include "workflow/text.h"

namespace zelvor {
namespace {

// Two searches are faster than one that compares each byte twice. They go a window at a time, since a file may lack
// one of the two characters altogether.
std::size_t LineLength(std::string_view text) {
    constexpr std::size_t kWindow = 256;
    for (std::size_t start = 0; start < text.size(); start += kWindow) {
        const std::string_view window = text.substr(start, kWindow);
        const std::size_t line_feed = window.find('\n');
        const std::size_t end = std::min(line_feed, window.substr(0, line_feed).find('\r'));
        if (end != std::string_view::npos) return start + end;
    }
    return text.size();
}

}  // namespace

std::string_view TakeLine(std::string_view& text) { return TakeLine(text, LineLength(text)); }

}  // namespace zelvor
