/*
 * A writer that lives for one call encodes the sequence's lines into the conversion's code, and
 * leaves the device use in the global state.
 */
#include "converters/code/code_writer.h"

#include "converters/code/code_items.h"

namespace zelvor {
namespace {

class CodeWriter final : public Writer {
public:
    CodeWriter(const WriterContext& context, const SourceInstruction& source, Conversion& conversion)
        : Writer(Side::Code, context, source, conversion.own.code, conversion.pending.code, conversion.warnings) {}

private:
    // Without an extent the used range stays as it is. Outside CS/CJ, timers and counters share
    // one table by number: T5, then C5, leaves Counter at 5.
    void Use(const TargetOperand& operand) override {
        if (operand.extent) global().UpdateUsedRange(operand.device, operand.number, operand.extent);
        if (!global().IsCsCj() && (operand.device == Device::T || operand.device == Device::C)) {
            global().TimerUseMarks.at(operand.number) =
                operand.device == Device::T ? TimerUse::Timer : TimerUse::Counter;
        }
    }

    // The buffer gets the line's step count along with its bytes.
    bool Emit(const TargetLine& line, Buffer& out) override {
        return out.Write([&](std::string& items) { EncodeLine(line, items); }, line.steps);
    }
};

}  // namespace

Result ConvertToCode(const Sequence& sequence, const WriterContext& context, const SourceInstruction& source,
                     Conversion& conversion) {
    CodeWriter writer(context, source, conversion);
    return sequence(writer);
}

}  // namespace zelvor
