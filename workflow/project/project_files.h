// The formats of the target project's files. Each function gives the bytes of one file and touches no disk.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/global_data.h"
#include "platform/local_time.h"
#include "workflow/project/tarn_project.h"
#include "workflow/user_interface.h"

namespace zelvor {

// Project.inf, COMMENT.zhn and MAIN.zhn, Main.zhk, MAIN.zhy
[[nodiscard]] std::string WriteProjectInf(const TargetModelInfo& cpu, std::string_view title);
[[nodiscard]] std::string WriteCommentFile(const TargetModelInfo& cpu, std::span<const DeviceTable> comments);
[[nodiscard]] std::string WriteProgramFile(const TargetModelInfo& cpu, std::string_view title, std::string_view code);
[[nodiscard]] std::string WriteDeviceValueFile(const TargetModelInfo& cpu, std::span<const DeviceTable> values);

// Tarn.zbk, Tarn.zbt and param.zhm, each from the content of its template
[[nodiscard]] std::string WriteProjectFile(std::string_view sample, const TargetModelInfo& cpu, std::string_view title);
[[nodiscard]] std::string WriteSystemFile(std::string_view sample, const TargetModelInfo& cpu, const SaveTarget& target,
                                          std::optional<platform::LocalTime> now);
// The I/O table of param.zhm is `io`, that with which the program was converted.
[[nodiscard]] std::string WriteParamFile(std::string_view sample, const CGlobalData& global, const IoTable& io);

}  // namespace zelvor
