// Reads code items back. It shares no table with the program, so that each checks the other. Free of any test
// framework.
#pragma once

#include <fmt/format.h>

#include <bit>
#include <cstdint>
#include <map>
#include <optional>

#include "tests/support/listing.h"

namespace zelvor::test {
namespace decoding {

// An instruction's name and how many operand items must follow it in the code.
struct Form {
    std::string name;
    std::size_t operands;
};

// clang-format off
// 03 op 03, or 04 op steps 04
inline const std::map<int, Form> kBasicForms = {
    {0x00, {"LD", 1}},   {0x01, {"LDI", 1}},  {0x02, {"LDP", 1}},  {0x03, {"LDF", 1}},  {0x06, {"OR", 1}},
    {0x07, {"ORI", 1}},  {0x08, {"ORP", 1}},  {0x09, {"ORF", 1}},  {0x0C, {"AND", 1}},  {0x0D, {"ANI", 1}},
    {0x0E, {"ANDP", 1}}, {0x0F, {"ANDF", 1}}, {0x12, {"MEP", 0}},  {0x13, {"MEF", 0}},  {0x14, {"INV", 0}},
    {0x18, {"ORB", 0}},  {0x19, {"ANB", 0}},  {0x1A, {"MPS", 0}},  {0x1B, {"MRD", 0}},  {0x1C, {"MPP", 0}},
    {0x20, {"OUT", 1}},  {0x21, {"OUT", 2}},  {0x22, {"OUTH", 2}}, {0x23, {"SET", 1}},  {0x24, {"RST", 1}},
    {0x25, {"PLS", 1}},  {0x26, {"PLF", 1}},  {0x2C, {"MC", 2}},   {0x2D, {"STOP", 0}}, {0x30, {"MCR", 1}},
    {0x33, {"FEND", 0}}, {0x34, {"END", 0}},  {0x3C, {"", 1}},
};

// 05 op steps variant 05, or the pulse form 06 op steps variant 02 06; by op and variant
inline const std::map<int, Form> kApplicationForms = {
    {0x4801, {"BKCMP<>", 4}},
    {0x4900, {"+", 2}},     {0x4901, {"+", 3}},     {0x4902, {"-", 2}},     {0x4903, {"-", 3}},
    {0x4905, {"D+", 3}},    {0x4907, {"D-", 3}},    {0x4908, {"*", 3}},     {0x490A, {"/", 3}},
    {0x490C, {"D*", 3}},    {0x490E, {"D/", 3}},    {0x4910, {"B+", 2}},    {0x4911, {"B+", 3}},
    {0x4912, {"B-", 2}},    {0x4913, {"B-", 3}},    {0x4914, {"DB+", 2}},   {0x4915, {"DB+", 3}},
    {0x4916, {"DB-", 2}},   {0x4917, {"DB-", 3}},   {0x4918, {"B*", 3}},    {0x4919, {"B/", 3}},
    {0x491A, {"DB*", 3}},   {0x491B, {"DB/", 3}},   {0x491D, {"E+", 3}},    {0x491F, {"E-", 3}},
    {0x4920, {"E*", 3}},    {0x4921, {"E/", 3}},    {0x4923, {"$+", 3}},
    {0x4A00, {"INC", 1}},   {0x4A01, {"DINC", 1}},  {0x4A02, {"DEC", 1}},   {0x4A03, {"DDEC", 1}},
    {0x4B00, {"BCD", 2}},   {0x4B01, {"DBCD", 2}},  {0x4B02, {"BIN", 2}},   {0x4B03, {"DBIN", 2}},
    {0x4B04, {"INT", 2}},   {0x4B05, {"DINT", 2}},  {0x4B06, {"FLT", 2}},   {0x4B07, {"DFLT", 2}},
    {0x4B08, {"DBL", 2}},   {0x4B0A, {"GRY", 2}},   {0x4B0B, {"DGRY", 2}},  {0x4B0C, {"GBIN", 2}},
    {0x4B0D, {"DGBIN", 2}}, {0x4B0E, {"NEG", 1}},   {0x4B0F, {"DNEG", 1}},
    {0x4C00, {"MOV", 2}},   {0x4C01, {"DMOV", 2}},  {0x4C02, {"EMOV", 2}},  {0x4C03, {"$MOV", 2}},
    {0x4C04, {"CML", 2}},   {0x4C05, {"DCML", 2}},  {0x4C06, {"BMOV", 3}},  {0x4C07, {"FMOV", 3}},
    {0x4C08, {"XCH", 2}},   {0x4C09, {"DXCH", 2}},  {0x4D00, {"CJ", 1}},    {0x4E00, {"RFS", 2}},
    {0x4F00, {"WAND", 2}},  {0x4F01, {"WAND", 3}},  {0x4F02, {"WOR", 2}},   {0x4F03, {"WOR", 3}},
    {0x4F05, {"WXOR", 3}},  {0x4F07, {"WXNR", 3}},  {0x4F09, {"DAND", 3}},  {0x4F0B, {"DOR", 3}},
    {0x4F0D, {"DXOR", 3}},  {0x4F0F, {"DXNR", 3}},
    {0x5000, {"ROR", 2}},   {0x5001, {"RCR", 2}},   {0x5002, {"ROL", 2}},   {0x5003, {"RCL", 2}},
    {0x5004, {"DROR", 2}},  {0x5005, {"DRCR", 2}},  {0x5006, {"DROL", 2}},  {0x5007, {"DRCL", 2}},
    {0x5100, {"SFR", 2}},   {0x5101, {"SFL", 2}},   {0x5102, {"BSFR", 2}},  {0x5103, {"BSFL", 2}},
    {0x5105, {"DSFL", 2}},  {0x5204, {"BKRST", 2}}, {0x5401, {"CALL", 1}},
    {0x590D, {"LEN", 2}},   {0x5912, {"ESTR", 3}},  {0x5913, {"EVAL", 2}},  {0x5916, {"RIGHT", 3}},
    {0x5917, {"LEFT", 3}},  {0x5918, {"MIDR", 3}},  {0x591A, {"INSTR", 4}},
    {0x5A00, {"SIN", 2}},   {0x5A01, {"COS", 2}},   {0x5A02, {"TAN", 2}},   {0x5A03, {"ASIN", 2}},
    {0x5A04, {"ACOS", 2}},  {0x5A05, {"ATAN", 2}},  {0x5A06, {"RAD", 2}},   {0x5A07, {"DEG", 2}},
    {0x5A08, {"SQR", 2}},   {0x5A09, {"EXP", 2}},   {0x5A0A, {"LOG", 2}},
    {0x5B00, {"LIMIT", 4}}, {0x5B02, {"BAND", 4}},  {0x5B04, {"ZONE", 4}},  {0x5D01, {"DATEWR", 1}},
    {0x6000, {"PSTOP", 1}}, {0x6100, {"WDT", 0}},   {0x6901, {"EI", 0}},
    {0x6A00, {"FOR", 1}},   {0x6A01, {"NEXT", 0}},  {0x6A02, {"RET", 0}},
};

// The format also decides the number base: 31 becomes M31 for code 0x90 but X1F for 0x9C.
inline const std::map<int, std::string_view> kDeviceFormats = {
    {0x90, "M{}"},    {0x91, "SM{}"},   {0x92, "L{}"},  {0x93, "F{}"},  {0x9C, "X{:X}"}, {0x9D, "Y{:X}"},
    {0xA0, "B{:X}"},  {0xA2, "DX{:X}"}, {0xA3, "DY{:X}"}, {0xA8, "D{}"}, {0xA9, "SD{}"}, {0xAF, "R{}"},
    {0xB4, "W{:X}"},  {0xC2, "T{}"},    {0xC5, "C{}"},  {0xC8, "ST{}"}, {0xCC, "Z{}"},   {0xD0, "P{}"},
    {0xD2, "N{}"},    {0xEA, "H{:X}"},  {0xEB, "h{:X}"},
};
// clang-format on

inline int Byte(std::string_view bytes, std::size_t at) { return static_cast<uint8_t>(bytes[at]); }

inline std::optional<Form> Find(const std::map<int, Form>& forms, int key) {
    return forms.contains(key) ? std::optional(forms.at(key)) : std::nullopt;
}

// 06 40 steps comparison connection 06
inline std::optional<Form> CompareContact(int comparison, int connection) {
    constexpr const char* kConnections[] = {"LD", "AND", "OR"};
    constexpr const char* kTypes[] = {"", "D", "E", "$"};
    constexpr const char* kSymbols[] = {"=", "<>", ">", ">=", "<", "<="};
    // Four types with six symbols each make 24 comparisons; the check keeps the three table
    // lookups in range. Comparison 15 with connection 0x11 gives 15 / 6 = 2 and 15 % 6 = 3, so
    // "ANDE>=".
    if (comparison >= 24 || connection < 0x10 || connection > 0x12) return std::nullopt;
    return Form{std::string(kConnections[connection - 0x10]) + kTypes[comparison / 6] + kSymbols[comparison % 6], 2};
}

// Here and below an item is given without its two length bytes.
inline std::optional<Form> FormOf(std::string_view item) {
    if (item.empty()) return Form{"NOP", 0};
    // One byte is an operation alone, two are an operation and its steps; the steps do not affect
    // the form.
    if (item.size() <= 2) return Find(kBasicForms, Byte(item, 0));
    // Tested before the application table, because a pulse form is four bytes long as well.
    if (item.size() == 4 && Byte(item, 0) == 0x40) return CompareContact(Byte(item, 2), Byte(item, 3));
    // The byte between operation and variant holds the steps and is left out of the key: 4C,
    // steps, 00 gives 0x4C00, "MOV".
    std::optional<Form> form = Find(kApplicationForms, Byte(item, 0) << 8 | Byte(item, 2));
    if (item.size() == 3 || !form) return form;
    form->name += 'P';
    // Comparing the whole rest also refuses longer items. 4C, steps, 00, 02 passes and becomes
    // "MOVP".
    return item.substr(3) == "\x02" ? form : std::nullopt;
}

// The item must not be empty, since its first byte is read at once; TakeOperand sees to that.
inline std::optional<std::string> DeviceOf(std::string_view item) {
    const int code = Byte(item, 0);
    if (code == 0xEE) return '"' + std::string(item.substr(1)) + '"';
    // One to four bytes of number follow the code, so the value fits 32 bits.
    if (item.size() < 2 || item.size() > 5) return std::nullopt;
    uint32_t number = 0;
    // The lowest byte comes first, so the loop runs from the end: A8 34 12 gives 0x1234, "D4660".
    for (std::size_t at = item.size() - 1; at > 0; --at) number = number << 8 | Byte(item, at);
    // Must come before the check for needless bytes: a float fills four bytes whatever its value,
    // and its last one may be zero.
    if ((code == 0xEC || code == 0xED) && item.size() == 5) return fmt::format("E{}", std::bit_cast<float>(number));
    if (item.size() > 2 && item.back() == 0) return std::nullopt;  // a number takes no more bytes than it needs
    // The 16 bits are read as signed, so FFFF gives "K-1". A larger number falls through to the
    // table, which has no such code, and is refused.
    if (code == 0xE8 && number <= 0xFFFF) return fmt::format("K{}", static_cast<int16_t>(number));
    if (code == 0xE9) return fmt::format("k{}", static_cast<int32_t>(number));
    if (!kDeviceFormats.contains(code)) return std::nullopt;
    // The format string comes from a table at run time, so fmt cannot check it during compilation
    // and needs to be told so.
    return fmt::format(fmt::runtime(kDeviceFormats.at(code)), number);
}

// Cuts one item off the front of code. The length counts itself and its copy at the end, so 03 00
// 03 yields the single byte 00. On failure code stays unchanged; the result is a view into the
// caller's bytes.
inline std::optional<std::string_view> TakeItem(std::string_view& code) {
    const std::size_t size = code.empty() ? 0 : Byte(code, 0);
    // A length below 2 has to be refused here, or size - 2 would wrap around.
    if (size < 2 || size > code.size() || code[size - 1] != code[0]) return std::nullopt;
    const std::string_view item = code.substr(1, size - 2);
    code.remove_prefix(size);
    return item;
}

// A device item, behind the items that modify it.
inline std::optional<std::string> TakeOperand(std::string_view& code) {
    std::string before;
    std::string after;
    // Modifiers collect until a device item ends the loop; a badly framed or empty item means
    // there is no operand.
    for (std::optional<std::string_view> item; (item = TakeItem(code)) && !item->empty();) {
        // Modifiers are exactly two bytes long; other sizes become 0 and go to the default. F1 04
        // followed by 90 10 gives "K4M16", while F0 02 followed by A8 64 gives "D100Z2".
        switch (item->size() == 2 ? Byte(*item, 0) : 0) {
        case 0xF0: after += fmt::format("Z{}", Byte(*item, 1)); break;
        case 0xF1: before += fmt::format("K{}", Byte(*item, 1)); break;
        case 0xF2: after += fmt::format(".{:X}", Byte(*item, 1)); break;
        default: {
            const auto device = DeviceOf(*item);
            return device ? std::optional(before + *device + after) : std::nullopt;
        }
        }
    }
    return std::nullopt;
}

// The first byte tells the kinds of text apart, but they are treated alike here.
inline bool IsText(std::string_view item) {
    return item.size() >= 2 && Byte(item, 0) >= 0x80 && Byte(item, 0) <= 0x82 && Byte(item, 1) == 1;
}

}  // namespace decoding

// Texts are kept apart from the instructions, so their position among them is not recorded.
struct DecodedCode {
    Listing instructions;
    std::vector<std::string> texts;  // statements and notes, which take a step each
};

// Nothing when an item is badly framed or unknown, or an instruction has the wrong number of operands.
inline std::optional<DecodedCode> DecodeCode(std::string_view code) {
    using namespace decoding;
    DecodedCode decoded;
    while (!code.empty()) {
        const auto item = TakeItem(code);
        // Texts are picked out before FormOf, which has no form for them and would end the
        // decoding. The two leading bytes are not part of the text.
        if (item && IsText(*item)) {
            decoded.texts.emplace_back(item->substr(2));
            continue;
        }
        const auto form = item ? FormOf(*item) : std::nullopt;
        if (!form) return std::nullopt;
        // An item of fewer than two bytes carries no step count and takes one step.
        Listed line{form->name, {}, item->size() < 2 ? 1 : Byte(*item, 1)};
        // The form decides how many operands are read. One too many is then taken for an
        // instruction on the next round, matches no form and makes the whole result empty.
        while (line.operands.size() < form->operands) {
            const auto operand = TakeOperand(code);
            if (!operand) return std::nullopt;
            line.operands.push_back(*operand);
        }
        // A form without a name lends its place to its operand: 3C followed by D0 05 is listed as
        // "P5" with no operands.
        decoded.instructions.push_back(line.name.empty() ? Listed{line.operands[0], {}, line.steps} : line);
    }
    return decoded;
}

}  // namespace zelvor::test
