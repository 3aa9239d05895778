// Every form of a source operand, as code items and as a CSV cell.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <vector>

#include "converters/code/code_items.h"
#include "converters/csv/csv_rows.h"
#include "tests/support/controllers.h"
#include "tests/support/hex.h"

namespace zelvor {
namespace {

using test::PackedC200HX;
using test::WiredCJ2H;

using Form = std::function<MaybeOperand(const OperandResolver&, const Operand&)>;

// Turns a const member function of the resolver, along with whatever arguments follow the operand,
// into a Form that needs only the resolver and the operand. The argument types are deduced from
// both the member pointer and the values passed, so the two must agree exactly: a value that would
// need a conversion does not compile.
template <typename... Arguments>
Form As(MaybeOperand (OperandResolver::*form)(const Operand&, Arguments...) const, Arguments... arguments) {
    // Copies the member pointer and the arguments, because the resulting Form is kept in a
    // namespace-level constant and outlives this call. The resolver stays a parameter, so one Form
    // serves any controller pairing.
    return [=](const OperandResolver& resolver, const Operand& operand) {
        return (resolver.*form)(operand, arguments...);
    };
}

const Form kBit = As(&OperandResolver::Bit);
// DirectBit takes the wanted device as its argument, so inputs and outputs need a Form each; an
// operand that maps to the other kind is refused, not converted.
const Form kDirectInput = As(&OperandResolver::DirectBit, Device::DX);
const Form kDirectOutput = As(&OperandResolver::DirectBit, Device::DY);
// The number is the index register used when the operand needs one. With 1, "*DM0100" becomes
// D0Z1, while a plain word such as "HR10" shows no trace of it. The double word below uses 2 and
// the indexed word 3, so a mix-up between the forms shows in the expected cell.
const Form kWord = As(&OperandResolver::Word, 1);
const Form kDoubleWord = As(&OperandResolver::DoubleWord, 2);
const Form kIndexedWord = As(&OperandResolver::IndexedWord, 3);
const Form kFirstBit = As(&OperandResolver::BitOfWord, 0);
// RealConstant is called without an object and depends only on the operand, so it does not fit As,
// which takes const member functions. The lambda drops the resolver to give it the same signature
// as the others.
const Form kReal = [](const OperandResolver&, const Operand& operand) {
    return OperandResolver::RealConstant(operand);
};

// One accepted operand: the source text, the device text expected in the CSV cell, and the code
// items expected for it as spaced hex bytes. Both outputs come from the same resolved operand, so
// they have to describe the same device.
struct Case {
    const char* source;
    const char* cell;
    const char* items;
};

// Resolves each source text with the given form and compares both outputs at once. Operands in the
// refused list must give no result at all. Either list may be empty, which lets a call test
// refusals only.
void Check(const CGlobalData& global, const Form& form, std::initializer_list<Case> cases,
           std::initializer_list<const char*> refused = {}) {
    // Built from the settings as they are at this moment, so a test that changes parameters has to
    // do so before it calls Check.
    const ChannelMap channels(global);
    const auto write = [&](const char* source) -> std::string {
        // The source series decides how the text is parsed, which is why "CF113" is a valid bit in
        // the CS/CJ tests and refused in the C series ones.
        const MaybeOperand target = form({global, channels}, ParseOperand(source, global.GetSourceSeries()));
        // A refusal becomes ordinary text, so a case that is refused by mistake fails with
        // "refused" against its expected cell, and an operand accepted by mistake fails with the
        // device it was given.
        if (!target) return "refused";
        std::string cell, items;
        CsvAppendDevice(*target, cell);
        EncodeDevice(*target, items);
        return cell + " = " + test::ToHex(items);
    };
    // EXPECT lets the loop go on after a failure, and the streamed source text tells which row of
    // the table failed.
    for (const Case& c : cases) EXPECT_EQ(write(c.source), fmt::format("{} = {}", c.cell, c.items)) << c.source;
    for (const char* source : refused) EXPECT_EQ(write(source), "refused") << source;
}

// clang-format off
TEST(CSeriesOperand, Bit) {
    Check(PackedC200HX(), kBit, {
        {"000.05",  "X025",  "04 9C 25 04"},
        {"1.15",    "Y03F",  "04 9D 3F 04"},
        {"2.07",    "Y047",  "04 9D 47 04"},
        {"2.08",    "X048",  "04 9C 48 04"},
        {"110.00",  "Y050",  "04 9D 50 04"},
        {"111.01",  "X061",  "04 9C 61 04"},
        {"511.15",  "M8191", "05 90 FF 1F 05"},
        {"HR15.15", "L255",  "04 92 FF 04"},
        {"HR16.00", "L256",  "05 92 00 01 05"},
        {"LR01.15", "B01F",  "04 A0 1F 04"},
        {"TIM005",  "T5",    "04 C2 05 04"},
        {"CNT1023", "C1023", "05 C5 FF 03 05"},
        {"253.08",  "SM51",  "04 91 33 04"},
        {"253.10",  "SM61",  "04 91 3D 04"},
        {"253.13",  "SM400", "05 91 90 01 05"},
        {"253.14",  "SM401", "05 91 91 01 05"},
        {"253.15",  "SM402", "05 91 92 01 05"},
        {"255.00",  "SM410", "05 91 9A 01 05"},
        {"255.01",  "SM411", "05 91 9B 01 05"},
        {"255.02",  "SM412", "05 91 9C 01 05"},
        {"255.03",  "SM0",   "04 91 00 04"},
        {"255.04",  "M5001", "05 90 89 13 05"},
        {"255.05",  "M5002", "05 90 8A 13 05"},
        {"255.06",  "M5003", "05 90 8B 13 05"},
        {"255.07",  "M5004", "05 90 8C 13 05"},
    }, {"253.09", "254.02", "255.08", "299.00", "512.00", "1000.00", "1", "1.", "1.16", "HR10", "AR10.00", "TIM2048",
        "CNT1024", "TIM4096", "DM1.00", "#1", "W1.00", "CF113", ""});
}

// A word becomes sixteen bits, written as four digits from its first bit: 200 * 16 = 3200 gives
// K4M3200. Word 2 is refused because its bits 2.07 and 2.08 lie in Y and X, so no single run
// covers it. Unsigned constants are written as signed 16-bit values: &40000 is 40000 - 65536 =
// K-25536, and &65536 no longer fits.
TEST(CSeriesOperand, Word) {
    Check(PackedC200HX(), kWord, {
        {"000",     "K4X20",   "04 F1 04 04 04 9C 20 04"},
        {"1",       "K4Y30",   "04 F1 04 04 04 9D 30 04"},
        {"200",     "K4M3200", "04 F1 04 04 05 90 80 0C 05"},
        {"HR10",    "K4L160",  "04 F1 04 04 04 92 A0 04"},
        {"LR05",    "K4B50",   "04 F1 04 04 04 A0 50 04"},
        {"TIM005",  "T5",      "04 C2 05 04"},
        {"CNT010",  "C10",     "04 C5 0A 04"},
        {"DM7000",  "D7000",   "05 A8 58 1B 05"},
        {"EM0100",  "R100",    "04 AF 64 04"},
        {"*DM0100", "D0Z1",    "04 F0 01 04 04 A8 00 04"},
        {"*EM0100", "R0Z1",    "04 F0 01 04 04 AF 00 04"},
        {"#00ff",   "HFF",     "04 EA FF 04"},
        {"#FFFF",   "HFFFF",   "05 EA FF FF 05"},
        {"&0",      "K0",      "04 E8 00 04"},
        {"&40000",  "K-25536", "05 E8 40 9C 05"},
        {"&65535",  "K-1",     "05 E8 FF FF 05"},
    }, {"2", "253", "512", "1.00", "AR10", "TIM2048", "TIM4096", "DM12288", "&65536", "#10000", "+1", "D100", "@DM1"});
    // A smaller target moves the limits: the last data register accepted is D11135, and EM words
    // have no counterpart, so even EM0 is refused.
    Check(PackedC200HX("JA1S"), kWord, {{"DM11135", "D11135", "05 A8 7F 2B 05"}}, {"DM11136", "EM0", "TIM512"});
}

// A double word needs its second half to be valid too. DM12286 covers D12286 and D12287 and
// passes; DM12287 would need D12288 and is refused, although it is fine as a single word. Word 110
// fails because it lies in Y50 while 111 lies in X60.
TEST(CSeriesOperand, DoubleWord) {
    // Both words decide: 0 and 1 are X20 and Y30, 31 and 32 are X10 and M512.
    Check(PackedC200HX(), kDoubleWord, {
        {"30",      "K8X0",    "04 F1 08 04 04 9C 00 04"},
        {"200",     "K8M3200", "04 F1 08 04 05 90 80 0C 05"},
        {"HR10",    "K8L160",  "04 F1 08 04 04 92 A0 04"},
        {"LR05",    "K8B50",   "04 F1 08 04 04 A0 50 04"},
        {"TIM005",  "T5",      "04 C2 05 04"},
        {"CNT010",  "C10",     "04 C5 0A 04"},
        {"DM0100",  "D100",    "04 A8 64 04"},
        {"EM0100",  "R100",    "04 AF 64 04"},
        {"*DM0100", "D0Z2",    "04 F0 02 04 04 A8 00 04"},
        {"*EM0100", "R0Z2",    "04 F0 02 04 04 AF 00 04"},
        {"DM12286", "D12286",  "05 A8 FE 2F 05"},
        {"#1234",   "H1234",   "05 EB 34 12 05"},
    }, {"0", "31", "110", "235", "253", "512", "511", "AR10", "DM12287", "&1"});
}

// The index is added to devices but not to constants: "#0010" stays H10. In the cell Z3 comes
// last, whereas in the items it precedes the device and follows the digit count, as in K4, Z3,
// X20. An indirect operand already uses the index for its address and gets no second one.
TEST(CSeriesOperand, IndexedWord) {
    Check(PackedC200HX(), kIndexedWord, {
        {"0",       "K4X20Z3",   "04 F1 04 04 04 F0 03 04 04 9C 20 04"},
        {"200",     "K4M3200Z3", "04 F1 04 04 04 F0 03 04 05 90 80 0C 05"},
        {"HR10",    "K4L160Z3",  "04 F1 04 04 04 F0 03 04 04 92 A0 04"},
        {"LR05",    "K4B50Z3",   "04 F1 04 04 04 F0 03 04 04 A0 50 04"},
        {"TIM005",  "T5Z3",      "04 F0 03 04 04 C2 05 04"},
        {"CNT010",  "C10Z3",     "04 F0 03 04 04 C5 0A 04"},
        {"DM0016",  "D16Z3",     "04 F0 03 04 04 A8 10 04"},
        {"*DM0100", "D0Z3",      "04 F0 03 04 04 A8 00 04"},
        {"#0010",   "H10",       "04 EA 10 04"},
    }, {"2", "253", "AR10", "TIM2048", "DM12288", "&1"});
}

// Only one bit is needed here, so word 2, refused as a whole word for mixing outputs and inputs,
// still gives Y40. A data register has no bit devices of its own and takes the form D5.0. Timers,
// counters, indirect operands and constants have no bit to pick.
TEST(CSeriesOperand, FirstBit) {
    Check(PackedC200HX(), kFirstBit, {
        {"0",      "X20",   "04 9C 20 04"},
        {"2",      "Y40",   "04 9D 40 04"},
        {"200",    "M3200", "05 90 80 0C 05"},
        {"HR10",   "L160",  "04 92 A0 04"},
        {"LR05",   "B50",   "04 A0 50 04"},
        {"DM0005", "D5.0",  "04 F2 00 04 04 A8 05 04"},
    }, {"TIM005", "CNT005", "*DM0100", "&1"});
}

// Bit numbers are word * 16 + bit, counted from the start of the area: W10.05 is 10 * 16 + 5 =
// M165, and 1199.15 is 199 * 16 + 15 = 3199, hexadecimal BC7F, since B starts at word 1000. Timers
// may land in T or ST, as T0005 and T0007 show. CF004 to CF010 take M5001 to M5007, and CF000 to
// CF002 follow them.
TEST(CsCjOperand, Bit) {
    Check(WiredCJ2H(), kBit, {
        {"0.00",    "X000",   "04 9C 00 04"},
        {"4.15",    "X04F",   "04 9C 4F 04"},
        {"511.15",  "Y1FFF",  "05 9D FF 1F 05"},
        {"1000.15", "B00F",   "04 A0 0F 04"},
        {"1199.15", "BC7F",   "05 A0 7F 0C 05"},
        {"W10.05",  "M165",   "04 90 A5 04"},
        {"H10.05",  "L165",   "04 92 A5 04"},
        {"T0005",   "T5",     "04 C2 05 04"},
        {"T0007",   "ST7",    "04 C8 07 04"},
        {"C1023",   "C1023",  "05 C5 FF 03 05"},
        {"D100.15", "D100.F", "04 F2 0F 04 04 A8 64 04"},
        {"E100.00", "R100.0", "04 F2 00 04 04 AF 64 04"},
        {"A200.11", "SM402",  "05 91 92 01 05"},
        {"A402.04", "SM51",   "04 91 33 04"},
        {"A402.09", "SM61",   "04 91 3D 04"},
        {"CF000",   "M5008",  "05 90 90 13 05"},
        {"CF001",   "M5009",  "05 90 91 13 05"},
        {"CF002",   "M5010",  "05 90 92 13 05"},
        {"CF003",   "SM0",    "04 91 00 04"},
        {"CF004",   "M5001",  "05 90 89 13 05"},
        {"CF005",   "M5002",  "05 90 8A 13 05"},
        {"CF006",   "M5003",  "05 90 8B 13 05"},
        {"CF007",   "M5004",  "05 90 8C 13 05"},
        {"CF008",   "M5005",  "05 90 8D 13 05"},
        {"CF009",   "M5006",  "05 90 8E 13 05"},
        {"CF010",   "M5007",  "05 90 8F 13 05"},
        {"CF100",   "SM410",  "05 91 9A 01 05"},
        {"CF101",   "SM411",  "05 91 9B 01 05"},
        {"CF102",   "SM412",  "05 91 9C 01 05"},
        {"CF104",   "SM414",  "05 91 9E 01 05"},
        {"CF113",   "SM400",  "05 91 90 01 05"},
        {"CF114",   "SM401",  "05 91 91 01 05"},
    }, {"512.00", "1200.00", "W512.00", "H512.00", "T2048", "T4096", "C1024", "D12288.00", "E32768.00", "A200.12",
        "CF011", "CF103", "5", "D100", "D100.16", "*D100.00", "L1.00", "#1"});
    // Where the C series has its system relays, CS/CJ has outputs, and a small target too few of them.
    Check(WiredCJ2H("JA1"), kBit, {{"127.15", "Y7FF", "05 9D FF 07 05"}}, {"128.00", "253.13", "255.04"});
}

// The direct forms have a narrower range than the plain bit: 255.15 is 255 * 16 + 15 = 4095,
// DYFFF, and 256.00 is refused even though kBit accepts outputs up to 511.15. On the smaller
// target the last direct output is 127.15, DY7FF.
TEST(CsCjOperand, DirectBit) {
    Check(WiredCJ2H(), kDirectInput, {{"0.08", "DX008", "04 A2 08 04"}}, {"5.08", "0", "W0.00", "1000.00", "CF113"});
    Check(WiredCJ2H(), kDirectOutput, {{"255.15", "DYFFF", "05 A3 FF 0F 05"}}, {"0.08", "256.00"});
    Check(WiredCJ2H("JA1"), kDirectOutput, {{"127.15", "DY7FF", "05 A3 FF 07 05"}}, {"128.00"});
}

// Signed and unsigned constants share one 16-bit pattern, so "&65535", "+65535" and "-1" all
// become K-1. The accepted range therefore runs from -32768 to 65535, and one step beyond either
// end is refused.
TEST(CsCjOperand, Word) {
    Check(WiredCJ2H(), kWord, {
        {"1",      "K4X10",  "04 F1 04 04 04 9C 10 04"},
        {"0010",   "K4YA0",  "04 F1 04 04 04 9D A0 04"},
        {"1005",   "K4B50",  "04 F1 04 04 04 A0 50 04"},
        {"W10",    "K4M160", "04 F1 04 04 04 90 A0 04"},
        {"H10",    "K4L160", "04 F1 04 04 04 92 A0 04"},
        {"T5",     "T5",     "04 C2 05 04"},
        {"T7",     "ST7",    "04 C8 07 04"},
        {"C7",     "C7",     "04 C5 07 04"},
        {"D12287", "D12287", "05 A8 FF 2F 05"},
        {"E32767", "R32767", "05 AF FF 7F 05"},
        {"*D100",  "D0Z1",   "04 F0 01 04 04 A8 00 04"},
        {"@D100",  "D0Z1",   "04 F0 01 04 04 A8 00 04"},
        {"*E100",  "R0Z1",   "04 F0 01 04 04 AF 00 04"},
        {"@E100",  "R0Z1",   "04 F0 01 04 04 AF 00 04"},
        {"#FFFF",  "HFFFF",  "05 EA FF FF 05"},
        {"&65535", "K-1",    "05 E8 FF FF 05"},
        {"+300",   "K300",   "05 E8 2C 01 05"},
        {"+65535", "K-1",    "05 E8 FF FF 05"},
        {"-1",     "K-1",    "05 E8 FF FF 05"},
        {"-32768", "K-32768", "05 E8 00 80 05"},
    }, {"512", "999", "1200", "W512", "H512", "T2048", "C1024", "D12288", "E32768", "A263", "L1", "CF113", "+1.5",
        "&65536", "&70000", "#10000", "+65536", "-32769"});
    // Without a counterpart for E, both the plain and the indirect E operands are refused, while
    // indirect D still works. Word 1128 would start at 128 * 16 = 2048, B800, which this target
    // does not take.
    Check(WiredCJ2H("JA1S"), kWord, {{"D11135", "D11135", "05 A8 7F 2B 05"}, {"*D100", "D0Z1", "04 F0 01 04 04 A8 00 04"}},
          {"D11136", "E0", "*E100", "@E100", "1128", "T512"});
}

// Constants have 32 bits here, so "&65535" stays K65535 and only "&4294967295" wraps to K-1. The
// items use just the bytes a value needs: two for 65535, three for 100000, four for -1.
TEST(CsCjOperand, DoubleWord) {
    Check(WiredCJ2H(), kDoubleWord, {
        {"1",           "K8X10",     "04 F1 08 04 04 9C 10 04"},
        {"10",          "K8YA0",     "04 F1 08 04 04 9D A0 04"},
        {"1005",        "K8B50",     "04 F1 08 04 04 A0 50 04"},
        {"W10",         "K8M160",    "04 F1 08 04 04 90 A0 04"},
        {"H10",         "K8L160",    "04 F1 08 04 04 92 A0 04"},
        {"T8",          "T8",        "04 C2 08 04"},
        {"C7",          "C7",        "04 C5 07 04"},
        {"D100",        "D100",      "04 A8 64 04"},
        {"E100",        "R100",      "04 AF 64 04"},
        {"@D100",       "D0Z2",      "04 F0 02 04 04 A8 00 04"},
        {"*E100",       "R0Z2",      "04 F0 02 04 04 AF 00 04"},
        {"#8000",       "H8000",     "05 EB 00 80 05"},
        {"#FFFF0001",   "HFFFF0001", "07 EB 01 00 FF FF 07"},
        {"&65535",      "K65535",    "05 E9 FF FF 05"},
        {"&4294967295", "K-1",       "07 E9 FF FF FF FF 07"},
        {"+100000",     "K100000",   "06 E9 A0 86 01 06"},
        {"-1",          "K-1",       "07 E9 FF FF FF FF 07"},
        {"-2147483648", "K-2147483648", "07 E9 00 00 00 80 07"},
        {"D12286",      "D12286",    "05 A8 FE 2F 05"},
        {"W510",        "K8M8160",   "04 F1 08 04 05 90 E0 1F 05"},
    }, {"1200", "A262", "D12287", "W511", "#100000000", "&4294967296", "-2147483649",
        // words that are not one run: X40 of a special unit and Y50, Y3E70 and B0, T6 and ST7
        "4", "999", "1199", "T6", "T7"});
}

// Here "L5" and "1005" lead to the same run, B50. Constants again stay without an index, and "+1"
// is refused although the plain word form accepts signed constants.
TEST(CsCjOperand, IndexedWord) {
    Check(WiredCJ2H(), kIndexedWord, {
        {"1",     "K4X10Z3",  "04 F1 04 04 04 F0 03 04 04 9C 10 04"},
        {"1005",  "K4B50Z3",  "04 F1 04 04 04 F0 03 04 04 A0 50 04"},
        {"L5",    "K4B50Z3",  "04 F1 04 04 04 F0 03 04 04 A0 50 04"},
        {"W10",   "K4M160Z3", "04 F1 04 04 04 F0 03 04 04 90 A0 04"},
        {"H10",   "K4L160Z3", "04 F1 04 04 04 F0 03 04 04 92 A0 04"},
        {"T7",    "ST7Z3",    "04 F0 03 04 04 C8 07 04"},
        {"D16",   "D16Z3",    "04 F0 03 04 04 A8 10 04"},
        {"E16",   "R16Z3",    "04 F0 03 04 04 AF 10 04"},
        {"@E100", "R0Z3",     "04 F0 03 04 04 AF 00 04"},
        {"#10",   "H10",      "04 EA 10 04"},
        {"&10",   "K10",      "04 E8 0A 04"},
    }, {"999", "1200", "W512", "D12288", "A262", "+1"});
    // Only refusals are checked on the smaller targets; the empty first list is deliberate input
    // to Check, not a skipped table.
    Check(WiredCJ2H("JA1"), kIndexedWord, {}, {"1128"});
    Check(WiredCJ2H("JA1S"), kIndexedWord, {}, {"E16", "@E100"});
}

// The bit is added to the start of the word: 1 * 16 + 10 = 26 gives X1A, and W10 gives M170. For D
// and E it becomes the hexadecimal digit after the point.
TEST(CsCjOperand, BitOfWord) {
    Check(WiredCJ2H(), As(&OperandResolver::BitOfWord, 10), {
        {"1",    "X1A",    "04 9C 1A 04"},
        {"10",   "YAA",    "04 9D AA 04"},
        {"1005", "B5A",    "04 A0 5A 04"},
        {"W10",  "M170",   "04 90 AA 04"},
        {"H10",  "L170",   "04 92 AA 04"},
        {"D100", "D100.A", "04 F2 0A 04 04 A8 64 04"},
        {"E100", "R100.A", "04 F2 0A 04 04 AF 64 04"},
    }, {"512", "1200", "D12288", "A262", "T5", "C5", "*D100", "#1"});
    // Bits run from 0 to 15. If 16 were let through, W10 would yield M176, which is the first bit
    // of W11.
    Check(WiredCJ2H(), As(&OperandResolver::BitOfWord, 16), {}, {"D100", "W10"});
}

// The cell carries at most seven significant digits, and the items must hold the value that text
// stands for: 16777216 is written as 16777220, and the bytes are those of 16777220. Bits given
// with "#" are refused if that rounding changes them: 3F800001 would read back as 1, which is
// 3F800000. Infinities, NaN and values beyond the float range are refused as well.
TEST(CsCjOperand, RealConstant) {
    Check(WiredCJ2H(), kReal, {
        {"&1.5",           "E1.5",      "07 EC 00 00 C0 3F 07"},
        {"-2.5",           "E-2.5",     "07 EC 00 00 20 C0 07"},
        {"+0",             "E0",        "07 EC 00 00 00 00 07"},
        {"#3F800000",      "E1",        "07 EC 00 00 80 3F 07"},  // "#" gives the bits
        {"#C0200000",      "E-2.5",     "07 EC 00 00 20 C0 07"},
        {"#10",            "E2.242078-44", "07 ED 10 00 00 00 07"},
        {"+16777216",      "E16777220", "07 EC 02 00 80 4B 07"},  // the code holds what the cell says
        {"+1.5E3",         "E1.5+3",    "07 ED 00 80 BB 44 07"},
        {"-2.5E-1",        "E-2.5-1",   "07 ED 00 00 80 BE 07"},
        {"#3E4CCCCD",      "E2.0-1",    "07 ED CD CC 4C 3E 07"},  // any E selects the exponent form
        {"+1000000000000", "E1.0+12",   "07 ED A5 D4 68 53 07"},  // as does the lack of a decimal text
        {"-0.0",           "E0.0",      "07 ED 00 00 00 00 07"},
        {"+0.000000000149", "E1.49-10", "07 ED C6 D3 23 2F 07"},  // ten decimals would keep one digit of three
        {"+0.00000000095", "E9.5-10",   "07 ED 27 91 82 30 07"},
        {"+0.000001234567", "E1.234567-6", "07 ED 66 B3 A5 35 07"},
        {"+0.0000000125",  "E0.0000000125", "07 EC 95 BF 56 32 07"},
    }, {"+", "+1.5x", "+-1", "+1E39", "+inf", "-nan", "#1.5", "#7F800000", "#FFFFFFFF", "#100000000",
        // bits that seven digits do not give back
        "#3F800001", "#80000000"});
}
// clang-format on

TEST(AnyOperand, FlagsFollowTheirSubstitute) {
    CGlobalData c = PackedC200HX(), cj = WiredCJ2H();
    // The substitute is the first device of a run, and each flag keeps its offset from it. 255.06
    // is two after 255.04, so it becomes B20 + 2 = B022. The second setting starts at F255 so that
    // CF005 lands on F256, where the number needs a second byte.
    c.Params.flag_substitute = {Device::B, 0x20};
    cj.Params.flag_substitute = {Device::F, 255};
    Check(c, kBit, {{"255.06", "B022", "04 A0 22 04"}});
    Check(cj, kBit, {{"CF004", "F255", "04 93 FF 04"}, {"CF005", "F256", "05 93 00 01 05"}});
}

TEST(AnyOperand, WithoutANumberIsNeverDeviceZero) {
    // The list holds the bit and word forms for which a misread number would quietly address a
    // real device.
    for (const Form& form : {kBit, kWord, kDoubleWord, kIndexedWord, kFirstBit}) {
        // These begin like an operand but have a missing, broken or oversized number. DM65536
        // belongs here because cut to 16 bits it would turn into DM0.
        Check(PackedC200HX(), form, {},
              {"DM", "DM1A", "DM-1", "DM65536", "*DMX", "TIMEUP", "CNT", "HRx.01", "1st", "#", "#12G", "&x"});
        Check(WiredCJ2H(), form, {},
              {"DR1", "Door", "TIMEUP", "CF", "Wait", "H.01", "*D", "@Dx", "-", "E0_100", "*E0_100", "D100,IR0",
               "D1[2]"});
    }
}

// The encoders collect a line's pieces before they append them; a line with all its operands and a long text
// overflows what they collect, and still comes out as its operands one after the other, behind what the output held.
TEST(AnyOperand, ALineOfManyOperandsKeepsEachOfThem) {
    const auto line_of = [](std::size_t count, std::optional<std::string> text) {
        TargetLine line{.instruction = op::MOV, .steps = 3, .text = std::move(text)};
        for (std::size_t i = 0; i < count; ++i) {
            // The device, number and digit count vary with the position, so a lost, repeated or
            // swapped operand changes the output. The at() call throws if the count ever exceeds
            // the slots.
            line.operand_slots.at(line.operand_count++) = {
                .device = i % 3 == 0 ? Device::D : Device::M, .number = int(i) * 997, .digits = int8_t(i % 5 + 1)};
        }
        return line;
    };
    const std::string text(300, 'x');
    const auto encoded = [](const TargetLine& line) {
        std::string code;
        EncodeLine(line, code);
        return code;
    };
    const std::string bare = encoded(line_of(0, std::nullopt));
    // Encoding a line with text but no operands and cutting off the part it shares with the bare
    // line leaves the text item alone.
    const std::string text_item = encoded(line_of(0, text)).substr(bare.size());
    for (std::size_t count = 1; count <= TargetLine::kMaxOperands; ++count) {
        const TargetLine line = line_of(count, text);
        // Both outputs start with content, so an encoder that overwrites instead of appending is
        // caught.
        std::string rows = "before", code = "before";
        CsvAppendInstruction(line, rows);
        EncodeLine(line, code);

        std::string expected_rows = "before", expected_code = "before" + bare;
        // The first row carries the instruction, the text and the first operand, and that operand
        // is the same for every count. A one-operand line therefore supplies it, which is why the
        // loop starts at 1.
        CsvAppendInstruction(line_of(1, text), expected_rows);
        // In the code the operands stand between the instruction and the text item, each encoded
        // exactly as it would be by itself.
        for (const TargetOperand& operand : line.Operands()) EncodeDevice(operand, expected_code);
        expected_code += text_item;
        // Each operand after the first has a row of its own, with the device in the fourth of
        // seven columns and the others empty.
        for (const TargetOperand& operand : line.Operands().subspan(1)) {
            expected_rows += "\"\"\t\"\"\t\"\"\t\"" + CsvDeviceText(operand) + "\"\t\"\"\t\"\"\t\"\"\r\n";
        }
        // ASSERT ends the test at the first count that fails, since longer lines would mostly
        // repeat the same difference.
        ASSERT_EQ(rows, expected_rows) << count;
        ASSERT_EQ(code, expected_code) << count;
    }
}

}  // namespace
}  // namespace zelvor
