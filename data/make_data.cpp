// make_data OUTPUT SOURCE...
// Makes one file of the installation from its readable sources: a .hex listing becomes its bytes, and any other text
// becomes code page 932 with CR LF.
#include <fmt/core.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/operand.h"
#include "platform/cp932.h"
#include "platform/host_file.h"

namespace zelvor {
namespace {

namespace fs = std::filesystem;

// Each gives nothing for a line that it cannot convert.
std::optional<std::string> FromText(const std::string& line) {
    const std::string text = cp932::FromUtf8(line);
    // Converting back shows whether a character was lost: one that code page 932 lacks does not
    // return unchanged, and the line is refused.
    if (cp932::ToUtf8(text) != line) return std::nullopt;
    return text + "\r\n";
}

// Everything from '#' on is a comment, and an empty line gives no bytes rather than a failure.
// "41" is one byte in hexadecimal and "41*3" is that byte three times; a value above FF is
// refused.
std::optional<std::string> FromListing(const std::string& line) {
    std::string bytes;
    std::istringstream words(line.substr(0, line.find('#')));
    for (std::string word; words >> word;) {
        const std::size_t star = word.find('*');
        const auto byte = ParseDigits(word.substr(0, star), 16);
        const auto count = star == std::string::npos ? 1 : ParseDigits(word.substr(star + 1));
        if (!byte || *byte > 0xFF || !count) return std::nullopt;
        bytes.append(*count, static_cast<char>(*byte));
    }
    return bytes;
}

// Returns false so that a caller can report and give up in one expression.
bool Fail(const fs::path& file, std::string_view reason) {
    fmt::print(stderr, "{}: {}\n", file.string(), reason);
    return false;
}

// Joins the sources in the order given, each converted by its own extension, so listings and texts
// may be mixed. The output is written only after every line has been converted, so a bad source
// leaves the existing file as it was.
bool Make(const fs::path& output, const std::vector<fs::path>& sources) {
    std::string bytes;
    for (const fs::path& source : sources) {
        const platform::FileContent content = platform::ReadHostFile(source);
        if (content.error != platform::FileError::None) return Fail(source, "cannot be read");
        std::istringstream lines(content.bytes);
        for (std::string line; std::getline(lines, line);) {
            const auto converted = source.extension() == ".hex" ? FromListing(line) : FromText(line);
            if (!converted) return Fail(source, "cannot convert the line " + line);
            bytes += *converted;
        }
    }
    fs::create_directories(output.parent_path());
    return platform::WriteHostFile(output, bytes) == platform::FileError::None || Fail(output, "cannot be written");
}

}  // namespace
}  // namespace zelvor

int main(int argc, char** argv) {
    zelvor::platform::LetOversizedWritesFail();
    return argc > 2 && zelvor::Make(argv[1], {argv + 2, argv + argc}) ? 0 : 1;
}
