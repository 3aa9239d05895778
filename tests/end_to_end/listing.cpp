/*
 * Turns a saved file into text that shows its exact bytes. FileListing() picks the form: UTF-16 by
 * its byte-order mark, then code page 932, and hexadecimal for the rest. The code page is accepted
 * only if converting the text back gives the same bytes, so a binary file that happens to end in
 * CR LF still falls through to hexadecimal.
 */
#include "tests/end_to_end/listing.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "platform/cp932.h"
#include "platform/little_endian.h"

namespace zelvor::test {
namespace {

// "20*32" is 32 blanks; such a run ends its line.
std::string Hex(std::string_view bytes, std::size_t words_per_line = 32) {
    constexpr std::size_t kShortestRun = 8;
    std::string text;
    for (std::size_t words = 0; !bytes.empty();) {
        // If the rest is one repeated byte, the search gives npos, and min() makes that the number
        // of bytes left. The bytes 01 02 and 32 blanks become "01 02 20*32".
        const std::size_t run = std::min(bytes.find_first_not_of(bytes.front()), bytes.size());
        const bool is_run = run >= kShortestRun;
        text += fmt::format("{:02X}", static_cast<uint8_t>(bytes.front()));
        if (is_run) text += fmt::format("*{}", run);
        bytes.remove_prefix(is_run ? run : 1);
        const bool ends_line = is_run || ++words == words_per_line || bytes.empty();
        text += ends_line ? '\n' : ' ';
        if (ends_line) words = 0;
    }
    return text;
}

// The header, then a line for each code item.
std::string Program(std::string_view bytes) {
    std::string text;
    for (std::size_t size = 68; !bytes.empty(); size = bytes.empty() ? 0 : static_cast<uint8_t>(bytes.front())) {
        // The first byte of an item is its size. A size of 0 would never advance, and one beyond
        // the end is cut to what is left.
        size = std::clamp<std::size_t>(size, 1, bytes.size());
        text += Hex(bytes.substr(0, size), size);
        bytes.remove_prefix(size);
    }
    return text;
}

// CR LF becomes LF, and a bare LF is marked.
std::string Lines(const std::string& text) {
    // Every LF is marked first; the second pass drops the mark where a CR stands before it, so
    // only a bare LF keeps it.
    const std::string marked = std::regex_replace(text, std::regex("\n"), "<LF>\n");
    return std::regex_replace(marked, std::regex("\r<LF>"), "");
}

}  // namespace

std::string Utf16ToUtf8(std::string_view bytes) {
    std::u16string text;
    // Starts behind the two bytes of the mark.
    for (std::size_t at = 2; at < bytes.size(); at += 2) {
        text += static_cast<char16_t>(ReadLittleEndian(bytes.substr(at, 2)));
    }
    return std::filesystem::path(text);
}

std::string FileListing(std::string_view name, std::string_view bytes) {
    const auto section = [&](std::string_view form, const std::string& body) {
        return fmt::format("==== {}: {} bytes, {}\n{}\n", name, bytes.size(), form, body);
    };
    if (bytes.starts_with("\xFF\xFE")) return section("UTF-16 LE with FF FE, CR LF", Lines(Utf16ToUtf8(bytes)));
    const std::string text = cp932::ToUtf8(bytes);
    if (bytes.ends_with("\r\n") && cp932::FromUtf8(text) == bytes) return section("code page 932, CR LF", Lines(text));
    return section("hexadecimal", name.ends_with(".zhk") ? Program(bytes) : Hex(bytes));
}

}  // namespace zelvor::test
