/*
 * Runs a sequence against a writer that lives for one call and turns its lines into text rows, in
 * the conversion's own or pending buffer.
 */
#include "converters/csv/csv_writer.h"

#include "converters/csv/csv_rows.h"

namespace zelvor {
namespace {

class CsvWriter final : public Writer {
public:
    CsvWriter(const WriterContext& context, const SourceInstruction& source, Conversion& conversion)
        : Writer(Side::Csv, context, source, conversion.own.rows, conversion.pending.rows, conversion.warnings) {}

private:
    // What the program uses is counted by the code alone.
    void Use(const TargetOperand&) override {}

    // No step count goes with the rows, whose step cells stay empty: MOV D0 D100 gives two rows,
    // the second for D100 alone.
    bool Emit(const TargetLine& line, Buffer& out) override {
        return out.Write([&](std::string& rows) { CsvAppendInstruction(line, rows); });
    }
};

}  // namespace

Result ConvertToCsv(const Sequence& sequence, const WriterContext& context, const SourceInstruction& source,
                    Conversion& conversion) {
    CsvWriter writer(context, source, conversion);
    return sequence(writer);
}

}  // namespace zelvor
