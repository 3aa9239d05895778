#include "workflow/passes/working_program.h"

#include <bit>
#include <limits>

namespace zelvor {

WorkingLines::WorkingLines(const SourceLines& source_lines) {
    lines_.reserve(source_lines.size());
    for (std::string_view text : source_lines) {
        Line& line = lines_.emplace_back(Line{text.data()});
        const ProgLine fields = SplitInstruction(text);
        // The places of a long line's fields would not fit: they count as written.
        const bool is_long = text.size() > std::numeric_limits<uint8_t>::max();
        for (std::size_t element = 0; element < kReadFields; ++element) {
            const std::string_view field = fields[element];
            if (is_long) {
                Write(line, element, field);
            } else if (!field.empty()) {
                line.begins[element] = static_cast<uint8_t>(field.data() - text.data());
                line.sizes[element] = static_cast<uint8_t>(field.size());
            }
        }
    }
}

std::size_t WorkingLines::WrittenAt(const Line& line, std::size_t element) const {
    std::size_t at = line.first_written;
    for (std::size_t before = 0; before < element; ++before) at += (line.written >> before) & 1U;
    return at;
}

void WorkingLines::Read(std::size_t index, ProgLine& fields) const {
    const Line& line = lines_[index];
    fields = {};
    for (std::size_t element = 0; element < kReadFields; ++element) {
        if (line.sizes[element] != 0) fields[element] = {line.text + line.begins[element], line.sizes[element]};
    }
    std::size_t at = line.first_written;
    for (std::size_t element = 0; line.written >> element != 0; ++element) {
        if (line.written & (1U << element)) fields[element] = written_[at++];
    }
}

void WorkingLines::Set(std::size_t index, std::size_t element, std::string_view text) {
    if (Field(index, element) != text) Write(lines_[index], element, text);  // a pass may clear an empty mark
}

void WorkingLines::Write(Line& line, std::size_t element, std::string_view text) {
    const unsigned bit = 1U << element;
    if (line.written & bit) {
        written_[WrittenAt(line, element)] = text;
        return;
    }
    // A line's written fields stand together, in the order of their elements. A pass writes one line after another,
    // so those of the line it is at are mostly the last, and the new one is put among them. Otherwise they move
    // behind the others first; what they leave behind is not used again.
    const auto count = static_cast<std::size_t>(std::popcount(line.written));
    if (line.first_written + count != written_.size()) {
        const auto first = static_cast<uint32_t>(written_.size());
        for (std::size_t each = 0; each < count; ++each) {
            const std::string_view kept = written_[line.first_written + each];
            written_.push_back(kept);
        }
        line.first_written = first;
    }
    written_.insert(written_.begin() + static_cast<std::ptrdiff_t>(WrittenAt(line, element)), text);
    line.written |= bit;
}

WorkingLines::operator CCProgList() const {
    CCProgList all;
    all.reserve(size());
    for (std::size_t index = 0; index < size(); ++index) all.push_back((*this)[index]);
    return all;
}

WorkingProgram::WorkingProgram(const SourceLines& source_lines, Series source_series,
                               const InstructionSet& instruction_set)
    : lines(source_lines), series(source_series), instructions(instruction_set) {
    facts.reserve(source_lines.size());
    rows.reserve(source_lines.size());
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const LineKind kind = instructions.KindOf(lines.Field(index, 0), series);
        facts.push_back(kind.facts);
        rows.push_back(kind.row);
    }
}

void WorkingProgram::Rename(std::size_t index, std::string_view mnemonic) {
    lines.Set(index, 0, mnemonic);
    rows[index] = instructions.KindOf(mnemonic, series).row;
}

}  // namespace zelvor
