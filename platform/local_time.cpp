/*
 * Reads the system clock and breaks it down into local calendar fields.
 */
#include "platform/local_time.h"

#include <ctime>

namespace zelvor::platform {

std::optional<LocalTime> CurrentLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return std::nullopt;
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become 2024 and 1.
    return LocalTime{LocalTime::kFirstYear + local.tm_year,
                     local.tm_mon + 1,
                     local.tm_mday,
                     local.tm_hour,
                     local.tm_min,
                     local.tm_sec};
}

}  // namespace zelvor::platform
