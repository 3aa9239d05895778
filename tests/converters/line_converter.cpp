/*
 * Splits a source line into instruction strings, hands them to the engine, and renders the code
 * bytes and the rows that come back as text to compare with the expected listing. Convert does the
 * conversion; Converts and Differs check its two halves, the pending one first, and Refuses builds
 * the placeholder text and passes it on to Differs. The engine works on the public global, so what
 * a test sets there, or an earlier line leaves there, acts on later lines.
 */
#include "tests/converters/line_converter.h"

#include <fmt/format.h>

#include "converters/instructions/instruction_set.h"
#include "platform/cp932.h"
#include "tests/support/code_decoder.h"
#include "tests/support/controllers.h"
#include "tests/support/hex.h"
#include "tests/support/row_parser.h"

namespace zelvor::test {
namespace {

const Listing kMalformed = {{"(malformed)"}};

// Two spaces in a row give an empty word between them, while a space at the end gives none. The
// words are views, so the text must outlive them.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
        end = std::min(text.find(' ', start), text.size());
        words.push_back(text.substr(start, end - start));
    }
    return words;
}

// The listing with its operands respelled. Names and placeholder texts stay.
std::string Expected(std::string_view listing, std::string (*respell)(std::string)) {
    // In "BIN D5 Z0 / CML D0Z0 D0Z0" the words BIN and CML stay, and the rest is respelled. A
    // separator also passes through respell, which must return it unchanged.
    std::vector<std::string> words;
    bool is_name = true;
    bool in_text = false;
    for (std::string_view word : Words(listing)) {
        in_text |= word.starts_with('"');
        words.push_back(is_name || in_text ? std::string(word) : respell(std::string(word)));
        // Cleared only after the word is stored, so that the closing word of a quoted text is kept
        // as written too.
        in_text &= !word.ends_with('"');
        is_name = word == "/" || word == "|";
    }
    return fmt::format("{}", fmt::join(words, " "));
}

// The "|" appears only if the pending half holds something, so a plain line is listed without it.
std::string TextOf(const Conversion& conversion, Listing (*read)(const Output&)) {
    const std::string pending = ToText(read(conversion.pending));
    return cp932::ToUtf8((pending.empty() ? "" : pending + " | ") + ToText(read(conversion.own)));
}

std::string WarningsOf(const Conversion& conversion) {
    std::vector<std::string> texts;
    for (const auto& [number, text] : conversion.warnings) {
        texts.push_back(text.empty() ? std::to_string(number) : fmt::format("{} {}", number, cp932::ToUtf8(text)));
    }
    return fmt::format("{}", fmt::join(texts, " / "));
}

std::string Bytes(const Conversion& conversion) {
    return ToHex(std::string(conversion.pending.code.Bytes()).append(conversion.own.code.Bytes()));
}

}  // namespace

Listing CodeOf(const Output& output) {
    const auto decoded = DecodeCode(output.code.Bytes());
    return decoded ? decoded->instructions : kMalformed;
}

Listing RowsOf(const Output& output) {
    const auto parsed = ParseRows(output.rows.Bytes());
    return parsed ? parsed->instructions : kMalformed;
}

LineConverter::LineConverter(std::string_view source_model, std::string_view target_cpu)
    : global(Controllers(source_model, target_cpu)), engine_(global, texts_, AllInstructions()) {
    // This replaces the whole of Params, so it has to come before the two units are placed.
    global.Params = global.DefaultParams();
    global.Params.io.unit_codes[0][0] = UnitCode(UnitClass::Input, UnitSize::Points16);
    global.Params.io.unit_codes[0][1] = UnitCode(UnitClass::Output, UnitSize::Points16);
    engine_.Init();
}

void LineConverter::PlaceUnit(int slot, uint8_t unit_code) {
    global.Params.io.unit_codes[0].at(slot) = unit_code;
    engine_.Init();
}

// A space is never the second byte of a CP932 character, so the converted text can be split at
// spaces. A "." holds a position open: "OUTNOT 10.00 . LD" puts LD in element 3 and leaves element
// 2 empty.
const Conversion& LineConverter::Convert(std::string_view line) {
    const std::string text = cp932::FromUtf8(line);
    InstructionStrings strings;
    std::size_t element = 0;
    for (std::string_view word : Words(text)) {
        strings.at(element++) = word == "."          ? ""
                                : word == "numbered" ? mark::kNumberedJump
                                : word == "nested"   ? mark::kNestedInterlock
                                                     : word;
    }
    return engine_.Dispatch(strings);
}

void LineConverter::Converts(std::initializer_list<Case> cases) {
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.line);
        const Conversion& conversion = Convert(expected.line);
        EXPECT_EQ(TextOf(conversion, CodeOf), Expected(expected.listing, PlainSpelling));
        EXPECT_EQ(TextOf(conversion, RowsOf), Expected(expected.listing, WithoutWidth));
        EXPECT_EQ(conversion.pending.code.Steps() + conversion.own.code.Steps(), expected.steps);
        EXPECT_EQ(conversion.result, expected.result);
        EXPECT_EQ(WarningsOf(conversion), expected.warnings);
        // Empty bytes mean that the case does not check them, whereas empty warnings require that
        // there are none.
        if (expected.bytes.empty()) continue;
        EXPECT_EQ(Bytes(conversion), expected.bytes);
    }
}

void LineConverter::Refuses(std::initializer_list<Refusal> refusals) {
    for (const auto& [line, error] : refusals) {
        std::vector<std::string_view> shown = Words(line);
        // The placeholder shows four words at most: "MID$(654) D0 &1 &2 W1" appears without its
        // W1. The minimum keeps resize from padding a shorter line with empty words.
        shown.resize(std::min<std::size_t>(shown.size(), 4));
        const std::string pstop = fmt::format("PSTOP \"{:.32}\"", fmt::format("{}", fmt::join(shown, " ")));
        const std::string placeholder = global.IsSmallCpu() ? "OUT M5000" : pstop;
        Differs({{line, placeholder, placeholder, error}});
    }
}

// Both texts are compared as given, without respelling. Steps are not compared, and any warning
// fails the case.
void LineConverter::Differs(std::initializer_list<Difference> differences) {
    for (const Difference& expected : differences) {
        SCOPED_TRACE(expected.line);
        const Conversion& conversion = Convert(expected.line);
        EXPECT_EQ(TextOf(conversion, CodeOf), expected.code);
        EXPECT_EQ(TextOf(conversion, RowsOf), expected.rows);
        EXPECT_EQ(conversion.result, expected.result);
        EXPECT_EQ(WarningsOf(conversion), "");
    }
}

}  // namespace zelvor::test
