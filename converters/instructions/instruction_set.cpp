#include "converters/instructions/instruction_set.h"

#include "converters/code/code_writer.h"
#include "converters/csv/csv_writer.h"

namespace zelvor {
const InstructionSet& AllInstructions() {
    static const InstructionSet instructions{
        .to_code = ConvertToCode, .to_csv = ConvertToCsv, .invalid_instruction = [](Writer& w) {
            return w.refuse(kInvalidInstruction);
        }};
    return instructions;
}
}  // namespace zelvor
