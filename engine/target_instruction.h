// Every target instruction that a conversion writes. Both the code items and the CSV rows are made from this table.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zelvor {

// How many steps an instruction takes. A 32-bit or real constant may take one more than a device.
struct StepRule {
    // The base count, before any step for a constant.
    int small_cpu;
    // Follows `small_cpu` unless given, so {4} means four steps on either kind of CPU and {2, 3}
    // makes them differ.
    int other_cpu = small_cpu;
    int counted_operands = 0;  // a constant among this many leading source operands adds a step ...
    // When false, a constant adds its step on the small CPU only.
    bool counts_on_other_cpu = true;
    bool counts_signed = true;  // ... also one written with + or -
};

// The two flags keep their defaults, so a constant costs its step on both kinds of CPU, signed or
// not: Counting(4, 2) gives 4 with devices alone and 5 with one constant.
constexpr StepRule Counting(int steps, int operands) { return {steps, steps, operands}; }
// The base counts differ, and the false turns off the extra step on the other CPU. A signed
// constant still counts on the small one.
constexpr StepRule CountingOnSmallCpu(int small_cpu, int other_cpu, int operands) {
    return {small_cpu, other_cpu, operands, false};
}

// The name does not identify an instruction: OUT and OUT_TIMER share one and differ in opcode,
// ADD_TO and ADD share name and opcode and differ in variant. The entries made by Taking even
// share all three and differ only in steps.
struct TargetInstruction {
    std::string_view name;  // none for a label
    // None for NOP. It is optional because 0 is a real opcode, that of LD, so test whether it is
    // there and not whether it is nonzero.
    std::optional<uint8_t> opcode;
    std::optional<uint8_t> variant;  // an instruction with a variant has a pulse form, unless it is a contact
    StepRule steps;
    // No entry below sets it, so each starts without one.
    std::optional<uint8_t> connection;  // of a compare contact: LD, AND or OR

    // Asks whether a variant is present, not what it is: MOV has variant 0x00 and a pulse form, LD
    // has no variant and none. The connection rules out compare contacts even if they carry a
    // variant.
    [[nodiscard]] constexpr bool HasPulseForm() const { return variant && !connection; }
    // Returns a copy that differs only in its step rule. The fields are passed by position, so a
    // field added to the struct or moved within it must be followed here.
    [[nodiscard]] constexpr TargetInstruction Taking(StepRule rule) const {
        return {name, opcode, variant, rule, connection};
    }
};

namespace op {

using Op = TargetInstruction;
// A device takes 2 steps on the small CPU and an unsigned constant 3; a constant written with + or
// - stays at 2. The other CPU takes 3 whatever the source is.
inline constexpr StepRule kDoubleMove{2, 3, 1, false, false};
// On the small CPU 4 steps with devices and 5 with one constant, signed or not. The other CPU
// takes 6 in either case.
inline constexpr StepRule kDoubleBinary = CountingOnSmallCpu(4, 6, 2);

// clang-format off
//                              name       opcode variant steps
inline constexpr Op NOP        {"NOP",     {},    {},     {1}};
inline constexpr Op LD         {"LD",      0x00,  {},     {1}};
inline constexpr Op LDI        {"LDI",     0x01,  {},     {1}};
inline constexpr Op LDP        {"LDP",     0x02,  {},     {1}};
inline constexpr Op LDF        {"LDF",     0x03,  {},     {1}};
inline constexpr Op OR         {"OR",      0x06,  {},     {1}};
inline constexpr Op ORI        {"ORI",     0x07,  {},     {1}};
inline constexpr Op ORP        {"ORP",     0x08,  {},     {1}};
inline constexpr Op ORF        {"ORF",     0x09,  {},     {1}};
inline constexpr Op AND        {"AND",     0x0C,  {},     {1}};
inline constexpr Op ANI        {"ANI",     0x0D,  {},     {1}};
inline constexpr Op ANDP       {"ANDP",    0x0E,  {},     {1}};
inline constexpr Op ANDF       {"ANDF",    0x0F,  {},     {1}};
inline constexpr Op MEP        {"MEP",     0x12,  {},     {1}};
inline constexpr Op MEF        {"MEF",     0x13,  {},     {1}};
inline constexpr Op INV        {"INV",     0x14,  {},     {1}};
inline constexpr Op ORB        {"ORB",     0x18,  {},     {1}};
inline constexpr Op ANB        {"ANB",     0x19,  {},     {1}};
inline constexpr Op MPS        {"MPS",     0x1A,  {},     {1}};
inline constexpr Op MRD        {"MRD",     0x1B,  {},     {1}};
inline constexpr Op MPP        {"MPP",     0x1C,  {},     {1}};
inline constexpr Op OUT        {"OUT",     0x20,  {},     {1}};
// Written as OUT like the coil above, but with its own opcode and four steps instead of one, so
// the choice between them must be made from the device and not from the name.
inline constexpr Op OUT_TIMER  {"OUT",     0x21,  {},     {4}};
inline constexpr Op OUTH       {"OUTH",    0x22,  {},     {4}};
inline constexpr Op SET        {"SET",     0x23,  {},     {1}};
inline constexpr Op RST        {"RST",     0x24,  {},     {1}};
inline constexpr Op PLS        {"PLS",     0x25,  {},     {2}};
inline constexpr Op PLF        {"PLF",     0x26,  {},     {2}};
inline constexpr Op MC         {"MC",      0x2C,  {},     {2}};
inline constexpr Op STOP       {"STOP",    0x2D,  {},     {1}};
inline constexpr Op MCR        {"MCR",     0x30,  {},     {1}};
inline constexpr Op FEND       {"FEND",    0x33,  {},     {1}};
inline constexpr Op END        {"END",     0x34,  {},     {1}};
// Has an opcode and takes a step although it has no name. An empty name therefore does not mean
// that there is nothing to write.
inline constexpr Op LABEL      {"",        0x3C,  {},     {1}};
inline constexpr Op COMPARE    {"",        0x40,  {},     {3}};  // completed by CompareContact
inline constexpr Op BKCMP_NE   {"BKCMP<>", 0x48,  0x01,   {5}};
// The _TO and _FROM entries write the result back into their second operand. Having one operand
// less than ADD or SUB, they take 3 steps instead of 4.
inline constexpr Op ADD_TO     {"+",       0x49,  0x00,   {3}};
inline constexpr Op ADD        {"+",       0x49,  0x01,   {4}};
inline constexpr Op SUB_FROM   {"-",       0x49,  0x02,   {3}};
inline constexpr Op SUB        {"-",       0x49,  0x03,   {4}};
inline constexpr Op DADD       {"D+",      0x49,  0x05,   kDoubleBinary};
inline constexpr Op DSUB       {"D-",      0x49,  0x07,   kDoubleBinary};
inline constexpr Op MUL        {"*",       0x49,  0x08,   {4}};
inline constexpr Op DIV        {"/",       0x49,  0x0A,   {4}};
// Unlike kDoubleBinary this has the same base on both kinds of CPU, and a constant adds its step
// on both.
inline constexpr Op DMUL       {"D*",      0x49,  0x0C,   Counting(4, 2)};
inline constexpr Op DDIV       {"D/",      0x49,  0x0E,   Counting(4, 2)};
inline constexpr Op BADD_TO    {"B+",      0x49,  0x10,   {3}};
inline constexpr Op BADD       {"B+",      0x49,  0x11,   {4}};
inline constexpr Op BSUB_FROM  {"B-",      0x49,  0x12,   {3}};
inline constexpr Op BSUB       {"B-",      0x49,  0x13,   {4}};
// The form with two operands has the same step rule as the one with three, so the saving of B+
// does not carry over to 32 bits.
inline constexpr Op DBADD_TO   {"DB+",     0x49,  0x14,   Counting(4, 2)};
inline constexpr Op DBADD      {"DB+",     0x49,  0x15,   Counting(4, 2)};
inline constexpr Op DBSUB_FROM {"DB-",     0x49,  0x16,   Counting(4, 2)};
inline constexpr Op DBSUB      {"DB-",     0x49,  0x17,   Counting(4, 2)};
inline constexpr Op BMUL       {"B*",      0x49,  0x18,   {4}};
inline constexpr Op BDIV       {"B/",      0x49,  0x19,   {4}};
inline constexpr Op DBMUL      {"DB*",     0x49,  0x1A,   Counting(4, 2)};
inline constexpr Op DBDIV      {"DB/",     0x49,  0x1B,   Counting(4, 2)};
inline constexpr Op EADD       {"E+",      0x49,  0x1D,   Counting(4, 2)};
inline constexpr Op ESUB       {"E-",      0x49,  0x1F,   Counting(4, 2)};
inline constexpr Op EMUL       {"E*",      0x49,  0x20,   Counting(4, 2)};
inline constexpr Op EDIV       {"E/",      0x49,  0x21,   Counting(4, 2)};
inline constexpr Op STRING_ADD {"$+",      0x49,  0x23,   {4}};
inline constexpr Op INC        {"INC",     0x4A,  0x00,   {2}};
// The two numbers are base counts for the small and the other CPU. No operand is counted, since
// the only one is a device that is changed in place.
inline constexpr Op DINC       {"DINC",    0x4A,  0x01,   {2, 3}};
inline constexpr Op DEC        {"DEC",     0x4A,  0x02,   {2}};
inline constexpr Op DDEC       {"DDEC",    0x4A,  0x03,   {2, 3}};
inline constexpr Op BCD        {"BCD",     0x4B,  0x00,   {3}};
inline constexpr Op DBCD       {"DBCD",    0x4B,  0x01,   {3}};
inline constexpr Op BIN        {"BIN",     0x4B,  0x02,   {3}};
inline constexpr Op DBIN       {"DBIN",    0x4B,  0x03,   {3}};
// The width of the source decides whether a constant counts, not that of the result. INT reads a
// real and counts it; FLT reads a 16-bit word and stays at 3 steps, though it writes a real.
inline constexpr Op INT        {"INT",     0x4B,  0x04,   Counting(3, 1)};
inline constexpr Op DINT       {"DINT",    0x4B,  0x05,   Counting(3, 1)};
inline constexpr Op FLT        {"FLT",     0x4B,  0x06,   {3}};
inline constexpr Op DFLT       {"DFLT",    0x4B,  0x07,   Counting(3, 1)};
inline constexpr Op DBL        {"DBL",     0x4B,  0x08,   {3}};
inline constexpr Op GRY        {"GRY",     0x4B,  0x0A,   {3}};
inline constexpr Op DGRY       {"DGRY",    0x4B,  0x0B,   Counting(3, 1)};
inline constexpr Op GBIN       {"GBIN",    0x4B,  0x0C,   {3}};
inline constexpr Op DGBIN      {"DGBIN",   0x4B,  0x0D,   Counting(3, 1)};
inline constexpr Op NEG        {"NEG",     0x4B,  0x0E,   {2}};
inline constexpr Op DNEG       {"DNEG",    0x4B,  0x0F,   {2}};
inline constexpr Op MOV        {"MOV",     0x4C,  0x00,   {2}};
inline constexpr Op DMOV       {"DMOV",    0x4C,  0x01,   kDoubleMove};
inline constexpr Op EMOV       {"EMOV",    0x4C,  0x02,   {3}};
inline constexpr Op STRING_MOV {"$MOV",    0x4C,  0x03,   {3}};
inline constexpr Op CML        {"CML",     0x4C,  0x04,   {2}};
inline constexpr Op DCML       {"DCML",    0x4C,  0x05,   kDoubleMove};
inline constexpr Op BMOV       {"BMOV",    0x4C,  0x06,   {4}};
inline constexpr Op FMOV       {"FMOV",    0x4C,  0x07,   {4}};
inline constexpr Op XCH        {"XCH",     0x4C,  0x08,   {3}};
inline constexpr Op DXCH       {"DXCH",    0x4C,  0x09,   {3}};
inline constexpr Op CJ         {"CJ",      0x4D,  0x00,   {2}};
inline constexpr Op RFS        {"RFS",     0x4E,  0x00,   {3}};
// WAND and WOR are split like + above: variants 0x00 and 0x02 write back into the second operand,
// 0x01 and 0x03 have a destination of their own and take one step more.
inline constexpr Op WAND_TO    {"WAND",    0x4F,  0x00,   {3}};
inline constexpr Op WAND       {"WAND",    0x4F,  0x01,   {4}};
inline constexpr Op WOR_TO     {"WOR",     0x4F,  0x02,   {3}};
inline constexpr Op WOR        {"WOR",     0x4F,  0x03,   {4}};
inline constexpr Op WXOR       {"WXOR",    0x4F,  0x05,   {4}};
inline constexpr Op WXNR       {"WXNR",    0x4F,  0x07,   {4}};
inline constexpr Op DAND       {"DAND",    0x4F,  0x09,   kDoubleBinary};
inline constexpr Op DOR        {"DOR",     0x4F,  0x0B,   kDoubleBinary};
inline constexpr Op DXOR       {"DXOR",    0x4F,  0x0D,   kDoubleBinary};
inline constexpr Op DXNR       {"DXNR",    0x4F,  0x0F,   kDoubleBinary};
// The rotations take 3 steps for 16 and 32 bits alike, so changing the width of one does not move
// the steps after it.
inline constexpr Op ROR        {"ROR",     0x50,  0x00,   {3}};
inline constexpr Op RCR        {"RCR",     0x50,  0x01,   {3}};
inline constexpr Op ROL        {"ROL",     0x50,  0x02,   {3}};
inline constexpr Op RCL        {"RCL",     0x50,  0x03,   {3}};
inline constexpr Op DROR       {"DROR",    0x50,  0x04,   {3}};
inline constexpr Op DRCR       {"DRCR",    0x50,  0x05,   {3}};
inline constexpr Op DROL       {"DROL",    0x50,  0x06,   {3}};
inline constexpr Op DRCL       {"DRCL",    0x50,  0x07,   {3}};
inline constexpr Op SFR        {"SFR",     0x51,  0x00,   {3}};
inline constexpr Op SFL        {"SFL",     0x51,  0x01,   {3}};
inline constexpr Op BSFR       {"BSFR",    0x51,  0x02,   {3}};
inline constexpr Op BSFL       {"BSFL",    0x51,  0x03,   {3}};
inline constexpr Op DSFL       {"DSFL",    0x51,  0x05,   {3}};
inline constexpr Op BKRST      {"BKRST",   0x52,  0x04,   {3}};
inline constexpr Op CALL       {"CALL",    0x54,  0x01,   {2}};
inline constexpr Op LEN        {"LEN",     0x59,  0x0D,   {3}};
// Only the first source, the real number, can add a step. The second one, which describes the
// format, is not counted.
inline constexpr Op ESTR       {"ESTR",    0x59,  0x12,   Counting(4, 1)};
inline constexpr Op EVAL       {"EVAL",    0x59,  0x13,   {3}};
inline constexpr Op RIGHT      {"RIGHT",   0x59,  0x16,   {4}};
inline constexpr Op LEFT       {"LEFT",    0x59,  0x17,   {4}};
inline constexpr Op MIDR       {"MIDR",    0x59,  0x18,   {4}};
inline constexpr Op INSTR      {"INSTR",   0x59,  0x1A,   {5}};
inline constexpr Op SIN        {"SIN",     0x5A,  0x00,   Counting(3, 2)};
inline constexpr Op COS        {"COS",     0x5A,  0x01,   Counting(3, 2)};
inline constexpr Op TAN        {"TAN",     0x5A,  0x02,   Counting(3, 2)};
inline constexpr Op ASIN       {"ASIN",    0x5A,  0x03,   Counting(3, 2)};
inline constexpr Op ACOS       {"ACOS",    0x5A,  0x04,   Counting(3, 2)};
inline constexpr Op ATAN       {"ATAN",    0x5A,  0x05,   Counting(3, 2)};
inline constexpr Op RAD        {"RAD",     0x5A,  0x06,   Counting(3, 1)};
inline constexpr Op DEG        {"DEG",     0x5A,  0x07,   Counting(3, 1)};
inline constexpr Op SQR        {"SQR",     0x5A,  0x08,   Counting(3, 1)};
inline constexpr Op EXP        {"EXP",     0x5A,  0x09,   Counting(3, 1)};
inline constexpr Op LOG        {"LOG",     0x5A,  0x0A,   Counting(3, 1)};
// Works on 16-bit words, so constants as limits or input add nothing to the five steps.
inline constexpr Op LIMIT      {"LIMIT",   0x5B,  0x00,   {5}};
inline constexpr Op BAND       {"BAND",    0x5B,  0x02,   {5}};
inline constexpr Op ZONE       {"ZONE",    0x5B,  0x04,   {5}};
inline constexpr Op DATEWR     {"DATEWR",  0x5D,  0x01,   {2}};
// The rule holds just the fixed part, so a step count needs the text as well: 8 bytes of text make
// 2 + 4 = 6 steps.
inline constexpr Op PSTOP      {"PSTOP",   0x60,  0x00,   {2}};  // and one for every two bytes of its text
inline constexpr Op WDT        {"WDT",     0x61,  0x00,   {1}};
inline constexpr Op EI         {"EI",      0x69,  0x01,   {1}};
inline constexpr Op FOR        {"FOR",     0x6A,  0x00,   {2}};
inline constexpr Op NEXT       {"NEXT",    0x6A,  0x01,   {1}};
inline constexpr Op RET        {"RET",     0x6A,  0x02,   {1}};

// The name, opcode and variant stay those of MOV, pulse form included; only the step count rises
// from 2 to 3, on both kinds of CPU.
inline constexpr Op MOV_LONG  = MOV.Taking({3});  // to an index register, or of bits that are not a plain word
// Unlike OUT_TIMER it keeps the opcode of the plain instruction, so the step count, 4 instead of
// 1, is the only difference from RST.
inline constexpr Op RST_TIMER = RST.Taking({4});
// clang-format on

}  // namespace op
}  // namespace zelvor
