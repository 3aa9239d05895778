// The target's devices, and the operands that are made of them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zelvor {

// clang-format off
enum class Device : uint8_t {
    X, Y, M, L, F, B, T, ST, C, D, W, R, DX, DY, SM, SD, Z, P, N, K, K32, H, H32, Real, RealExp
};
// clang-format on

struct DeviceInfo {
    std::string_view name;
    uint8_t code;      // in a device item
    bool hexadecimal;  // how the number is printed
};

inline constexpr auto kDevices = std::to_array<DeviceInfo>({
    {"X", 0x9C, true},    // input
    {"Y", 0x9D, true},    // output
    {"M", 0x90, false},   // internal relay
    {"L", 0x92, false},   // latch relay
    {"F", 0x93, false},   // annunciator
    {"B", 0xA0, true},    // link relay
    {"T", 0xC2, false},   // timer
    {"ST", 0xC8, false},  // retentive timer
    {"C", 0xC5, false},   // counter
    {"D", 0xA8, false},   // data register
    {"W", 0xB4, true},    // link register
    {"R", 0xAF, false},   // file register
    {"DX", 0xA2, true},   // direct input
    {"DY", 0xA3, true},   // direct output
    {"SM", 0x91, false},  // special relay
    {"SD", 0xA9, false},  // special register
    {"Z", 0xCC, false},   // index register
    {"P", 0xD0, false},   // pointer
    {"N", 0xD2, false},   // nesting level
    {"K", 0xE8, false},   // decimal constant
    {"K", 0xE9, false},   // ... of a 32-bit operation
    {"H", 0xEA, true},    // hexadecimal constant
    {"H", 0xEB, true},    // ... of a 32-bit operation
    {"E", 0xEC, false},   // real constant
    {"E", 0xED, false},   // ... written with an exponent
});

[[nodiscard]] constexpr const DeviceInfo& Describe(Device device) { return kDevices[static_cast<std::size_t>(device)]; }

// The device with that one-letter name, if the letter is one of `allowed`.
[[nodiscard]] constexpr std::optional<Device> DeviceFromLetter(char letter, std::string_view allowed) {
    if (allowed.find(letter) == std::string_view::npos) return std::nullopt;
    for (std::size_t i = 0; i < kDevices.size(); ++i) {
        if (kDevices[i].name == std::string_view(&letter, 1)) return static_cast<Device>(i);
    }
    return std::nullopt;
}

inline constexpr int kBitsPerWord = 16;
inline constexpr int kBitsPerDigit = 4;
inline constexpr int kDigitsPerWord = kBitsPerWord / kBitsPerDigit;

// K4M160Z3 is {M, 160, digits 4, index 3}; D100.F is {D, 100, bit 15}.
struct TargetOperand {
    static constexpr int8_t kNone = -1;

    Device device;
    int32_t number;           // of a real constant: its bit pattern
    int8_t digits = 0;        // a group of 4-bit digits that begins at this bit
    int8_t index = kNone;     // the index register that is added to the number
    int8_t bit = kNone;       // one bit of this word
    bool padded = false;      // a hexadecimal number is printed with at least three digits
    int32_t extent = 0;       // how many devices from `number` on the chosen model was found to have
    int32_t used = 0;         // how many from `number` on count as used by the source program: a block may use fewer
    bool substitute = false;  // one of those that the conversion keeps for itself, and counts as used all the same
    bool mixed = false;       // a word of a mixed I/O channel, whose inputs become outputs with the rest
    // Of a real constant: the bits of the value that its text of seven digits reads back as, which the program holds.
    int32_t printed = 0;

    [[nodiscard]] constexpr TargetOperand operator+(int offset) const {
        TargetOperand result = *this;
        result.number += offset;
        return result;
    }
    bool operator==(const TargetOperand&) const = default;
};

// Empty when the source operand was refused.
using MaybeOperand = std::optional<TargetOperand>;

}  // namespace zelvor
