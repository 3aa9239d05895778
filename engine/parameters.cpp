#include "engine/parameters.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "platform/little_endian.h"

namespace zelvor {
namespace {

constexpr std::size_t kModelNameSize = 16;
constexpr std::size_t kOptionSize = 4;

// The fields in the order of the image; writing and reading both walk it.
template <typename Image, typename Parameters>
void Transfer(Image& image, Parameters& p) {
    image.Name(p.model_name);
    image.Field(p.io.unit_codes);
    image.Field(p.io.head_addresses);
    image.Field(p.io.unit_numbers);
    image.Field(p.io.output_words);
    image.Field(p.io.input_words);
    image.Field(p.io.remote_or_special);
    image.Field(p.io.fixed_address);
    image.Field(p.io.slave_unit_codes);
    image.Field(p.io.slave_unit_numbers);
    image.Field(p.io.slave_output_words);
    image.Field(p.io.slave_input_words);
    image.Field(p.io.remote_masters);
    image.Setting(p.error_substitute, DeviceSetting::kBitLetters);
    image.Field(p.error_mode);
    image.Field(p.add_statement, kOptionSize);
    image.Field(p.add_stop, kOptionSize);
    image.Field(p.delete_relays, kOptionSize);
    image.Setting(p.flag_substitute, DeviceSetting::kBitLetters);
    image.Setting(p.mc_contacts, DeviceSetting::kBitLetters);
    image.Field(p.mc_contact_count);
    image.Setting(p.set_values, DeviceSetting::kWordLetters);
    image.Setting(p.temporary_words, DeviceSetting::kWordLetters);
}

struct ImageWriter {
    std::string bytes;

    template <typename T>
    void Field(const T& value, std::size_t size = sizeof(T)) {
        if constexpr (std::ranges::range<T>) {
            for (const auto& element : value) Field(element);
        } else {
            AppendLittleEndian(bytes, static_cast<uint32_t>(value), size);
        }
    }
    void Name(const std::string& name) {
        bytes = name.substr(0, kModelNameSize - 1);
        bytes.resize(kModelNameSize);
    }
    void Setting(const DeviceSetting& setting, std::string_view) {
        bytes += Describe(setting.device).name;
        Field(setting.number);
    }
};

struct ImageReader {
    std::string_view rest;
    bool valid = true;

    std::string_view Take(std::size_t size) { return std::exchange(rest, rest.substr(size)).substr(0, size); }

    template <typename T>
    void Field(T& value, std::size_t size = sizeof(T)) {
        if constexpr (std::ranges::range<T>) {
            for (auto& element : value) Field(element);
        } else {
            value = static_cast<T>(ReadLittleEndian(Take(size)));
        }
    }
    void Name(std::string& name) {
        const std::string_view field = Take(kModelNameSize);
        name = field.substr(0, field.find('\0'));
    }
    void Setting(DeviceSetting& setting, std::string_view letters) {
        const auto device = DeviceFromLetter(Take(1).front(), letters);
        Field(setting.number);
        if (device) setting.device = *device;
        valid = valid && device && setting.number >= 0;
    }
};

bool AllOf(const auto& rows, auto rule) {
    return std::ranges::all_of(rows, [rule](const auto& row) { return std::ranges::all_of(row, rule); });
}

bool IsUnitNumber(uint8_t number) { return number < IoTable::kSpecialUnits; }

// A unit's first point begins a channel.
bool IsHeadAddress(int16_t address) {
    return address == IoTable::kNoAddress || (address >= 0 && address % kBitsPerWord == 0);
}

}  // namespace

std::string DeviceSetting::Text(int offset) const {
    const DeviceInfo& info = Describe(device);
    return fmt::format(fmt::runtime(info.hexadecimal ? "{}{:03X}" : "{}{}"), info.name, number + offset);
}

std::string ConversionParameters::ToImage() const {
    ImageWriter writer;
    Transfer(writer, *this);
    return writer.bytes;
}

std::optional<ConversionParameters> ConversionParameters::FromImage(std::string_view image) {
    if (image.size() != kImageSize) return std::nullopt;
    ConversionParameters p;
    ImageReader reader{image};
    Transfer(reader, p);
    const bool valid = reader.valid && p.error_mode <= ErrorMode::Blank && p.io.fixed_address <= 1 &&
                       p.mc_contact_count >= 0 && p.mc_contact_count <= kMaxMcContacts &&
                       AllOf(p.io.unit_codes, IsUnitCode) && AllOf(p.io.slave_unit_codes, IsUnitCode) &&
                       AllOf(p.io.head_addresses, IsHeadAddress) && AllOf(p.io.unit_numbers, IsUnitNumber) &&
                       AllOf(p.io.slave_unit_numbers, IsUnitNumber);
    return valid ? std::optional(p) : std::nullopt;
}

}  // namespace zelvor
