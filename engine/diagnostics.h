#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_error.h"
#include "resources/texts.h"

namespace zelvor {

struct WarningInfo {
    TextId message;  // the format of its status line
    uint16_t help_topic;
    uint16_t level;  // 1 can be simplified, 2 must be checked, 3 must be edited
};

struct ErrorInfo {
    std::string name;  // what could not be converted, in code page 932
    uint16_t help_topic;
};

// The C series and CS/CJ (`series3`) share their numbers but not their help topics, and each knows only some of the
// numbers. Both lookups give nothing for a number that the family does not know.
[[nodiscard]] std::optional<WarningInfo> LookupWarningText(uint16_t number, bool series3);
[[nodiscard]] std::optional<ErrorInfo> LookupErrorText(uint16_t number, bool series3, const Texts& texts);

// The page of a help topic inside the help folder: topic 1024 of CS/CJ is "3/3-024.htm".
[[nodiscard]] std::string HelpPageName(uint16_t help_topic, bool series3);

// The message for a failed file operation; empty for None.
[[nodiscard]] std::string GetFileErrorText(platform::FileError cause, const Texts& texts);

// The message of a file that a command could not read or write: why, which file, and what became of the command.
[[nodiscard]] std::string FileFailureText(std::string_view reason, std::string_view path, std::string_view outcome,
                                          const Texts& texts);
[[nodiscard]] std::string FileFailureText(std::string_view reason, std::string_view path, TextId outcome,
                                          const Texts& texts);
// The same for a cause. When the folder that was to hold the file refused it, the message names that folder instead.
[[nodiscard]] std::string FileFailureText(platform::FileError cause, std::string_view path, std::string_view outcome,
                                          const Texts& texts);

}  // namespace zelvor
