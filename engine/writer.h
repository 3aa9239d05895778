// What a converter writes to. A sequence runs once, and the writer decides each target instruction that it writes,
// operands and all, into one list (with the earlier half of a KEEP or counter in a list of its own). Once the sequence
// has ended, the code encoder and the CSV encoder each turn the list into their bytes; neither decides anything.
//
//     w.loadPointers({1, 2, 3});
//     w.instruction(op::BIN, {w.word(1), Z(3)});
//     w.instruction(op::BMOV, {w.word(2), w.word(3), Z(3)});
//     return w.finish();
//
// A refused operand need not be tested where it is used. The writer remembers it and ignores what follows, and
// finish() puts the placeholder in the place of everything written. So does a line that takes more than either form
// holds: the writer knows what each instruction takes from the encoders' sizes before anything is encoded.
#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/buffer.h"
#include "engine/instruction.h"
#include "engine/instruction_facts.h"
#include "engine/operand_resolver.h"
#include "engine/target_instruction.h"
#include "resources/texts.h"

namespace zelvor {

constexpr TargetOperand K(int value) { return {Device::K, static_cast<int16_t>(value)}; }
constexpr TargetOperand Z(int index) { return {Device::Z, index}; }

class Writer;

// A source line with its operands read, and what the passes knew of it.
class SourceInstruction {
public:
    static constexpr int kMaxOperands = 4;
    // What writes the earlier half of a KEEP or counter whose last input this line opens.
    using EarlierHalf = void (*)(Writer&);

    SourceInstruction(const InstructionStrings& strings, Series series, const InstructionFacts& facts,
                      EarlierHalf earlier_half = nullptr);
    // With the facts of its form.
    SourceInstruction(const InstructionStrings& strings, Series series)
        : SourceInstruction(strings, series, FactsOfForm(strings[0])) {}

    [[nodiscard]] const InstructionStrings& Strings() const { return strings_; }
    [[nodiscard]] std::string_view Mnemonic() const { return strings_[0]; }
    // The mnemonic without its prefixes: "!@LD" gives "LD".
    [[nodiscard]] std::string_view Name() const { return Mnemonic().substr(prefix_.size()); }
    [[nodiscard]] bool IsImmediate() const { return prefix_.starts_with('!'); }
    [[nodiscard]] bool IsRising() const { return prefix_.ends_with('@'); }
    [[nodiscard]] bool IsFalling() const { return prefix_.ends_with('%'); }
    // Whether outputs follow that need the same condition.
    [[nodiscard]] bool KeepsCondition() const { return strings_[mark::kNewBlockElement] != mark::kNewBlock; }
    // Operands count from 1, as their elements do. Each is read when it is first asked for: of many lines a converter
    // never looks at some elements, which hold the marks of the passes.
    [[nodiscard]] const Operand& operator[](int position) const {
        const auto bit = static_cast<uint8_t>(1U << (position - 1));
        OperandSlot& slot = operands_[position - 1];
        if ((read_ & bit) == 0) {
            read_ |= bit;
            const std::string_view text = strings_[position];
            std::construct_at(&slot.operand, text.empty() ? Operand{} : ParseOperand(text, series_));
        }
        return slot.operand;
    }
    // As the source wrote the line: MRD and MPP were LD TR.
    [[nodiscard]] const InstructionFacts& Facts() const { return facts_; }
    [[nodiscard]] EarlierHalf PendingHalf() const { return earlier_half_; }

private:
    InstructionStrings strings_;
    Series series_;
    InstructionFacts facts_;
    EarlierHalf earlier_half_;
    std::string_view prefix_;
    // An operand that is made only when it is read: a line is made for every source line, and setting up all four
    // would cost more than reading the one or two that most lines use.
    union OperandSlot {
        OperandSlot() {}  // NOLINT(modernize-use-equals-default): leaves the operand unmade
        Operand operand;
    };
    static_assert(std::is_trivially_destructible_v<Operand> && std::is_trivially_copyable_v<Operand>);

    mutable std::array<OperandSlot, kMaxOperands> operands_;
    mutable uint8_t read_ = 0;  // a bit for each operand in operands_ that has been read, and so made
};

// One target instruction, complete. It holds all that it names, so that a list of them outlives the sequence that
// wrote it.
struct TargetLine {
    static constexpr std::size_t kMaxOperands = 4;

    TargetInstruction instruction;
    std::array<TargetOperand, kMaxOperands> operand_slots;
    uint8_t operand_count = 0;
    int steps = 0;
    bool pulse = false;
    std::optional<std::string> text;  // the operand of PSTOP

    [[nodiscard]] std::span<const TargetOperand> Operands() const {
        return std::span(operand_slots).first(operand_count);
    }
};

// A warning of a line beside its own result. Its text takes the place of the mnemonic in the status line.
struct LineWarning {
    Result number;
    std::string text;
    bool operator==(const LineWarning&) const = default;
};

// One of the two forms of a target instruction: `append` adds it to what `out` holds, and `size` tells how many bytes
// that adds, so that the writer knows whether a line fits before anything is encoded. `bound` is never less than
// `size`, and is found with less work.
struct LineEncoder {
    void (*append)(const TargetLine& line, std::string& out);
    std::size_t (*size)(const TargetLine& line);
    std::size_t (*bound)(const TargetLine& line);
};

// What a conversion runs in.
struct WriterContext {
    CGlobalData& global;
    const ChannelMap& channels;
    const Texts& texts;
    LineEncoder code;
    LineEncoder csv;
};

// The target instructions of one part of a line, and the bytes that the two encoders make of them once its sequence
// has ended. The steps are those of `code`.
struct Output {
    static constexpr std::size_t kMaxCodeBytes = 256;
    static constexpr std::size_t kMaxRowBytes = 2560;

    std::vector<TargetLine> lines;
    // What the lines take in each form, which may not pass its limit, is no more than the bound: the first `measured`
    // lines count what they take, and the others their bound.
    std::size_t measured = 0;
    std::size_t code_bound = 0;
    std::size_t rows_bound = 0;
    Buffer code{kMaxCodeBytes};
    Buffer rows{kMaxRowBytes};

    void Clear();
};

struct Conversion {
    Output pending;  // the earlier half of a KEEP or counter; it goes into the program first
    Output own;
    Result result = kConverted;
    std::vector<LineWarning> warnings;  // beside the result
};

// Turns the target instructions of both parts into code items and CSV rows.
void Encode(const WriterContext& context, Conversion& conversion);

class Writer;
using Sequence = std::function<Result(Writer&)>;

class Writer {
public:
    enum class Pulse { AsSource, Never };

    Writer(const WriterContext& context, const SourceInstruction& source, Conversion& conversion)
        : Writer(context, source, conversion.own, conversion) {}
    Writer(const Writer&) = delete;

    [[nodiscard]] const SourceInstruction& source() const { return source_; }
    [[nodiscard]] const CGlobalData& global() const { return context_.global; }
    [[nodiscard]] const ConversionParameters& params() const { return context_.global.Params; }
    [[nodiscard]] const ChannelMap& channels() const { return context_.channels; }
    [[nodiscard]] const Texts& texts() const { return context_.texts; }
    [[nodiscard]] const OperandResolver& resolver() const { return resolver_; }
    // For the few results whose number differs between the two outputs: the status reports the code's number for a
    // source of series 2, and the CSV's for the others. What is written never differs.
    [[nodiscard]] auto reported(auto of_code, decltype(of_code) of_csv) const {
        return global().GetSourceSeries() == Series::C200HS ? of_code : of_csv;
    }

    // The source operand at a position, in one of its forms. Indirect operand n goes through index register n - 1.
    [[nodiscard]] MaybeOperand bit(int position);
    [[nodiscard]] MaybeOperand word(int position) const { return resolver_.Word(source()[position], position - 1); }
    // The first word of a block that holds `words` words.
    [[nodiscard]] MaybeOperand block(int position, int words) const {
        return resolver_.Block(source()[position], position - 1, words);
    }
    [[nodiscard]] MaybeOperand doubleWord(int position) const {
        return resolver_.DoubleWord(source()[position], position - 1);
    }
    [[nodiscard]] MaybeOperand quadWord(int position) const {
        return resolver_.QuadWord(source()[position], position - 1);
    }
    [[nodiscard]] MaybeOperand quotientAndRemainder(int position) const {
        return resolver_.QuotientAndRemainder(source()[position], position - 1);
    }
    // A real takes two words, as a double word does.
    [[nodiscard]] MaybeOperand real(int position) const {
        return source()[position].IsConstant() ? OperandResolver::RealConstant(source()[position])
                                               : doubleWord(position);
    }
    [[nodiscard]] std::optional<int> number(int position) const { return source()[position].instruction_number; }
    [[nodiscard]] TargetOperand temporary(int offset) const { return params().temporary_words + offset; }
    [[nodiscard]] TargetOperand errorSubstitute() const { return params().error_substitute + 0; }

    // Writes the pulse form, where there is one, for a source mnemonic with "@".
    void instruction(const TargetInstruction& instruction, std::initializer_list<MaybeOperand> operands = {},
                     Pulse pulse = Pulse::AsSource) {
        instructionOf(instruction, operands, pulse);
    }
    void instructionOf(const TargetInstruction& instruction, std::span<const MaybeOperand> operands,
                       Pulse pulse = Pulse::AsSource);
    // OUT, SET or RST of a device that may be an annunciator, which takes a second step.
    void coil(const TargetInstruction& instruction, const MaybeOperand& device);
    // Loads the index registers of those operands that are indirect:  *DM100 at position 2  ->  BIN D100 Z1
    void loadPointers(std::initializer_list<int> positions, Pulse pulse = Pulse::AsSource);
    void loadPointer(const Operand& operand, int index, Pulse pulse = Pulse::AsSource);
    // Writes what stands for an instruction that cannot be converted: a PSTOP with its text, an OUT, or nothing.
    void WriteUnconvertible(const InstructionStrings& strings);

    // Counts the `words` words from the operand at `position` on as used, where no instruction of the line names them
    // all.
    void useBlock(int position, int words);

    // Adds a warning to the line, once; a line that is refused keeps none.
    void warn(Result number, std::string text = {});

    // Whether an operand was refused, or either output is full.
    [[nodiscard]] bool failed() const { return failed_; }
    // Makes what is written so far permanent: neither discard() nor a placeholder takes it back.
    void keep() { start_ = {out_.lines.size(), out_.measured, out_.code_bound, out_.rows_bound}; }
    void discard();
    // Ends a sequence with `result`, or, after a failure, with the placeholder and kOperandError.
    [[nodiscard]] Result finish(Result result = kConverted) { return failed_ ? refuse(kOperandError) : result; }
    // Ends a sequence with the placeholder of the source line, or of other strings.
    [[nodiscard]] Result refuse(Result error) { return refuse(error, source().Strings()); }
    [[nodiscard]] Result refuse(Result error, const InstructionStrings& strings);

    // Runs a sequence for another source instruction, with a writer of its own, into the output that the driver places
    // ahead of this one.
    [[nodiscard]] Result pending(const SourceInstruction& pending_source, const Sequence& sequence);

private:
    // The place in the output that discard() goes back to.
    struct Start {
        std::size_t lines = 0;
        std::size_t measured = 0;
        std::size_t code_bound = 0;
        std::size_t rows_bound = 0;
    };

    Writer(const WriterContext& context, const SourceInstruction& source, Output& out, Conversion& conversion)
        : context_(context),
          resolver_(context.global, context.channels),
          source_(source),
          out_(out),
          conversion_(conversion) {}

    // Each operand of a line that is written is used by the program. Only the writer records what the program uses.
    void Use(const TargetOperand& operand);
    // Whether the line last added to the output fits both forms. One that does not is taken out again.
    [[nodiscard]] bool KeepLastLine();
    [[nodiscard]] int StepsOf(const StepRule& rule) const;
    // A source device that lands on one of the conversion's own is written all the same, with a warning.
    void CheckReserved(const TargetOperand& operand);
    // A real constant is written in seven digits, which may read back as another number:  +3.14159265
    void CheckRealDigits(const TargetOperand& operand);
    // An M that two source channels become, internal relays and an empty slot, is written all the same, with a
    // warning.
    void CheckSharedInternalWord(const TargetOperand& operand);

    const WriterContext& context_;
    OperandResolver resolver_;
    const SourceInstruction& source_;
    Output& out_;
    Conversion& conversion_;
    Start start_;
    bool failed_ = false;
};

}  // namespace zelvor
