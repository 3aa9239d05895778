// A source instruction as the converters get it, and what they answer.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zelvor {

// The mnemonic as written, then the operands. The passes put their marks where an instruction has no operand.
using InstructionStrings = std::array<std::string_view, 7>;

namespace mark {

// No further output follows on the same condition, so it need not be kept with MPS and MPP.
inline constexpr std::size_t kNewBlockElement = 3;
inline constexpr std::string_view kNewBlock = "LD";

// The contact that opens a later input of KEEP, CNT and their kin carries that instruction's name and two operands,
// behind its own one operand (a load) or two (a compare or test).
inline constexpr std::size_t kPendingOfLoad = 2;
inline constexpr std::size_t kPendingOfCompare = 3;
inline constexpr std::string_view kPendingKeep = "SET";
inline constexpr std::string_view kPendingImmediateKeep = "!SET";
inline constexpr std::string_view kPendingShift = "SFT";
inline constexpr std::string_view kPendingReversibleCounter = "CNTR";
inline constexpr std::string_view kSecondInput = "ERR1";  // the operand of those two
inline constexpr std::string_view kThirdInput = "ERR2";
// Where the reset input reads what the earlier half writes, the contact holds the earlier input in place of that half,
// and behind it stands the instruction's mnemonic.
inline constexpr std::string_view kPendingHold = "HOLD";
// ... and the instruction itself gets this in an element that no source operand fills,
inline constexpr std::size_t kHeldElement = 6;
inline constexpr std::string_view kHeldInputs = "HELD";
// ... or this, where its inputs could not be held.
inline constexpr std::string_view kUnheldInputs = "UNHELD";

// In element 1 of an IL or a jump for which no number was left.
inline constexpr std::string_view kOutOfNumbers = "ERR";
// In element 2 of a jump or jump end that the pass numbered. No source operand can hold a blank.
inline constexpr std::string_view kNumberedJump = "numbered jump";
// In element 2 of an IL that follows another with no ILC between them.
inline constexpr std::string_view kNestedInterlock = "nested interlock";
// In element 2 of the first SBN.
inline constexpr std::string_view kFirstSubroutine = "FEND";

}  // namespace mark

// Pointers P0 to P99 are the source's jumps, P100 to P199 those that the pass numbers, and the rest subroutines.
inline constexpr int kFirstNumberedJump = 100;
inline constexpr int kFirstSubroutinePointer = 200;

// 0, the number of a warning, or the number of an error; for an error a substitute has been written.
using Result = uint16_t;

inline constexpr Result kConverted = 0;
inline constexpr Result kFirstWarning = 1000;

#define ZELVOR_RESULT(name, number) inline constexpr Result name = number;
#include "engine/results.def"
#undef ZELVOR_RESULT

// Each of them, which the diagnostics know.
inline constexpr Result kNamedResults[] = {
#define ZELVOR_RESULT(name, number) name,
#include "engine/results.def"
#undef ZELVOR_RESULT
};

[[nodiscard]] constexpr bool IsWarning(Result result) { return result >= kFirstWarning; }
[[nodiscard]] constexpr bool IsError(Result result) { return result != kConverted && !IsWarning(result); }

// The errors of contacts that the target has no instruction for. A contact on the error substitute takes their place.
[[nodiscard]] constexpr bool IsUnsupportedContact(Result result) {
    switch (result) {
    case kLdnotError:
    case kAndnotError:
    case kOrnotError:
    case kSymbolCompareError:
    case kSymbolCompareLongError:
    case kTimeCompareError:
    case kDoubleRealCompareError: return true;
    default: return false;
    }
}

}  // namespace zelvor
