#include "workflow/source_project.h"

#include <algorithm>

#include "engine/writer.h"

namespace zelvor {

ProgLine SplitInstruction(std::string_view line) {
    ProgLine fields;
    const char* at = line.data();
    const char* const end = at + line.size();
    for (std::size_t field = 0; field <= SourceInstruction::kMaxOperands && at != end; ++field) {
        const char* const field_end = std::find(at, end, ' ');
        fields[field] = std::string_view(at, field_end);
        at = field_end == end ? end : field_end + 1;
    }
    return fields;
}

void CVariableList::Add(const VariableRecord& record) {
    records_.push_back(record);
    if (record.name.empty()) return;
    initials_.set(static_cast<unsigned char>(record.name.front()));
    const auto operand = record.IsNumber() ? numbers_.Keep("&" + std::string(record.address)) : record.address;
    operands_.Add(record.name, operand);
}

std::optional<std::string_view> CVariableList::Lookup(std::string_view name) const {
    // Most operands are addresses, which begin with no name's first byte, and most programs have no local variables:
    // the lookup of each of those ends here, without hashing it.
    if (name.empty() || !initials_[static_cast<unsigned char>(name.front())]) return std::nullopt;
    const std::string_view* operand = operands_.Find(name);
    return operand ? std::optional(*operand) : std::nullopt;
}

}  // namespace zelvor
