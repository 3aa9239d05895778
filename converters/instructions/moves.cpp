// Moves, and conversions between number formats.
//
//     @MOV(21) #0010 DM0100  ->  MOVP H10 D100
#include "converters/instructions/frame.h"
#include "converters/instructions/table_builder.h"

namespace zelvor {
namespace {

// The clock data must be words.
constexpr Checks kDateChecks{{1}, {kDateError, kOperandError}};

// The control word 0xDNS moves N + 1 digits from digit S of the source to digit D of the destination. Only bit devices
// can be addressed by digits:  MOVD W5 #0210 W6  ->  MOV K2M80 K2M104
Result ConvertMOVD(Writer& w) {
    const SourceInstruction& source = w.source();
    const Operand& control = source[2];
    const bool is_constant = control.Is(Area::Hexadecimal) || (control.Is(Area::Decimal) && w.global().IsCsCj());
    if (!is_constant || !control.fits_word || !IsChannelOperand(w, 1) || !IsChannelOperand(w, 3)) {
        return w.refuse(kMovdError);
    }
    const auto field = [&](int digit) { return *control.number >> digit * kBitsPerDigit & 0xF; };
    const int from = field(0);
    const int count = field(1) + 1;
    const int to = field(2);
    if (std::max(from, to) + count > kDigitsPerWord) return w.refuse(kMovdError);
    w.instruction(count == kDigitsPerWord ? op::MOV : op::MOV_LONG,
                  {w.resolver().Digits(source[1], from, count), w.resolver().Digits(source[3], to, count)});
    return w.finish();
}

}  // namespace

void AddMoves(TableBuilder& tables) {
    using namespace op;
    // clang-format off
    tables.AddWithPulse({
        // series 1  series 2     series 3                target  operands
        {"MOV(21)",  "MOV(021)",  "MOV(021)",       Frame{MOV,    {W1, W2}}},
        {"",         "",          "MOVL(498)",      Frame{DMOV,   {D1, D2}}},
        {"MVN(22)",  "MVN(022)",  "MVN(022)",       Frame{CML,    {W1, W2}}},
        {"",         "",          "MVNL(499)",      Frame{DCML,   {D1, D2}}},
        {"XCHG(73)", "XCHG(073)", "XCHG(073)",      Frame{XCH,    {W1, W2}}},
        {"",         "",          "XCGL(562)",      Frame{DXCH,   {D1, D2}}},
        {"MOVD(83)", "MOVD(083)", "MOVD(083)",      kWritesNoFlags, ConvertMOVD},
        {"BIN(23)",  "BIN(023)",  "BIN(023)",       Frame{BIN,    {W1, W2}}},
        {"BINL(58)", "BINL(058)", "BINL(058)",      Frame{DBIN,   {D1, D2}}},
        {"BCD(24)",  "BCD(024)",  "BCD(024)",       Frame{BCD,    {W1, W2}}},
        {"BCDL(59)", "BCDL(059)", "BCDL(059)",      Frame{DBCD,   {D1, D2}}},
        {"",         "",          "SIGN(600)",      Frame{DBL,    {W1, D2}}},
        {"",         "",          "GRAY_BIN(478)",  Frame{GBIN,   {W1, W2}}},
        {"",         "",          "GRAY_BINL(479)", Frame{DGBIN,  {D1, D2}}},
        {"",         "",          "BIN_GRAY(480)",  Frame{GRY,    {W1, W2}}},
        {"",         "",          "BIN_GRAYL(481)", Frame{DGRY,   {D1, D2}}},
        {"",         "",          "DATE(735)",      Frame{DATEWR, {W1}, kDateLayoutWarning, kDateChecks}},
    });
    // clang-format on
}

}  // namespace zelvor
