// What must hold for every row of the three tables, whatever its operands.
#include <gmock/gmock.h>

#include "converters/instructions/instruction_set.h"
#include "tests/converters/line_converter.h"
#include "tests/support/code_decoder.h"
#include "tests/support/row_parser.h"

namespace zelvor::test {
namespace {

using Forms = std::vector<std::string_view>;

struct Sweep {
    std::string_view model;
    std::size_t rows;
    Forms common;           // tried in every combination: direct, channel, constant, indirect, an input and an output
    Forms rare;             // tried in each position, among common operands of one kind
    Forms never_converted;  // although their rows have a converter
};

const Forms kCommonOfCSeries = {"DM0300", "1", "#0002", "*DM0010", "0.05", "1.05"};
const Forms kRareOfCSeries = {"HR10",  "LR10", "AR10",   "253",   "TIM005", "CNT005",
                              "EM100", "*EM5", "&40000", "#FFFF", "."};

const Sweep kSweeps[] = {
    {kSeries1, 236, kCommonOfCSeries, kRareOfCSeries, {"STEP(08)", "APR(69)", "@APR(69)", "FUN69", "@FUN69"}},
    {kSeries2, 341, kCommonOfCSeries, kRareOfCSeries, {"APR", "@APR"}},
    {kSeries3,
     944,
     {"D300", "1", "#0002", "*D10", "0.05", "1.05"},
     {"W10",    "H10",   "A10",   "A262",   "1005", "T5",        "C5",   "E100",      "@D5",    "*E5",
      "D20000", "D5.15", "CF006", "&70000", "-5",   "#FFFFFFFF", "+0.1", "-1.25E-20", "E0_100", "."},
     {"CNTR(012)", "CNTRX(548)", "TCMP(085)", "@TCMP(085)", "!SETB(532)", "!@SETB(532)", "!RSTB(533)", "!@RSTB(533)",
      "!OUTB(534)"}},
};

std::vector<std::string> OperandLists(const Sweep& sweep) {
    std::vector<std::string> lists;
    for (std::string_view a : sweep.common) {
        for (std::string_view b : sweep.common) {
            for (std::string_view c : sweep.common) lists.push_back(fmt::format(" {} {} {} {}", a, b, c, a));
            lists.push_back(fmt::format(" {} {} LD", a, b));
        }
    }
    for (std::string_view common : std::span(sweep.common).first(3)) {
        for (std::string_view rare : sweep.rare) {
            lists.push_back(fmt::format(" {1} {0} {0} {0}", common, rare));
            lists.push_back(fmt::format(" {0} {1} {0} {0}", common, rare));
            lists.push_back(fmt::format(" {0} {0} {1} {0}", common, rare));
        }
    }
    return lists;
}

// What is wrong with the conversion, or nothing.
std::string FaultOf(const Conversion& conversion) {
    const auto code = DecodeCode(conversion.own.code.Bytes());
    const auto rows = ParseRows(conversion.own.rows.Bytes());
    if (!code || !rows) return "an output is malformed";
    const Listing& items = code->instructions;
    if (CountSteps(items) != conversion.own.code.Steps()) return "the steps are not those of " + ToText(items);
    const bool has_placeholder = CountPlaceholders(items, "M5000") || CountPlaceholders(rows->instructions, "M5000");
    if (IsError(conversion.result)) return has_placeholder ? "" : "an error without a placeholder";
    if (has_placeholder) return "a placeholder without an error";
    if (Meaning(items) == Meaning(rows->instructions)) return "";
    return fmt::format("the code is {}, the rows are {}", ToText(items), ToText(rows->instructions));
}

// Whether the mnemonic converts with any of the lists. Only its first fault is reported.
bool SweepRow(LineConverter& converter, const std::string& mnemonic, std::span<const std::string> operand_lists) {
    bool converts = false;
    for (const std::string& operands : operand_lists) {
        const Conversion& conversion = converter.Convert(mnemonic + operands);
        converts |= !IsError(conversion.result);
        const std::string fault = FaultOf(conversion);
        if (fault.empty()) continue;
        ADD_FAILURE() << mnemonic << operands << " on " << converter.global.TargetCpu().name << ": " << fault;
        break;
    }
    return converts;
}

TEST(Sweep, BothOutputsOfEveryRowAgree) {
    for (const Sweep& sweep : kSweeps) {
        SCOPED_TRACE(sweep.model);
        LineConverter standard(sweep.model);
        LineConverter smallest(sweep.model, "JA1S");
        const auto& rows = AllInstructions().TableOf(standard.global.GetSourceSeries()).Rows();
        EXPECT_EQ(rows.size(), sweep.rows);

        const std::vector<std::string> all_lists = OperandLists(sweep);
        Forms never_converted;
        for (const auto& [mnemonic, entry] : rows) {
            const auto lists = std::span(all_lists).first(entry.entry_code ? sweep.common.size() : all_lists.size());
            SweepRow(smallest, mnemonic, lists);
            if (!SweepRow(standard, mnemonic, lists) && !entry.entry_code) never_converted.push_back(mnemonic);
        }
        EXPECT_THAT(never_converted, testing::UnorderedElementsAreArray(sweep.never_converted));
    }
}

// The sweep is only as strict as its two readers.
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
