// The settings that steer a conversion. Their image is the parameter file (.omp).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/device.h"

namespace zelvor {

// A unit code is a class in the high nibble and a size in the low one: 0x12 is a 32-point input unit.
enum class UnitClass : uint8_t {
    Empty,
    Input,
    Output,
    Mixed,
    SpecialInput,
    SpecialOutput,
    SpecialMixed,
    Interrupt,
    RemoteMaster,  // its size is the number of slave racks
    SlaveInput,
    SlaveOutput,
    SlaveMixed,
};
enum class UnitSize : uint8_t { None, Points16, Points32, Points64, Points96, Points128, Points48 };

[[nodiscard]] constexpr UnitClass ClassOf(uint8_t unit_code) { return static_cast<UnitClass>(unit_code >> 4); }
[[nodiscard]] constexpr UnitSize SizeOf(uint8_t unit_code) { return static_cast<UnitSize>(unit_code & 0xF); }
[[nodiscard]] constexpr uint8_t UnitCode(UnitClass unit_class, UnitSize size) {
    return static_cast<uint8_t>(static_cast<int>(unit_class) << 4 | static_cast<int>(size));
}

inline constexpr uint8_t kInterruptUnit = UnitCode(UnitClass::Interrupt, UnitSize::Points16);

// Whether a reader or a page could have written it: 0x34 is a 96-point mixed unit, 0x54 nothing.
[[nodiscard]] constexpr bool IsUnitCode(uint8_t unit_code) {
    const auto size = static_cast<int>(SizeOf(unit_code));
    const auto sizes = [size](int first, int last) { return size >= first && size <= last; };
    switch (ClassOf(unit_code)) {
    case UnitClass::Empty: return sizes(0, 6);
    case UnitClass::Input:
    case UnitClass::Output:
    case UnitClass::Mixed:
    case UnitClass::SpecialInput: return sizes(1, 6);
    case UnitClass::SpecialOutput:
    case UnitClass::SpecialMixed:
    case UnitClass::SlaveInput:
    case UnitClass::SlaveOutput: return sizes(1, 3);
    case UnitClass::Interrupt: return size == 1;
    case UnitClass::RemoteMaster: return sizes(1, 4);
    case UnitClass::SlaveMixed: return sizes(2, 3);
    default: return false;
    }
}

inline constexpr int kSlotsPerRack = 10;
inline constexpr int kC1000HSlotsPerRack = 8;
inline constexpr int kC1000HMaxSlaveRacks = 4;  // of one master
inline constexpr int kC200HRacks = 3;
inline constexpr int kC200HSlaveRacks = 5;

[[nodiscard]] constexpr int FirstChannelOfSpecialUnit(int unit_number) { return 100 + 10 * unit_number; }

// Which unit sits where in the source controller.
struct IoTable {
    static constexpr int kRacks = 8;
    static constexpr int kSlots = 12;
    static constexpr int kSlaveSlots = 16;
    static constexpr int kSpecialUnits = 10;
    static constexpr int16_t kNoAddress = -1;

    template <typename T>
    using PerSlot = std::array<std::array<T, kSlots>, kRacks>;
    using PerSlaveSlot = std::array<std::array<uint8_t, kSlaveSlots>, kRacks>;
    using PerSpecialUnit = std::array<uint8_t, kSpecialUnits>;

    PerSlot<uint8_t> unit_codes{};
    PerSlot<int16_t> head_addresses{};  // first I/O number, in points; kNoAddress for a remote master
    PerSlot<uint8_t> unit_numbers{};    // of special units
    PerSlot<uint8_t> output_words{};    // a special unit's type byte
    PerSlot<uint8_t> input_words{};     // a special unit's kind byte
    int32_t remote_or_special = 0;      // the reader met a remote master or a special unit of more than two words
    uint8_t fixed_address = 0;          // C200H family: 0 keeps the relay numbers, 1 packs them in slot order
    PerSlaveSlot slave_unit_codes{};
    PerSlaveSlot slave_unit_numbers{};
    PerSpecialUnit slave_output_words{};
    PerSpecialUnit slave_input_words{};
    PerSlot<int32_t> remote_masters{};  // 1 where a dummy stands in for a remote master

    bool operator==(const IoTable&) const = default;
};

// What is written in place of an instruction that cannot be converted.
enum class ErrorMode : uint8_t { Pstop, Out, Blank };

// The first of the target devices that stand in for something the target lacks.
struct DeviceSetting {
    static constexpr std::string_view kBitLetters = "MLBF";
    static constexpr std::string_view kWordLetters = "DW";

    Device device;
    int16_t number;

    [[nodiscard]] constexpr TargetOperand operator+(int offset) const { return {device, number + offset}; }
    // As the user reads it: "M5001", "B01F".
    [[nodiscard]] std::string Text(int offset = 0) const;
    bool operator==(const DeviceSetting&) const = default;
};

// The source's condition flags, by their place in the flag substitute devices.
// clang-format off
enum class Flag { Carry, Greater, Equal, Less, Negative, Overflow, Underflow, GreaterOrEqual, NotEqual, LessOrEqual };
// clang-format on

// A field of a parameter file that holds what no dialog or reader could have written.
struct ImageDamage {
    // In the order of the image.
    enum class Field : uint8_t {
        UnitCode,
        HeadAddress,
        UnitNumber,
        FixedAddress,
        SlaveUnitCode,
        SlaveUnitNumber,
        ErrorSubstitute,
        ErrorMode,
        FlagSubstitute,
        McContacts,
        McContactCount,
        SetValues,
        TemporaryWords,
    };

    Field field;
    int rack = 0;  // or slave rack
    int slot = 0;
    int value = 0;    // of a device setting, its number
    char letter = 0;  // of a device setting

    bool operator==(const ImageDamage&) const = default;
};

struct ImageReading;

struct ConversionParameters {
    static constexpr std::size_t kImageSize = 1287;
    static constexpr int kMaxMcContacts = 300;
    // CS/CJ numbers timers and counters separately, so each kind has this many set-value words, the timers first.
    static constexpr int kSetValuesPerKind = 256;
    static constexpr int kTemporaryWords = 32;
    // A CS/CJ program may use the data memory where the C series keeps its temporary words.
    static constexpr int16_t kCsCjTemporaryWords = 9000;

    std::string model_name;
    IoTable io;
    DeviceSetting error_substitute{Device::M, 5000};
    ErrorMode error_mode = ErrorMode::Pstop;
    bool add_statement = true;  // at a rung that uses relays of a special unit
    bool add_stop = true;       // likewise
    bool delete_relays = false;
    DeviceSetting flag_substitute{Device::M, 5001};
    DeviceSetting mc_contacts{Device::M, 5100};
    int16_t mc_contact_count = 0;
    DeviceSetting set_values{Device::D, 7000};
    DeviceSetting temporary_words{Device::D, 7512};

    [[nodiscard]] TargetOperand FlagDevice(Flag flag) const { return flag_substitute + static_cast<int>(flag); }

    [[nodiscard]] std::string ToImage() const;
    // Refuses an image of another length, and one that holds what no dialog or reader could have written.
    [[nodiscard]] static std::optional<ConversionParameters> FromImage(std::string_view image);
    // The same for an image of kImageSize bytes, with what it refuses.
    [[nodiscard]] static ImageReading ReadImage(std::string_view image);

    bool operator==(const ConversionParameters&) const = default;
};

struct ImageReading {
    ConversionParameters params;
    std::optional<ImageDamage> damage;  // the first, in the order of the image
};

}  // namespace zelvor
