// Text is code page 932 below app/ and a QString in the widgets.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/cp932.h"

namespace zelvor {

[[nodiscard]] inline QString ToQString(std::string_view text) {
    return QString::fromStdU16String(cp932::ToUtf16(text));
}

// A character outside the code page becomes "?".
[[nodiscard]] inline std::string ToCp932(const QString& text) { return cp932::FromUtf8(text.toStdString()); }

}  // namespace zelvor
