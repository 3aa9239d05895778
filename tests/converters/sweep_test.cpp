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
    Forms marked;           // whole operand lists with the marks of the passes
    Forms never_converted;  // although their rows have a converter
};

const Forms kCommonOfCSeries = {"DM0300", "1", "#0002", "*DM0010", "0.05", "1.05"};
const Forms kRareOfCSeries = {"HR10",  "LR10", "AR10",   "253",   "TIM005",  "CNT005",
                              "EM100", "*EM5", "&40000", "#FFFF", "TIM4095", "."};
const Forms kMarkedOfCSeries = {"0.05 SET HR1.00",
                                "0.05 SET AR1.00",
                                "AR1.00 CNT 5 #0010",
                                "0.05 CNT 5 *DM0010",
                                "0.05 HOLD KEEP(11)",
                                "5 *DM0010 . . . HELD",
                                "HR1.00 . . . . HELD",
                                "5 #0010 . . . UNHELD",
                                "5 FEND",
                                "ERR"};

const Sweep kSweeps[] = {
    {kSeries1,
     236,
     kCommonOfCSeries,
     kRareOfCSeries,
     kMarkedOfCSeries,
     {"STEP(08)", "APR(69)", "@APR(69)", "FUN69", "@FUN69"}},
    {kSeries2, 341, kCommonOfCSeries, kRareOfCSeries, kMarkedOfCSeries, {"APR", "@APR"}},
    {kSeries3,
     944,
     {"D300", "1", "#0002", "*D10", "0.05", "1.05"},
     {"W10",    "H10",   "A10",   "A262",   "1005", "T5",        "C5",   "E100",      "@D5",    "*E5", "W600",
      "D20000", "D5.15", "CF006", "&70000", "-5",   "#FFFFFFFF", "+0.1", "-1.25E-20", "E0_100", "L10", "."},
     {"0.05 SET H1.00", "E0_1.00 SET H1.00", "0.05 !SET 0.05", "E0_1.00 CNT 5 &10", "0.05 CNTX(546) 5000 &10",
      "0.05 TTIM(087) 5 D0", "D0 &1 TTIMX(555) 5 *D10", "D0 D1 SET A1.00", "D0 E0_1 CNT 5 &10", "D0 &1 HOLD CNT",
      "5 W1 . . . HELD", "1.05 . . . . HELD", "5 *D10 . . . UNHELD", "5 FEND", "ERR"},
     {"CNTR(012)", "CNTRX(548)", "TCMP(085)", "@TCMP(085)", "!SETB(532)", "!@SETB(532)", "!RSTB(533)", "!@RSTB(533)",
      "!OUTB(534)"}},
};

// The marked lists first: the rows that the tables refuse get only those and the combinations of two common forms.
std::vector<std::string> OperandLists(const Sweep& sweep) {
    std::vector<std::string> lists;
    for (std::string_view marked : sweep.marked) lists.push_back(fmt::format(" {}", marked));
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
        LineConverter standard(sweep.model);
        LineConverter smallest(sweep.model, "JA1S");
        LineConverter blank(sweep.model);
        blank.global.Params.error_mode = ErrorMode::Blank;
        const auto& rows = AllInstructions().TableOf(standard.global.GetSourceSeries()).Rows();
        EXPECT_EQ(rows.size(), sweep.rows);

        const std::vector<std::string> all_lists = OperandLists(sweep);
        const auto refused_lists = std::span(all_lists).first(sweep.marked.size() + sweep.common.size());
        Forms never_converted;
        for (const auto& [mnemonic, entry] : rows) {
            const auto lists = entry.entry_code ? refused_lists : std::span(all_lists);
            SweepRow(smallest, mnemonic, lists);
            SweepRow(blank, mnemonic, refused_lists);  // where nothing replaces a line, only contacts can differ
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
