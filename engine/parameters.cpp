/*
 * Stores the conversion parameters as a binary image of fixed layout and reads them back, naming
 * the first field that holds an impossible value. Transfer lists the fields once, and ImageWriter
 * and ImageReader offer it the same three operations, so both directions share one layout.
 * ReadImage fills in all the parameters before it checks them and returns them even when damaged,
 * while FromImage accepts only an image of the right size without damage.
 */
#include "engine/parameters.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/little_endian.h"

namespace zelvor {
namespace {

// One byte is kept for the closing zero, so a name has at most 15 characters.
constexpr std::size_t kModelNameSize = 16;
// Options take four bytes in the image, whatever the size of their type.
constexpr std::size_t kOptionSize = 4;

// The fields in the order of the image; writing and reading both walk it.
template <typename Image, typename Parameters>
void Transfer(Image& image, Parameters& p) {
    // The order is the format: moving, adding or resizing a field shifts all that follow, and
    // existing images would be misread. The order of the Setting calls matters as well, because
    // ReadImage finds each device letter by its position among them.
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
        // Tables are walked down to their single elements, each stored at its own size, so `size`
        // has a meaning only for a single value.
        if constexpr (std::ranges::range<T>) {
            for (const auto& element : value) Field(element);
        } else {
            AppendLittleEndian(bytes, static_cast<uint32_t>(value), size);
        }
    }
    void Name(const std::string& name) {
        // This assigns rather than appends, so the name must be the first field written. Cutting
        // it to 15 characters and then resizing to 16 pads with zeros and leaves at least one at
        // the end.
        bytes = name.substr(0, kModelNameSize - 1);
        bytes.resize(kModelNameSize);
    }
    void Setting(const DeviceSetting& setting, std::string_view) {
        // The reader takes exactly one byte for the device, so a setting needs a device with a
        // one-letter name.
        bytes += Describe(setting.device).name;
        Field(setting.number);
    }
};

struct ImageReader {
    std::string_view rest;
    // Setting leaves the device unchanged when it refuses a letter, so the letter read is kept
    // here for ReadImage to check and report.
    std::vector<char> letters;  // of the device settings, as they stand

    // Returns the next `size` bytes and moves `rest` past them. If fewer remain, substr throws
    // std::out_of_range.
    std::string_view Take(std::size_t size) { return std::exchange(rest, rest.substr(size)).substr(0, size); }

    template <typename T>
    void Field(T& value, std::size_t size = sizeof(T)) {
        if constexpr (std::ranges::range<T>) {
            for (auto& element : value) Field(element);
        } else {
            // The cast restores the sign: the bytes FF FF read into an int16_t are -1.
            value = static_cast<T>(ReadLittleEndian(Take(size)));
        }
    }
    void Name(std::string& name) {
        const std::string_view field = Take(kModelNameSize);
        // Without a zero in the field, find gives npos and all 16 characters are taken.
        name = field.substr(0, field.find('\0'));
    }
    void Setting(DeviceSetting& setting, std::string_view allowed) {
        const char letter = Take(1).front();
        Field(setting.number);
        letters.push_back(letter);
        if (const auto device = DeviceFromLetter(letter, allowed)) setting.device = *device;
    }
};

using Field = ImageDamage::Field;

// The first slot whose value breaks `rule`.
std::optional<ImageDamage> FirstInTable(Field field, const auto& rows, auto rule) {
    // Goes rack by rack, and the indexes found become the position given in the damage.
    for (std::size_t rack = 0; rack < rows.size(); ++rack) {
        for (std::size_t slot = 0; slot < rows[rack].size(); ++slot) {
            if (!rule(rows[rack][slot])) {
                return ImageDamage{field, static_cast<int>(rack), static_cast<int>(slot), rows[rack][slot]};
            }
        }
    }
    return std::nullopt;
}

bool IsUnitNumber(uint8_t number) { return number < IoTable::kSpecialUnits; }

// A unit's first point begins a channel.
bool IsHeadAddress(int16_t address) {
    // Address 32 passes, while 40 lies in the middle of a channel and fails. The marker for no
    // address is accepted separately, whatever its value.
    return address == IoTable::kNoAddress || (address >= 0 && address % kBitsPerWord == 0);
}

}  // namespace

std::string DeviceSetting::Text(int offset) const {
    const DeviceInfo& info = Describe(device);
    // Number 26 is written 01A for a hexadecimal device and 26 for a decimal one. The offset is
    // added first, so it carries correctly in either notation.
    return fmt::format(fmt::runtime(info.hexadecimal ? "{}{:03X}" : "{}{}"), info.name, number + offset);
}

std::string ConversionParameters::ToImage() const {
    ImageWriter writer;
    Transfer(writer, *this);
    return writer.bytes;
}

std::optional<ConversionParameters> ConversionParameters::FromImage(std::string_view image) {
    // The size is checked first because ReadImage throws on a short image and ignores bytes beyond
    // the last field.
    if (image.size() != kImageSize) return std::nullopt;
    ImageReading reading = ReadImage(image);
    return reading.damage ? std::nullopt : std::optional(std::move(reading.params));
}

ImageReading ConversionParameters::ReadImage(std::string_view image) {
    ImageReading reading;
    ConversionParameters& p = reading.params;
    ImageReader reader{image};
    Transfer(reader, p);

    const IoTable& io = p.io;
    const auto value = [](auto number) { return static_cast<int>(number); };
    const auto device_setting = [&](Field field, std::size_t index, const DeviceSetting& setting,
                                    std::string_view allowed) -> std::optional<ImageDamage> {
        // The letter comes from the reader, since `setting.device` still holds its default after a
        // refused letter and would look valid. `index` is the setting's place among the Setting
        // calls in Transfer: 0 for the error substitute, 4 for the temporary words.
        const char letter = reader.letters.at(index);
        if (DeviceFromLetter(letter, allowed) && setting.number >= 0) return std::nullopt;
        return ImageDamage{.field = field, .value = setting.number, .letter = letter};
    };
    const auto single = [](Field field, int number, int highest) -> std::optional<ImageDamage> {
        // Both ends are allowed, so a highest value of 1 admits 0 and 1.
        if (number >= 0 && number <= highest) return std::nullopt;
        return ImageDamage{.field = field, .value = number};
    };
    // The entries follow the order of the image, and the first one that holds a damage is
    // reported. Rearranging them would change which field is named when several are bad.
    const std::optional<ImageDamage> damages[] = {
        FirstInTable(Field::UnitCode, io.unit_codes, IsUnitCode),
        FirstInTable(Field::HeadAddress, io.head_addresses, IsHeadAddress),
        FirstInTable(Field::UnitNumber, io.unit_numbers, IsUnitNumber),
        single(Field::FixedAddress, io.fixed_address, 1),
        FirstInTable(Field::SlaveUnitCode, io.slave_unit_codes, IsUnitCode),
        FirstInTable(Field::SlaveUnitNumber, io.slave_unit_numbers, IsUnitNumber),
        device_setting(Field::ErrorSubstitute, 0, p.error_substitute, DeviceSetting::kBitLetters),
        single(Field::ErrorMode, value(p.error_mode), value(ErrorMode::Blank)),
        device_setting(Field::FlagSubstitute, 1, p.flag_substitute, DeviceSetting::kBitLetters),
        device_setting(Field::McContacts, 2, p.mc_contacts, DeviceSetting::kBitLetters),
        single(Field::McContactCount, p.mc_contact_count, kMaxMcContacts),
        device_setting(Field::SetValues, 3, p.set_values, DeviceSetting::kWordLetters),
        device_setting(Field::TemporaryWords, 4, p.temporary_words, DeviceSetting::kWordLetters),
    };
    const auto* first = std::ranges::find_if(damages, [](const auto& damage) { return damage.has_value(); });
    if (first != std::end(damages)) reading.damage = *first;
    return reading;
}

}  // namespace zelvor
