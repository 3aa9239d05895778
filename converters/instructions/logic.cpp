// Word logic, shifts and rotations. The warnings in the rows ask to check the carry flag.
//
//     ANDW(34) DM0 #00FF DM1  ->  WAND D0 HFF D1        ASL(25) DM0  ->  SFL D0 K1
#include "converters/instructions/frame.h"
#include "converters/instructions/table_builder.h"

namespace zelvor {
namespace {

// The target shifts 32 bits only as a block of bit devices:  ASLL W10  ->  BSFL M160 K32
Sequence DoubleShift(const TargetInstruction& instruction, Results warning, Result word_area_error) {
    return [=](Writer& w) {
        constexpr int kBits = 2 * kBitsPerWord;
        if (w.source()[1].IsWordArea()) return w.refuse(word_area_error);
        MaybeOperand bits =
            w.resolver().IsRun(w.source()[1], 2) ? w.resolver().BitOfWord(w.source()[1], 0) : std::nullopt;
        if (bits) bits->extent = bits->used = kBits;
        w.instruction(instruction, {w.resolver().WithinLimit(bits), K(kBits)});
        return w.finish(warning.For(w));
    };
}

}  // namespace

void AddLogic(TableBuilder& tables) {
    using namespace op;
    // clang-format off
    tables.AddWithPulse({
        // series 1  series 2     series 3           target operands warning, or {code's, CSV's}
        {"ANDW(34)", "ANDW(034)", "ANDW(034)", Frame{WAND, {W1, W2, W3}}},
        {"ORW(35)",  "ORW(035)",  "ORW(035)",  Frame{WOR,  {W1, W2, W3}}},
        {"XORW(36)", "XORW(036)", "XORW(036)", Frame{WXOR, {W1, W2, W3}}},
        {"XNRW(37)", "XNRW(037)", "XNRW(037)", Frame{WXNR, {W1, W2, W3}}},
        {"COM(29)",  "COM(029)",  "COM(029)",  Frame{CML,  {W1, W1}}},
        {"",         "",          "ANDL(610)", Frame{DAND, {D1, D2, D3}}},
        {"",         "",          "ORWL(611)", Frame{DOR,  {D1, D2, D3}}},
        {"",         "",          "XORL(612)", Frame{DXOR, {D1, D2, D3}}},
        {"",         "",          "XNRL(613)", Frame{DXNR, {D1, D2, D3}}},
        {"",         "",          "COML(614)", Frame{DCML.Taking({2, 3}), {D1, D1}}},
        {"ASL(25)",  "ASL(025)",  "ASL(025)",  Frame{SFL,  {W1, K1}, kAslWarning}},
        {"ASR(26)",  "ASR(026)",  "ASR(026)",  Frame{SFR,  {W1, K1}, kAsrWarning}},
        {"",         "",          "ASLL(570)", DoubleShift(BSFL, {kAslWarning, kAsllWarning}, kAsllError)},
        {"",         "",          "ASRL(571)", DoubleShift(BSFR, {kAsrWarning, kAsrlWarning}, kAsrlError)},
        {"ROL(27)",  "ROL(027)",  "ROL(027)",  Frame{RCL,  {W1, K1}, kRolWarning}},
        {"ROR(28)",  "ROR(028)",  "ROR(028)",  Frame{RCR,  {W1, K1}, kRorWarning}},
        {"",         "",          "ROLL(572)", Frame{DRCL, {D1, K1}, kRollWarning}},
        {"",         "",          "RORL(573)", Frame{DRCR, {D1, K1}, kRorlWarning}},
        {"",         "",          "RLNC(574)", Frame{ROL,  {W1, K1}, kRlncWarning}},
        {"",         "",          "RLNL(576)", Frame{DROL, {D1, K1}, kRlnlWarning}},
        {"",         "",          "RRNC(575)", Frame{ROR,  {W1, K1}, kRrncWarning}},
        {"",         "",          "RRNL(577)", Frame{DROR, {D1, K1}, kRrnlWarning}},
    });
    // clang-format on
}

}  // namespace zelvor
