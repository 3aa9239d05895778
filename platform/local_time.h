#pragma once

#include <optional>

namespace zelvor::platform {

struct LocalTime {
    static constexpr int kFirstYear = 1900;  // from which the C library counts

    int year = 0;   // four digits
    int month = 0;  // 1 to 12
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The time on the wall clock, when the host can tell it.
[[nodiscard]] std::optional<LocalTime> CurrentLocalTime();

}  // namespace zelvor::platform
