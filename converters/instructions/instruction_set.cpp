/*
 * Assembles the one instruction set that the engine works from. Each family adds its rows to the
 * tables through a shared builder, then the finished tables are scanned for the initials of
 * interlock and jump end instructions.
 */
#include "converters/instructions/instruction_set.h"

#include "converters/code/code_items.h"
#include "converters/csv/csv_rows.h"
#include "converters/instructions/contacts.h"
#include "converters/instructions/table_builder.h"

namespace zelvor {
namespace {

Result ConvertInvalidInstruction(Writer& w) { return w.refuse(kInvalidInstruction); }

InstructionSet BuildInstructions() {
    InstructionSet instructions{.code = {EncodeLine, CodeLineSize, CodeLineSize},
                                .csv = {CsvAppendInstruction, CsvLineSize, CsvLineBound},
                                .invalid_instruction = ConvertInvalidInstruction,
                                .contact_substitute = ConvertUnsupportedContact};
    TableBuilder tables(instructions);
    // AddSeries2Spellings copies entries that are already in the table, so a family that calls it
    // must come after the one that adds them.
    for (auto add_family : {AddContacts, AddCoils, AddTimers, AddCompares, AddControl, AddMoves, AddArithmetic,
                            AddLogic, AddBlocks, AddReals, AddStrings, AddUnsupported}) {
        add_family(tables);
    }
    for (const InstructionTable& table : instructions.tables) {
        for (const auto& [mnemonic, row] : table.Rows()) {
            const Flow flow = row.facts.flow;
            if (flow != Flow::Interlock && flow != Flow::JumpEnd && flow != Flow::NumberedJumpEnd) continue;
            // The initial is the first character behind the prefixes, so "@X" and "X" both set the
            // bit of X. A mnemonic of prefixes alone would have no such character.
            const std::size_t name = mnemonic.find_first_not_of("!@%");
            instructions.counted_initials.set(static_cast<uint8_t>(mnemonic[name]));
        }
    }
    return instructions;
}

}  // namespace

const InstructionSet& AllInstructions() {
    static const InstructionSet instructions = BuildInstructions();
    return instructions;
}

}  // namespace zelvor
