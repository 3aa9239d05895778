// What a project's own files say about it, for the list of the project save dialog.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/local_time.h"

namespace zelvor {

struct ProjectInfo {
    std::string title;
    std::string cpu_type;
};

// From "Tarn.zbk". A damaged file gives what stands before the damage.
[[nodiscard]] ProjectInfo ReadProjectInfo(const platform::FileSystem& file_system, std::string_view folder);

// From "Tarn.zbt"; nothing unless all six values are there.
[[nodiscard]] std::optional<platform::LocalTime> ReadSaveTime(const platform::FileSystem& file_system,
                                                              std::string_view folder);

// "16/12/31 23:59:05"; empty when a value is out of range.
[[nodiscard]] std::string FormatSaveTime(const platform::LocalTime& time);

}  // namespace zelvor
