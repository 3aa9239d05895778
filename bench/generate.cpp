/*
 * Builds synthetic input for the benchmarks as text in memory. A Generator writes the project's
 * frame, the symbol list and then each section, all appended to one string by Line; sections are
 * made of rungs drawn at random from kRungs, whose placeholders take random operands. The
 * assembler text just repeats a few instructions.
 */
#include "bench/generate.h"

#include <fmt/format.h>

#include <iterator>
#include <random>
#include <string_view>
#include <vector>

#include "platform/cp932.h"

namespace zelvor::bench {
namespace {

using Lines = std::vector<std::string_view>;

// {0} is a bit, {1} and {2} are words, {3} is a timer or counter number.
const Lines kRungs[] = {
    {"LD {0}", "OR {0}", "ANDNOT {0}", "OUT {0}"},
    {"LD {0}", "AND {0}", "TIMX(550) {3} &30"},
    {"LD {0}", "MOV(021) {1} {2}", "MOV(021) #0010 {1}"},
    {"LD {0}", "LD {0}", "AND {0}", "ORLD", "SET {0}"},
    {"LD>S(322) {1} {2}", "AND {0}", "OUT {0}"},
    {"LD {0}", "+(400) {1} &1 {2}", "@*(420) {1} {2} {1}"},
    {"LD {0}", "LD {0}", "KEEP(011) {0}"},
    {"LD P_On", "CMP(020) {1} {2}", "AND P_EQ", "OUT {0}"},
    {"LD {0}", "OUT TR0", "AND {0}", "OUTNOT {0}", "LD TR0", "AND T{3}", "MOVL(498) {1} {2}"},
    {"LD {0}", "LD {0}", "CNT {3} #0100", "-(410) {1} {2} {1}"},
};

class Generator {
public:
    explicit Generator(const Shape& shape) : shape_(shape) {}

    std::string Project() {
        Line("CXProgVer:=\"1.5\";\r\nName:=\"Bench\";\r\nResource[0]:=\r\nBEGIN\r\n PLC:=\r\n BEGIN");
        Line("  Name:=\"Line1\";\r\n  Config:=\"[DEV]DEV:CJ1M;CPU:CPU11;\";\r\n END;");
        Symbols();
        Line(" Programs:=\r\n BEGIN\r\n  Program[0]:=\r\n  BEGIN\r\n   Name:=\"Main\";\r\n   Sections:=\r\n   BEGIN");
        Line("    SC:={};", shape_.sections);
        // Rounding is spread so that the sections add up to shape_.lines, and each leaves one line
        // for its closing line: 10 lines in 3 sections make 3, 3 and 4, so 2, 2 and 3 are written.
        for (int i = 0; i < shape_.sections; ++i) Section(i, (shape_.lines + i) / shape_.sections - 1);
        Line("   END;\r\n  END;\r\n END;\r\nEND;");
        return cp932::FromUtf8(text_);
    }

private:
    template <typename... Args>
    void Line(fmt::format_string<Args...> format, Args&&... args) {
        fmt::format_to(std::back_inserter(text_), format, std::forward<Args>(args)...);
        text_ += "\r\n";
    }

    int Pick(int count) { return static_cast<int>(random_() % count); }
    // Sixteen bits to a word: bit 37 is W2.05. The addresses repeat after 8192 bits, so bit 8192
    // is W0.00 again.
    static std::string BitAddress(int bit) { return fmt::format("W{}.{:02}", bit / 16 % 512, bit % 16); }
    // Needs at least one symbol, since Pick divides by its count.
    std::string Bit() { return Pick(2) ? fmt::format("Signal{}", Pick(shape_.symbols)) : BitAddress(Pick(4096)); }
    std::string Word() { return fmt::format("D{}", Pick(6000)); }

    void Symbols() {
        Line(" GlobalVariables:=\r\n BEGIN\r\n  VariableList:=\r\n  BEGIN_LIST_$#[1]");
        for (int i = 0; i < shape_.symbols; ++i) Line("   Signal{0},{1},BOOL,,搬送ライン センサ{0};", i, BitAddress(i));
        Line("  END_LIST_$#[1];\r\n  VariableCount:={};\r\n END;", shape_.symbols);
    }

    void Section(int number, int lines) {
        std::vector<std::string> rungs;
        while (lines > 0) {
            if (rungs.empty() || !shape_.one_rung) rungs.emplace_back(Pick(4) ? "" : "'  R0\n");
            for (std::string_view line : kRungs[Pick(std::size(kRungs))]) {
                // Stops in the middle of a template when the lines run out: 5 lines can become a
                // rung of 4 and one of 1. The comment line that starts about one rung in four is
                // not counted.
                if (lines-- > 0)
                    rungs.back() += fmt::format(fmt::runtime(line), Bit(), Word(), Word(), Pick(512)) + '\n';
            }
        }
        Line("    Sec[{0}]:=\r\n    BEGIN\r\n     SecName:=\"Section{0}\";\r\n     ProgramData:=\r\n     BEGIN",
             number);
        Line("      RC:={};", rungs.size());
        for (std::size_t i = 0; i < rungs.size(); ++i) {
            Line("      R[{}]:=\r\n      BEGIN\r\n       Com:=\"{}\";", i,
                 rungs[i].starts_with('\'') ? "工程の確認" : "");
            // The same number stands in the mark at both ends of the text, and it counts on
            // through all sections, so no two texts share a mark.
            Line("       Flags:=\"1,0\";\r\n       SL:=\r\n$?St$Bk?_#[{0}]\n{1}$?St$Bk?_#[{0}]\r\n      END;",
                 ++here_texts_, rungs[i]);
        }
        Line("     END;\r\n    END;");
    }

    Shape shape_;
    std::string text_;
    // Never seeded, so one build gives the same project for the same shape.
    std::minstd_rand random_;
    int here_texts_ = 1;
};

}  // namespace

std::string GenerateProject(const Shape& shape) { return Generator(shape).Project(); }

std::string GenerateAssembly(int lines) {
#if defined(__aarch64__)
    constexpr std::string_view kInstructions[] = {"mov w0, #{}", "add x1, x2, #{}", "ldr x3, [x4]", "cmp w5, #{}"};
#else
    constexpr std::string_view kInstructions[] = {"movl ${}, %eax", "addq ${}, %rbx", "movq {}(%rsi), %rcx",
                                                  "cmpl ${}, %edx"};
#endif
    std::string text;
    for (int i = 0; i < lines; ++i) {
        // The remainder keeps each number within 0 to 4095, which fits the 12-bit immediate of the
        // aarch64 add and cmp.
        text += fmt::format(fmt::runtime(kInstructions[i % std::size(kInstructions)]), i % 4096) + '\n';
    }
    return text;
}

}  // namespace zelvor::bench
