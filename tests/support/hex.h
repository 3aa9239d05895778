#pragma once

#include <sstream>
#include <string>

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

}  // namespace zelvor::test
