// Numbers in binary files, least significant byte first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelvor {

inline void AppendLittleEndian(std::string& out, uint32_t value, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i) out += static_cast<char>(value >> 8 * i);
}

// The number that all of `bytes` (at most four) form.
[[nodiscard]] inline uint32_t ReadLittleEndian(std::string_view bytes) {
    uint32_t value = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) value |= uint32_t{static_cast<uint8_t>(bytes[i])} << 8 * i;
    return value;
}

}  // namespace zelvor
