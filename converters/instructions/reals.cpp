// The real numbers of CS/CJ. The target keeps a real in word devices only. Every constant of these instructions is
// a real, and "#" gives its bits:
//
//     +F(454) D0 +1.5 D2  ->  E+ D0 E1.5 D2        MOVF(469) #3F800000 D0  ->  EMOV E1 D0
#include "converters/instructions/frame.h"
#include "converters/instructions/table_builder.h"

namespace zelvor {
namespace {

// A function of one real; `small_cpu_error` for one that the small CPUs lack.
Frame Function(const TargetInstruction& instruction, Result small_cpu_error = kConverted) {
    return {instruction, {E1, E2}, {}, {{1, 2}, kRealError, small_cpu_error}};
}

// Its warning asks to check the carry flag.
Frame Operation(const TargetInstruction& instruction, Result warning) {
    return {instruction, {E1, E2, E3}, warning, {{1, 2, 3}, kRealError}};
}

}  // namespace

void AddReals(TableBuilder& tables) {
    using namespace op;
    // clang-format off
    tables.AddWithPulse({
        // series 3                  target operands         no channel at, or this error
        {"FIX(450)",           Frame{INT,  {E1, EW2},    {}, {{1}, kFixError}}},
        {"FIXL(451)",          Frame{DINT, {E1, E2},     {}, {{1}, kFixError}}},
        {"FLT(452)",           Frame{FLT,  {W1, E2},     {}, {{2}, kFltError}}},
        {"FLTL(453)",          Frame{DFLT, {D1, E2},     {}, {{2}, kFltError}}},
        {"FSTR(448)",          Frame{ESTR, {E1, EW2, EW3}, kFstrControlWarning, {{1, 2, 3}, kRealError}}},
        {"FVAL(449)",          Frame{EVAL, {W1, E2},     {}, {{1, 2}, kRealError}}},
        {"MOVF(469)",          Function(EMOV)},
        {"+F(454)",            Operation(EADD, kRealAddWarning)},
        {"-F(455)",            Operation(ESUB, kRealSubtractWarning)},
        {"*F(456)",            Operation(EMUL, kRealMultiplyWarning)},
        {"/F(457)",            Operation(EDIV, kRealDivideWarning)},
        {"RAD(458)",           Function(RAD)},
        {"DEG(459)",           Function(DEG)},
        {"SIN(460) SINQ(475)", Function(SIN)},
        {"COS(461) COSQ(476)", Function(COS)},
        {"TAN(462) TANQ(477)", Function(TAN)},
        {"ASIN(463)",          Function(ASIN, kAsinOnSmallCpuError)},
        {"ACOS(464)",          Function(ACOS, kAcosOnSmallCpuError)},
        {"ATAN(465)",          Function(ATAN, kAtanOnSmallCpuError)},
        {"SQRT(466)",          Function(SQR)},
        {"EXP(467)",           Function(EXP)},
        {"LOG(468)",           Function(LOG)},
    });
    // clang-format on
}

}  // namespace zelvor
