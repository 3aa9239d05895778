#pragma once

#include <cstdint>
#include <vector>

#include "engine/conversion_engine.h"
#include "engine/global_data.h"
#include "workflow/source_project.h"

namespace zelvor {

// The lines of the working program. A line is kept as the place of its text and where in it reading found each field;
// the fields that a pass writes are kept apart, those of one line side by side in the order of their elements. So a
// line takes 24 bytes, and a field that a pass wrote 16 more, where seven views would take 112.
class WorkingLines {
public:
    WorkingLines() = default;
    explicit WorkingLines(const SourceLines& source_lines);

    [[nodiscard]] std::size_t size() const { return lines_.size(); }
    [[nodiscard]] ProgLine operator[](std::size_t index) const {
        ProgLine fields;
        Read(index, fields);
        return fields;
    }
    // The same into `fields`, which a loop over the lines keeps, rather than into a copy.
    void Read(std::size_t index, ProgLine& fields) const;
    [[nodiscard]] std::string_view Field(std::size_t index, std::size_t element) const {
        const Line& line = lines_[index];
        if (line.written & (1U << element)) return written_[WrittenAt(line, element)];
        if (element >= kReadFields || line.sizes[element] == 0) return {};
        return {line.text + line.begins[element], line.sizes[element]};
    }
    void Set(std::size_t index, std::size_t element, std::string_view text);
    // All of them, to look at the whole program.
    operator CCProgList() const;  // NOLINT(google-explicit-constructor)

private:
    // The fields that reading fills; the others hold nothing until a pass writes a mark there.
    static constexpr std::size_t kReadFields = SourceInstruction::kMaxOperands + 1;

    struct Line {
        const char* text = nullptr;
        std::array<uint8_t, kReadFields> begins{};
        std::array<uint8_t, kReadFields> sizes{};
        uint8_t written = 0;         // a bit for each element that a pass wrote ...
        uint32_t first_written = 0;  // ... and where the first of them stands in written_
    };

    // The place in written_ of an element that was written.
    [[nodiscard]] std::size_t WrittenAt(const Line& line, std::size_t element) const;
    void Write(Line& line, std::size_t element, std::string_view text);

    std::vector<Line> lines_;
    std::vector<std::string_view> written_;
};

// The copy of the source program that the passes rewrite.
struct WorkingProgram {
    WorkingProgram(const SourceLines& source_lines, Series source_series, const InstructionSet& instruction_set);

    // Gives a line another mnemonic, and the row that converts that.
    void Rename(std::size_t index, std::string_view mnemonic);

    WorkingLines lines;
    std::vector<InstructionFacts> facts;             // of each line, as the source wrote it
    std::vector<const InstructionTableEntry*> rows;  // that convert each line as it now stands
    Series series;
    const InstructionSet& instructions;
    TextPool texts;  // the operands that the passes make up
};

}  // namespace zelvor
