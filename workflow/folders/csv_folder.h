// The folder of a CSV export.
#pragma once

#include <string_view>

#include "platform/file_system.h"
#include "platform/path.h"

namespace zelvor {

inline constexpr std::string_view kLadderCsvFile = "Ladder.CSV";
inline constexpr std::string_view kGlobalCommentCsvFile = "GComment.CSV";
inline constexpr std::string_view kLocalCommentCsvFile = "LComment.CSV";

// Whether an export into the folder would replace anything.
[[nodiscard]] inline bool HoldsCsvFiles(const platform::FileSystem& file_system, std::string_view folder) {
    const auto holds = [&](std::string_view name) { return file_system.Exists(platform::JoinPath(folder, name)); };
    return holds(kLadderCsvFile) || holds(kGlobalCommentCsvFile) || holds(kLocalCommentCsvFile);
}

}  // namespace zelvor
