// Integer arithmetic, in BCD and in binary. The target takes no carry in and puts a remainder elsewhere, which is what
// the warnings in the rows are about.
//
//     ADD(30) DM0 #0001 DM2  ->  B+ D0 H1 D2
#include "converters/instructions/frame.h"
#include "converters/instructions/idioms.h"
#include "converters/instructions/table_builder.h"

namespace zelvor {
namespace {

constexpr TargetOperand kCarryFlag{Device::SM, 700};

// In the temporary words, behind the two staged operands.
constexpr int kResult = 4;
constexpr int kRemainder = 6;

// Both the target's carry and the relay that stands for the source's.
Sequence Carry(const TargetInstruction& coil, Result warning) {
    return [&coil, warning](Writer& w) {
        OnEdge(w, [&] {
            w.coil(coil, kCarryFlag);
            w.coil(coil, w.params().FlagDevice(Flag::Carry));
        });
        return w.finish(warning);
    };
}

// ADB a b c  ->  (a and b staged)  D+ t0 t2 t4 / MOV t4 c
void ComputeInTemp(Writer& w, const TargetInstruction& instruction) {
    w.loadPointers({1, 2, 3});
    StageOperandsToTemp(w);
    const StepRule without_constants{instruction.steps.small_cpu, instruction.steps.other_cpu};
    w.instruction(instruction.Taking(without_constants), {w.temporary(0), w.temporary(2), w.temporary(kResult)});
}

Sequence Staged(const TargetInstruction& instruction, Slot destination, Result warning) {
    return [=](Writer& w) {
        ComputeInTemp(w, instruction);
        if (destination.kind == Slot::Word) {
            w.instruction(op::MOV, {w.temporary(kResult), w.word(destination.value)});
        } else {
            w.instruction(op::DMOV.Taking({2, 3}), {w.temporary(kResult), w.doubleWord(destination.value)});
        }
        return w.finish(warning);
    };
}

MaybeOperand WordAfterQuotient(const Writer& w) {
    const Operand& quotient = w.source()[3];
    if (quotient.Is(Area::Work, Area::Timer, Area::Counter)) return std::nullopt;
    if (quotient.indirection != Indirection::Bcd) return w.resolver().Word(OffsetSourceAddress(quotient, 1), 2);
    const MaybeOperand pointed_to = w.word(3);
    return pointed_to ? *pointed_to + 1 : pointed_to;
}

Result ConvertDVB(Writer& w) {
    ComputeInTemp(w, op::DDIV);
    w.instruction(op::MOV, {w.temporary(kResult), w.word(3)});
    w.instruction(op::MOV, {w.temporary(kRemainder), WordAfterQuotient(w)});
    return w.finish(w.source()[3].IsMemory() ? kDvbWarning : kDvbRemainderWarning);
}

// Into bit devices the target writes no remainder. A destination that `keeps_remainder` accepts needs no warning.
Sequence Division(const Frame& frame, bool (*keeps_remainder)(const Writer&)) {
    return [=](Writer& w) {
        const Result result = frame(w);
        return IsWarning(result) && keeps_remainder(w) ? kConverted : result;
    };
}

bool IntoDm(const Writer& w) { return w.source()[3].Is(Area::Data) && !w.global().IsCsCj(); }
bool IntoMemory(const Writer& w) { return w.source()[3].IsMemory(); }
bool IntoWords(const Writer& w) { return w.reported(w.source()[3].IsWordArea(), IntoDm(w)); }

// The target negates in place.
Result ConvertNEG(Writer& w) {
    w.loadPointers({1, 2});
    w.instruction(op::MOV, {w.word(1), w.word(2)});
    w.instruction(op::NEG, {w.word(2)});
    return w.finish();
}

Result ConvertNEGL(Writer& w) {
    w.loadPointers({1, 2});
    w.instruction(op::DMOV.Taking(CountingOnSmallCpu(2, 3, 1)), {w.doubleWord(1), w.doubleWord(2)});
    w.instruction(op::DNEG, {w.doubleWord(2)});
    return w.finish();
}

// The word after the first limit. An indirect one is reached through the same register:  *D10  ->  D0Z1, D1Z1
MaybeOperand SecondLimit(const Writer& w) {
    const Operand& limits = w.source()[2];
    if (!limits.IsIndirect()) return w.resolver().Word(OffsetSourceAddress(limits, 1), 1);
    const MaybeOperand first = w.word(2);
    return first ? w.resolver().WithinLimit(*first + 1) : first;
}

// Operand 2 is the first of two limits:  LMT D0 D10 D20  ->  LIMIT D10 D11 D0 D20
Sequence Limit(const TargetInstruction& instruction) {
    return [&instruction](Writer& w) {
        w.loadPointers({1, 2, 3});
        w.instruction(instruction, {w.word(2), SecondLimit(w), w.word(1), w.word(3)});
        return w.finish();
    };
}

}  // namespace

void AddArithmetic(TableBuilder& tables) {
    using namespace op;
    // Each warns itself that the carry is set or reset.
    constexpr RowFacts kCarry{.framed_when_pulsed = true, .flags = FlagWrites::None};
    // clang-format off
    tables.AddWithPulse({
        // series 1  series 2               series 3           target      operands      warning, or {code's, CSV's}
        {"STC(40)",  "STC(040)",            "STC(040)",  kCarry,     Carry(SET, kStcWarning)},
        {"CLC(41)",  "CLC(041)",            "CLC(041)",  kCarry,     Carry(RST, kClcWarning)},
        // BCD
        {"",         "+B(404)",             "+B(404)",   Frame{BADD,       {W1, W2, W3}}},
        {"",         "-B(414)",             "-B(414)",   Frame{BSUB,       {W1, W2, W3}}},
        {"",         "+BL(405)",            "+BL(405)",  Frame{DBADD,      {D1, D2, D3}}},
        {"",         "-BL(415)",            "-BL(415)",  Frame{DBSUB,      {D1, D2, D3}}},
        {"ADD(30)",  "ADD(030) +BC(406)",   "+BC(406)",  Frame{BADD,       {W1, W2, W3}, kAddWarning}},
        {"SUB(31)",  "SUB(031) -BC(416)",   "-BC(416)",  Frame{BSUB,       {W1, W2, W3}, kSubWarning}},
        {"ADDL(54)", "ADDL(054) +BCL(407)", "+BCL(407)", Frame{DBADD,      {D1, D2, D3}, kAddlWarning}},
        {"SUBL(55)", "SUBL(055) -BCL(417)", "-BCL(417)", Frame{DBSUB,      {D1, D2, D3}, kSublWarning}},
        {"MUL(32)",  "MUL(032) *B(424)",    "*B(424)",   Frame{BMUL,       {W1, W2, D3}}},
        {"MULL(56)", "MULL(056) *BL(425)",  "*BL(425)",  Frame{DBMUL,      {D1, D2, Q3}}},
        {"DIV(33)",  "DIV(033) /B(434)",    "/B(434)",   Division({BDIV,   {W1, W2, D3}, kDivWarning}, IntoDm)},
        {"DIVL(57)", "DIVL(057) /BL(435)",  "/BL(435)",  Division({DBDIV,  {D1, D2, QR3}, kDivlWarning}, IntoWords)},
        {"INC(38)",  "INC(038)",            "++B(594)",  Frame{BADD_TO,    {K1, W1}}},
        {"DEC(39)",  "DEC(039)",            "--B(596)",  Frame{BSUB_FROM,  {K1, W1}}},
        {"",         "",                    "++BL(595)", Frame{DBADD_TO,   {DK1, D1}}},
        {"",         "",                    "--BL(597)", Frame{DBSUB_FROM, {DK1, D1}}},
        // Unsigned binary
        {"ADB(50)",  "ADB(050) +C(402)",    "+C(402)",   Staged(DADD, W3, kAdbWarning)},
        {"SBB(51)",  "SBB(051) -C(412)",    "-C(412)",   Staged(DSUB, W3, kSbbWarning)},
        {"MLB(52)",  "MLB(052) *U(422)",    "*U(422)",   Staged(DMUL, D3, kMlbWarning)},
        {"DVB(53)",  "DVB(053) /U(432)",    "/U(432)",   ConvertDVB},
        // Signed binary
        {"",         "+(400)",              "+(400)",    Frame{ADD,        {W1, W2, W3}}},
        {"",         "-(410)",              "-(410)",    Frame{SUB,        {W1, W2, W3}}},
        {"",         "+L(401)",             "+L(401)",   Frame{DADD,       {D1, D2, D3}}},
        {"",         "-L(411)",             "-L(411)",   Frame{DSUB,       {D1, D2, D3}}},
        {"",         "ADBL +CL(403)",       "+CL(403)",  Frame{DADD,       {D1, D2, D3}, {kAdblWarning, kAdbWarning}}},
        {"",         "SBBL -CL(413)",       "-CL(413)",  Frame{DSUB,       {D1, D2, D3}, {kSbblWarning, kSbbWarning}}},
        {"",         "MBS *(420)",          "*(420)",    Frame{MUL,        {W1, W2, D3}}},
        {"",         "MBSL *L(421)",        "*L(421)",   Frame{DMUL,       {D1, D2, Q3}}},
        {"",         "DBS /(430)",          "/(430)",    Division({DIV,    {W1, W2, D3}, {kDbsWarning, kDivWarning}}, IntoMemory)},
        {"",         "DBSL /L(431)",        "/L(431)",   Division({DDIV,   {D1, D2, QR3}, {kDbslWarning, kDivlWarning}}, IntoMemory)},
        {"",         "",                    "++(590)",   Frame{INC,        {W1}}},
        {"",         "",                    "--(592)",   Frame{DEC,        {W1}}},
        {"",         "",                    "++L(591)",  Frame{DINC,       {D1}}},
        {"",         "",                    "--L(593)",  Frame{DDEC,       {D1}}},
        {"",         "NEG(160)",            "NEG(160)",  ConvertNEG},
        {"",         "NEGL(161)",           "NEGL(161)", ConvertNEGL},
        {"",         "",                    "LMT(680)",  Limit(LIMIT)},
        {"",         "",                    "BAND(681)", Limit(BAND)},
        {"",         "",                    "ZONE(682)", Limit(ZONE)},
    });
    // clang-format on
}

}  // namespace zelvor
