#pragma once

#include <string>
#include <string_view>

namespace zelvor::test {

// A file as UTF-8 text that can be reviewed and compared. No byte is lost: files that differ have different listings.
[[nodiscard]] std::string FileListing(std::string_view name, std::string_view bytes);

// The text of a UTF-16 file behind its byte-order mark.
[[nodiscard]] std::string Utf16ToUtf8(std::string_view bytes);

}  // namespace zelvor::test
