// Changed bytes mostly break a source's counts and delimiters, and then it never reaches the converters. So most
// changes made here keep the structure: they write instructions of the tables into a rung, or change what the
// hexadecimal lines stand for.
#include <fmt/format.h>

#include <algorithm>
#include <random>

#include "fuzz/source_settings.h"
#include "fuzz/trial.h"
#include "workflow/read/program_reader.h"

extern "C" std::size_t LLVMFuzzerMutate(uint8_t* data, std::size_t size, std::size_t max_size);

namespace zelvor::fuzz {
namespace {

// clang-format off
constexpr std::string_view kCSeriesAreas[] = {
    "", "", "DM", "DM", "*DM", "HR", "LR", "AR", "TIM", "CNT", "EM", "*EM", "#", "#"};
constexpr std::string_view kCsCjAreas[] = {
    "", "W", "D", "D", "*D", "@D", "H", "A", "T", "C", "E", "E0_", "*E", "@E", "#", "#", "&", "&", "+", "-"};
constexpr std::string_view kSpecialOperands[] = {
    "TR0", "TR1", "P_On", "P_EQ", "P_CY", "P_1s", "P_First_Cycle", "P_Max_Cycle_Time", "CF005", "IR0", "DR0,IR0",
    "+1.5", "-0.001", "+3.4e38", "#FFFF", "#7F800000", "#FFFFFFFF", "&4294967295", "-2147483648"};
// Where an area of a source or a device of a target ends.
constexpr int kEdges[] = {
    16, 100, 128, 200, 232, 256, 512, 1000, 1024, 2048, 4096, 6144, 8192, 10'000, 11'136, 12'288, 32'768, 65'536};
// clang-format on

// The mnemonics of a series. Those that have a converter stand several times, to be chosen more often.
std::vector<std::string> WeightedMnemonics(Series series) {
    constexpr int kConverterWeight = 4;
    std::vector<std::string> mnemonics;
    for (const auto& [mnemonic, entry] : AllInstructions().TableOf(series).Rows()) {
        mnemonics.insert(mnemonics.end(), entry.sequence ? kConverterWeight : 1, mnemonic);
    }
    return mnemonics;
}

std::string WithChangedBytes(std::string_view original) {
    constexpr std::size_t kRoomToGrow = 128;
    std::string bytes(original);
    bytes.resize(original.size() + kRoomToGrow);
    bytes.resize(LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(bytes.data()), original.size(), bytes.size()));
    return bytes;
}

// The bytes of an I/O table's header, which ends with the second blank behind the model:
//
//     [OMRON.IO Table.Component] CJ1M CPU11
std::size_t HeaderSize(std::string_view bytes) {
    constexpr std::size_t kModelAt = 27;
    const std::size_t model_end = bytes.starts_with('[') ? bytes.find(' ', kModelAt) : std::string::npos;
    const std::size_t cpu_end = model_end == std::string::npos ? model_end : bytes.find(' ', model_end + 1);
    return cpu_end == std::string::npos ? 0 : cpu_end + 1;
}

// Each change gives the whole new source.
class SourceMutator {
public:
    SourceMutator(std::string_view source, unsigned seed) : source_(source), random_(seed) {
        std::ignore = file_.SplitLines(std::string(source));
        CGlobalData global;
        global.SetSourceModel(ModelOf(source));
        series_ = global.GetSourceSeries();
    }

    std::string Mutate() {
        using M = SourceMutator;
        static constexpr std::array kRungChanges = {
            &M::InsertInstruction, &M::InsertInstruction, &M::InsertLoad,    &M::ChangeMnemonic, &M::ChangeMnemonic,
            &M::ChangeOperand,     &M::ChangeOperand,     &M::ChangeOperand, &M::ChangeOperand,  &M::DeleteLine,
            &M::RepeatLine,        &M::KeepOnlyLine,      &M::KeepOnlyLine};
        static constexpr std::array kFileChanges = {&M::ChangeSettings, &M::ChangeData, &M::ChangeOneLine,
                                                    &M::ChangeAnything};
        const auto rung = PickHereText("SL:=");
        if (file_.Lines().empty()) return ChangeAnything();
        if (rung.empty() || OneIn(3)) return (this->*Pick(kFileChanges))();
        return (this->*Pick(kRungChanges))(Pick(rung));
    }

private:
    std::string InsertInstruction(std::string_view line) {
        std::string instruction = Mnemonic();
        for (int count = Below(SourceInstruction::kMaxOperands + 1); count > 0; --count) instruction += ' ' + Operand();
        return Replace(line, fmt::format("{}\n{}", line, instruction));
    }

    // These give a rung its blocks and branches.
    std::string InsertLoad(std::string_view line) {
        constexpr std::string_view kLines[] = {"LD 0.00", "LD 0.00", "ANDLD", "OUT TR0", "LD TR0", "OUT TR1", "LD TR1"};
        return Replace(line, fmt::format("{}\n{}", Pick(kLines), line));
    }

    std::string ChangeMnemonic(std::string_view line) { return Replace(line.substr(0, line.find(' ')), Mnemonic()); }

    std::string ChangeOperand(std::string_view line) {
        const std::string_view operand = SplitInstruction(line)[1 + Below(SourceInstruction::kMaxOperands - OneIn(2))];
        return operand.empty() ? Replace(line, fmt::format("{} {}", line, Operand())) : Replace(operand, Operand());
    }

    std::string DeleteLine(std::string_view line) { return Replace(line, ""); }

    // Now and then often enough for the jumps and interlocks to run out of numbers.
    std::string RepeatLine(std::string_view line) {
        const int count = OneIn(50) ? ConversionParameters::kMaxMcContacts : 1;
        std::string lines(line);
        for (int copy = 0; copy < count; ++copy) (lines += '\n') += line;
        return Replace(line, lines);
    }

    // A small program is quick, and in it the error of one line cannot excuse the placeholder of another. It closes
    // the blocks that were open where it stands.
    std::string KeepOnlyLine(std::string_view line) {
        constexpr std::string_view kProgram =
            "Program[0]:=\nBEGIN\nSections:=\nBEGIN\nSC:=1;\nSec[0]:=\nBEGIN\nProgramData:=\nBEGIN\nRC:=1;\nSL:=\n"
            "$?St$Bk?_#[0]\n{}\n$?St$Bk?_#[0]\nEND;\nEND;\nEND;\nEND;\n";
        const auto program = file_.FindKey("Program");
        const auto memory = OneIn(4) ? program : file_.FindKey("Memory:=");
        const std::size_t kept = std::min(program.value_or(SIZE_MAX), memory.value_or(SIZE_MAX));
        if (kept == SIZE_MAX || kept == 0) return ChangeAnything();
        const std::size_t offset = file_.Lines()[kept].data() - file_.Lines().front().data();
        std::string closings;
        for (int32_t depth = file_.Depth(kept - 1); depth > 0; --depth) closings += "END;\n";
        return std::string(source_.substr(0, offset)) + fmt::format(kProgram, line) + closings;
    }

    std::string ChangeSettings() {
        std::string source(source_);
        for (char& byte : std::span(source).first(std::min(source.size(), SourceSettings::kBytes))) {
            byte = static_cast<char>(random_());
        }
        return source;
    }

    // The I/O table or the memory data, 32 bytes a line as exports have them. The table keeps its header, and mostly
    // its length, which its layout fixes.
    std::string ChangeData() {
        constexpr std::size_t kBytesPerLine = 32;
        const auto lines = PickHereText("Data:=");
        if (lines.empty()) return ChangeAnything();
        const std::string bytes = DecodeHexLines(lines);
        const std::size_t header = HeaderSize(bytes);
        std::string changed = bytes.substr(0, header) + WithChangedBytes(std::string_view(bytes).substr(header));
        if (header > 0 && !OneIn(8)) changed.resize(bytes.size());
        std::string digits;
        for (std::size_t at = 0; at < changed.size(); ++at) {
            const bool ends_line = (at + 1) % kBytesPerLine == 0 || at + 1 == changed.size();
            digits += fmt::format("{:02X}{}", static_cast<uint8_t>(changed[at]), ends_line ? "\n" : " ");
        }
        return Replace({lines.front().begin(), lines.back().end() + 1}, digits);
    }

    std::string ChangeOneLine() {
        const std::string_view line = Pick(file_.Lines());
        return Replace(line, WithChangedBytes(line));
    }

    std::string ChangeAnything() { return WithChangedBytes(source_); }

    // The second series' table has no function codes, which the passes look for: it borrows the first's.
    std::string Mnemonic() {
        static const std::array kOfSeries = {WeightedMnemonics(Series::C), WeightedMnemonics(Series::C200HS),
                                             WeightedMnemonics(Series::CsCj)};
        if (series_ == Series::CsCj) return Pick(kOfSeries.back());
        return Pick(kOfSeries[series_ == Series::C200HS && OneIn(2)]);
    }

    std::string Operand() {
        if (OneIn(8)) return std::string(Pick(kSpecialOperands));
        const std::string_view area = series_ == Series::CsCj ? Pick(kCsCjAreas) : Pick(kCSeriesAreas);
        const int edge = Pick(kEdges);
        const int number = OneIn(2) ? Below(kEdges[0]) : OneIn(2) ? Below(edge) : edge - Below(4);
        return OneIn(4) ? fmt::format("{}{}.{:02}", area, number, Below(kBitsPerWord + 1))
                        : fmt::format("{}{}", area, number);
    }

    // The lines of one of the here-texts that stand behind a key.
    std::span<const std::string_view> PickHereText(std::string_view key) {
        std::vector<std::span<const std::string_view>> texts;
        for (auto line = file_.FindKey(key); line; line = file_.FindKeyIn({*line + 1, file_.Lines().size()}, {key})) {
            if (const auto text = file_.HereTextOf(*line)) texts.push_back(text->lines);
        }
        return texts.empty() ? std::span<const std::string_view>() : Pick(texts);
    }

    // `part` lies in the lines of file_.
    [[nodiscard]] std::string Replace(std::string_view part, std::string_view replacement) const {
        return std::string(source_).replace(part.data() - file_.Lines().front().data(), part.size(), replacement);
    }

    int Below(std::size_t count) { return static_cast<int>(random_() % count); }
    bool OneIn(int count) { return Below(count) == 0; }
    template <typename Choices>
    std::ranges::range_value_t<Choices> Pick(const Choices& choices) {
        return choices[Below(std::size(choices))];
    }

    std::string_view source_;
    std::mt19937 random_;
    CCXProjectList file_;
    Series series_;
};

}  // namespace
}  // namespace zelvor::fuzz

extern "C" std::size_t LLVMFuzzerCustomMutator(uint8_t* data, std::size_t size, std::size_t max_size, unsigned seed) {
    const std::string source = zelvor::fuzz::SourceMutator(zelvor::fuzz::AsText(data, size), seed).Mutate();
    return source.copy(reinterpret_cast<char*>(data), max_size);
}
