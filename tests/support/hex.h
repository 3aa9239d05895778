#pragma once

#include <fmt/format.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace zelvor::test {

// The bytes of a listing: "40 00 FF*3" is 40 00 FF FF FF.
inline std::string FromHex(const std::string& listing) {
    std::string bytes;
    std::istringstream words(listing);
    for (std::string word; words >> word;) {
        const std::size_t count = word.size() > 2 ? std::stoul(word.substr(3)) : 1;
        bytes.append(count, static_cast<char>(std::stoi(word, nullptr, 16)));
    }
    return bytes;
}

// The listing of bytes, for comparisons whose failure can be read.
inline std::string ToHex(std::string_view bytes) {
    return fmt::format("{:02X}", fmt::join(std::vector<unsigned char>(bytes.begin(), bytes.end()), " "));
}

}  // namespace zelvor::test
