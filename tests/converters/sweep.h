// The operands and settings with which every row of the three tables is tried: by the sweep test, which checks that
// both outputs agree, and by the snapshot tool, which keeps the outputs.
#pragma once

#include <fmt/format.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/instruction_table.h"
#include "tests/converters/line_converter.h"

namespace zelvor::test {

using Forms = std::vector<std::string_view>;

struct Sweep {
    std::string_view model;
    std::size_t rows;
    Forms common;           // tried in every combination: direct, channel, constant, indirect, an input and an output
    Forms rare;             // tried in each position, among common operands of one kind
    Forms marked;           // whole operand lists with the marks of the passes
    Forms never_converted;  // although their rows have a converter
};

inline const Forms kCommonOfCSeries = {"DM0300", "1", "#0002", "*DM0010", "0.05", "1.05"};
inline const Forms kRareOfCSeries = {"HR10",  "LR10", "AR10",   "253",   "TIM005",  "CNT005",
                                     "EM100", "*EM5", "&40000", "#FFFF", "TIM4095", "."};
inline const Forms kMarkedOfCSeries = {"0.05 SET HR1.00",
                                       "0.05 SET AR1.00",
                                       "AR1.00 CNT 5 #0010",
                                       "0.05 CNT 5 *DM0010",
                                       "0.05 HOLD KEEP(11)",
                                       "5 *DM0010 . . . HELD",
                                       "HR1.00 . . . . HELD",
                                       "5 #0010 . . . UNHELD",
                                       "5 FEND",
                                       "ERR"};

inline const Sweep kSweeps[] = {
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

// The operand lists of a series, each beginning with a blank. The marked lists come first: the rows that the tables
// refuse get only those and the combinations of two common forms.
class OperandLists {
public:
    explicit OperandLists(const Sweep& sweep) : refused_(sweep.marked.size() + sweep.common.size()) {
        for (std::string_view marked : sweep.marked) all_.push_back(fmt::format(" {}", marked));
        for (std::string_view a : sweep.common) {
            for (std::string_view b : sweep.common) {
                for (std::string_view c : sweep.common) all_.push_back(fmt::format(" {} {} {} {}", a, b, c, a));
                all_.push_back(fmt::format(" {} {} LD", a, b));
            }
        }
        for (std::string_view common : std::span(sweep.common).first(3)) {
            for (std::string_view rare : sweep.rare) {
                all_.push_back(fmt::format(" {1} {0} {0} {0}", common, rare));
                all_.push_back(fmt::format(" {0} {1} {0} {0}", common, rare));
                all_.push_back(fmt::format(" {0} {0} {1} {0}", common, rare));
            }
        }
    }

    // The lists that a row is tried with on a converter. Where nothing replaces a line, only contacts can differ, so
    // the error mode that leaves nothing tries the lists of refused rows only.
    [[nodiscard]] std::span<const std::string> For(const InstructionTableEntry& row,
                                                   const LineConverter& converter) const {
        const bool refused = row.entry_code != kConverted || converter.global.Params.error_mode == ErrorMode::Blank;
        return std::span(all_).first(refused ? refused_ : all_.size());
    }

private:
    std::vector<std::string> all_;
    std::size_t refused_;
};

// The three settings: the usual target, the smallest one, and the error mode that leaves nothing.
struct SweepSettings {
    explicit SweepSettings(std::string_view model) : standard(model), smallest(model, "JA1S"), blank(model) {
        blank.global.Params.error_mode = ErrorMode::Blank;
    }

    LineConverter standard;
    LineConverter smallest;
    LineConverter blank;
};

}  // namespace zelvor::test
