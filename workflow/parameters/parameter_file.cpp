#include "workflow/parameters/parameter_file.h"

#include <fmt/format.h>

#include "engine/diagnostics.h"
#include "workflow/parameters/substitute_devices.h"

namespace zelvor {
namespace {

using Field = ImageDamage::Field;

// A letter as it stands in the file, and a byte that is none as its code: "d", "<00>".
std::string LetterText(char letter) {
    const bool printable = letter > ' ' && letter < '\x7F';
    return printable ? std::string(1, letter) : fmt::format("<{:02X}>", static_cast<uint8_t>(letter));
}

// A device setting as it stands in the file: "F-1", "D5000" for the error contact.
std::string SettingText(const ImageDamage& damage) {
    const auto device = DeviceFromLetter(damage.letter, "MLBFDW");
    const bool hexadecimal = device && Describe(*device).hexadecimal;
    const unsigned magnitude = damage.value < 0 ? 0U - static_cast<unsigned>(damage.value) : damage.value;
    return fmt::format(fmt::runtime(hexadecimal ? "{}{}{:X}" : "{}{}{}"), LetterText(damage.letter),
                       damage.value < 0 ? "-" : "", magnitude);
}

// Names the field and what it holds, and says what it may hold:
//     ラック0 スロット3のユニット 54H：このコードのユニットはありません。
std::string DamageLine(const ImageDamage& damage, const Texts& texts) {
    const auto line = [&](const std::string& name, const std::string& value, const std::string& rule) {
        return texts.Format(TextId::SubstituteRefusedLine, name, value, rule);
    };
    const auto in_slot = [&](TextId name) { return texts.Format(name, damage.rack, damage.slot); };
    const auto number = [&](const std::string& name, int highest) {
        return line(name, std::to_string(damage.value), texts.Format(TextId::ValueOutOfRange, 0, highest));
    };
    const auto bit_or_word = [&](TextId name, bool bit) {
        const bool bad_letter =
            !DeviceFromLetter(damage.letter, bit ? DeviceSetting::kBitLetters : DeviceSetting::kWordLetters);
        const TextId expected = bit ? TextId::BitDeviceExpected : TextId::WordDeviceExpected;
        return line(texts[name], SettingText(damage), texts[bad_letter ? expected : TextId::BadDeviceNumber]);
    };
    const std::string unit_code = fmt::format("{:02X}H", damage.value);
    switch (damage.field) {
    case Field::UnitCode: return line(in_slot(TextId::NameOfUnitCode), unit_code, texts[TextId::UnknownUnitCode]);
    case Field::HeadAddress:
        return line(in_slot(TextId::NameOfHeadAddress), std::to_string(damage.value), texts[TextId::BadHeadAddress]);
    case Field::UnitNumber: return number(in_slot(TextId::NameOfUnitNumber), IoTable::kSpecialUnits - 1);
    case Field::FixedAddress: return number(texts[TextId::NameOfFixedAddress], 1);
    case Field::SlaveUnitCode:
        return line(in_slot(TextId::NameOfSlaveUnitCode), unit_code, texts[TextId::UnknownUnitCode]);
    case Field::SlaveUnitNumber: return number(in_slot(TextId::NameOfSlaveUnitNumber), IoTable::kSpecialUnits - 1);
    case Field::ErrorSubstitute: return bit_or_word(TextId::NameOfErrorRelay, true);
    case Field::ErrorMode: return number(texts[TextId::NameOfErrorMode], static_cast<int>(ErrorMode::Blank));
    case Field::FlagSubstitute: return bit_or_word(TextId::NameOfFlags, true);
    case Field::McContacts: return bit_or_word(TextId::NameOfMcContacts, true);
    case Field::McContactCount:
        return number(texts[TextId::NameOfMcContactCount], ConversionParameters::kMaxMcContacts);
    case Field::SetValues: return bit_or_word(TextId::NameOfSetValues, false);
    case Field::TemporaryWords: return bit_or_word(TextId::NameOfTemporaryWords, false);
    }
    return {};
}

}  // namespace

std::optional<Message> LoadParameterFile(const platform::FileSystem& files, std::string_view path, CGlobalData& global,
                                         const Texts& texts) {
    // One byte more is enough to tell a file that is too long.
    const platform::FileContent file = files.ReadFile(path, ConversionParameters::kImageSize + 1);
    if (file.error != platform::FileError::None) {
        return Message{.text = GetFileErrorText(file.error, texts), .icon = MessageIcon::None};
    }
    // The length, the model and then the fields, so that a file of another model is called so, whatever it holds.
    if (file.bytes.size() != ConversionParameters::kImageSize) return Message{texts[TextId::InvalidParamFile]};
    const ImageReading reading = ConversionParameters::ReadImage(file.bytes);
    if (reading.params.model_name != global.SourceModel()) {
        return Message{fmt::format("{}\n{}", texts[TextId::ParamFileOfOtherModel],
                                   texts.Format(TextId::ParamFileModel, reading.params.model_name))};
    }
    if (reading.damage) {
        return Message{fmt::format("{}\n{}", texts[TextId::InvalidParamFile], DamageLine(*reading.damage, texts))};
    }
    ConversionParameters params = reading.params;
    // As many MC contacts are needed as the program read has IL instructions, whichever program the file was made for.
    params.mc_contact_count = global.Params.mc_contact_count;
    // A file made by hand, or for another target, is held to the fields' own rules.
    if (const auto refusals = SubstituteEditor(params, global, texts).Check(); !refusals.empty()) {
        return Message{fmt::format("{}\n{}", texts[TextId::InvalidParamFile], SubstituteEditor::Lines(refusals))};
    }
    global.Params = params;
    return std::nullopt;
}

std::optional<Message> SaveParameterFile(const platform::FileSystem& files, std::string_view path,
                                         const CGlobalData& global, const Texts& texts) {
    const platform::FileError error = files.WriteFile(path, global.Params.ToImage());
    if (error == platform::FileError::None) return std::nullopt;
    return Message{FileFailureText(error, path, texts[TextId::ParamsNotSaved], texts)};
}

}  // namespace zelvor
