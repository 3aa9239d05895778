// What must hold for every row of the three tables, whatever its operands.
#include "tests/converters/sweep.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "converters/instructions/instruction_set.h"
#include "tests/support/code_decoder.h"
#include "tests/support/row_parser.h"

namespace zelvor::test {
namespace {

// What is wrong with one of the two outputs, or nothing. Both must hold the same instructions, whatever the result.
std::string FaultOf(const Output& output, int& placeholders) {
    const auto code = DecodeCode(output.code.Bytes());
    const auto rows = ParseRows(output.rows.Bytes());
    if (!code || !rows) return "an output is malformed";
    const Listing& items = code->instructions;
    if (CountSteps(items) != output.code.Steps()) return "the steps are not those of " + ToText(items);
    placeholders += CountPlaceholders(items, "M5000");
    if (Meaning(items) == Meaning(rows->instructions)) return "";
    return fmt::format("the code is {}, the rows are {}", ToText(items), ToText(rows->instructions));
}

// What is wrong with the conversion, or nothing. Where an error leaves nothing, there is no placeholder to see.
std::string FaultOf(const Conversion& conversion, ErrorMode mode) {
    int placeholders = 0;
    for (const Output* output : {&conversion.pending, &conversion.own}) {
        if (std::string fault = FaultOf(*output, placeholders); !fault.empty()) return fault;
    }
    if (mode == ErrorMode::Blank || IsError(conversion.result) == (placeholders > 0)) return "";
    return IsError(conversion.result) ? "an error without a placeholder" : "a placeholder without an error";
}

// Whether the mnemonic converts with any of the lists. Only its first fault is reported.
bool SweepRow(LineConverter& converter, const std::string& mnemonic, std::span<const std::string> operand_lists) {
    bool converts = false;
    for (const std::string& operands : operand_lists) {
        const Conversion& conversion = converter.Convert(mnemonic + operands);
        converts |= !IsError(conversion.result);
        const std::string fault = FaultOf(conversion, converter.global.Params.error_mode);
        if (fault.empty()) continue;
        ADD_FAILURE() << mnemonic << operands << " on " << converter.global.TargetCpu().name << ": " << fault;
        break;
    }
    return converts;
}

TEST(Sweep, BothOutputsOfEveryRowAgree) {
    for (const Sweep& sweep : kSweeps) {
        SCOPED_TRACE(sweep.model);
        SweepSettings settings(sweep.model);
        const auto& rows = AllInstructions().TableOf(settings.standard.global.GetSourceSeries()).Rows();
        EXPECT_EQ(rows.size(), sweep.rows);

        const OperandLists lists(sweep);
        Forms never_converted;
        for (const auto& [mnemonic, entry] : rows) {
            SweepRow(settings.smallest, mnemonic, lists.For(entry, settings.smallest));
            SweepRow(settings.blank, mnemonic, lists.For(entry, settings.blank));
            if (!SweepRow(settings.standard, mnemonic, lists.For(entry, settings.standard)) && !entry.entry_code) {
                never_converted.push_back(mnemonic);
            }
        }
        EXPECT_THAT(never_converted, testing::UnorderedElementsAreArray(sweep.never_converted));
    }
}

// The sweep is only as strict as its two readers.
// What the passes know of a line comes from the row that converts it. A spelling that its series has no row for is
// known as the series that spells it knows it, and otherwise by its form.
TEST(Tables, GiveTheFactsOfTheRowThatConvertsALine) {
    struct Case {
        std::string_view mnemonic;
        Series series;
        bool has_row;
        Role role;
        Flow flow = Flow::None;
        Label label = Label::None;
    };
    const Case cases[] = {
        {"JMP(04)", Series::C, true, Role::FramedOutput, Flow::Jump},
        {"JMP(004)", Series::C, false, Role::FramedOutput, Flow::Jump},
        {"JMP0(515)", Series::CsCj, true, Role::FramedOutput, Flow::NumberedJump},
        {"SBN(92)", Series::C, true, Role::Unconditional, Flow::Subroutine, Label::Held},
        {"SBN(92)", Series::C200HS, true, Role::Unconditional, Flow::Subroutine, Label::Held},
        {"SBN(092)", Series::C200HS, true, Role::Unconditional, Flow::Subroutine, Label::Plain},
        {"SBN(92)", Series::CsCj, false, Role::Unconditional, Flow::Subroutine, Label::Held},
        {"IL(2)", Series::C200HS, true, Role::Output, Flow::Interlock},
        {"IL(2)", Series::CsCj, false, Role::Output},
        {"@SET", Series::CsCj, true, Role::FramedOutput},
        {"!SET", Series::CsCj, true, Role::Output},
        {"@LDNOT", Series::C, false, Role::Load},
        {"LD>=S(327)", Series::C, false, Role::CompareLoad},
        {"TTIM(087)", Series::C200HS, true, Role::Output},
        {"TTIM(087)", Series::CsCj, true, Role::TwoInputs},
    };
    for (const auto& [mnemonic, series, has_row, role, flow, label] : cases) {
        const LineKind kind = AllInstructions().KindOf(mnemonic, series);
        EXPECT_EQ(kind.row != nullptr, has_row) << mnemonic;
        EXPECT_EQ(kind.facts.role, role) << mnemonic;
        EXPECT_EQ(kind.facts.flow, flow) << mnemonic;
        EXPECT_EQ(kind.facts.label, label) << mnemonic;
    }
}

TEST(Sweep, TheReadersRefuseWhatIsMalformed) {
    using namespace std::literals;
    EXPECT_EQ(DecodeCode("\x05\x82\x01x\x05\x03\x20\x03\x04\x90\x01\x04").value().texts, std::vector{"x"s});
    for (std::string_view code : {"\x03\x1A\x04"sv, "\x03\x1A"sv, "\x03\x7F\x03"sv, "\x03\x20\x03"sv,
                                  "\x04\x90\x01\x04"sv, "\x03\x20\x03\x05\x90\x01\x00\x05"sv}) {
        EXPECT_FALSE(DecodeCode(code)) << testing::PrintToString(code);
    }

    const auto parse = [](std::string rows) {
        std::ranges::replace(rows, '\'', '"');
        std::ranges::replace(rows, ',', '\t');
        return ParseRows(rows);
    };
    EXPECT_EQ(parse("'','*a''','','','','','',\r\n'','','','','','','*b'\r\n").value().texts,
              (std::vector{"a\""s, "b"s}));
    for (const char* rows : {"'','','MPS','','',''\r\n", "'','','MPS','','','',''\n", "'','','','D0','','',''\r\n",
                             "'1','','MPS','','','',''\r\n", "'','','PSTOP','a'b','','',''\r\n"}) {
        EXPECT_FALSE(parse(rows)) << rows;
    }
}

}  // namespace
}  // namespace zelvor::test
