// Instructions on a block of words. A count or offset that is known only at run time is computed in index registers.
//
//     XFER(70) DM0 DM10 DM20  ->  BIN D0 Z3 / BMOV D10 D20 Z3
#include <algorithm>

#include "converters/instructions/frame.h"
#include "converters/instructions/idioms.h"
#include "converters/instructions/table_builder.h"

namespace zelvor {
namespace {

// From this BCD offset on, the C series' DIST and COLL work a stack.
constexpr int kFirstStackOffset = 9000;
constexpr int kOffsetRegister = 3;  // belongs to no operand
constexpr TargetOperand kOffset = Z(kOffsetRegister);

// A count or offset that a constant gives, read as `load` reads it: BCD for BIN, binary for the others.
std::optional<int> KnownValue(const Writer& w, const TargetInstruction& load, int position) {
    const Operand& operand = w.source()[position];
    if (&load == &op::BIN) {
        return operand.Is(Area::Hexadecimal) ? GetOperandNumber(operand, w.global().GetSourceSeries()) : std::nullopt;
    }
    if (!operand.IsConstant() || !operand.fits_word) return std::nullopt;
    return static_cast<uint16_t>(*operand.number);
}

MaybeOperand Block(const Writer& w, int position, int words) { return w.block(position, words); }

// To XFR2 a constant is an address in EM.
MaybeOperand WordOrEmBlock(const Writer& w, int position, int words) {
    if (!w.source()[position].Is(Area::Hexadecimal)) return w.block(position, words);
    const auto address = GetOperandNumber(w.source()[position], Series::C200HS);
    if (!address) return std::nullopt;
    return w.resolver().Spanning(TargetOperand{.device = Device::R, .number = *address, .used = 1}, words);
}

// The count is BCD. A constant one must leave both blocks inside the target:  XFER #0100 DM12280 DM0  is refused.
Result Transfer(Writer& w, MaybeOperand (*block)(const Writer&, int, int)) {
    const int words = KnownValue(w, op::BIN, 1).value_or(1);
    w.loadPointers({1, 2, 3});
    w.instruction(op::BIN, {w.word(1), kOffset});
    w.instruction(op::BMOV, {block(w, 2, words), block(w, 3, words), kOffset});
    return w.finish();
}

Result ConvertXFER(Writer& w) { return Transfer(w, Block); }

Result ConvertXFR2(Writer& w) { return Transfer(w, WordOrEmBlock); }

// XFER(070) &10 D0 D100  ->  BMOV D0 D100 K10. A count that is known must leave both blocks inside the target.
Result ConvertBlockMove(Writer& w) {
    const int words = KnownValue(w, op::BMOV, 1).value_or(1);
    w.loadPointers({1, 2, 3});
    w.instruction(op::BMOV, {w.block(2, words), w.block(3, words), w.word(1)});
    return w.finish();
}

// The words from the operand at `first` to the next operand.
class WordRange {
public:
    WordRange(Writer& w, int first) : w_(w), first_(first) {}

    [[nodiscard]] bool IsReadable() const { return IsReadable(first_) && IsReadable(first_ + 1); }
    [[nodiscard]] bool IsDirect() const { return Address(first_) && Address(first_ + 1); }
    // Of a direct range; none when it ends before its start.
    [[nodiscard]] int Count() const { return *Address(first_ + 1) - *Address(first_) + 1; }
    // One that ends before its start, or in another area:  BSET #0 D0 E5  is no block of six words.
    [[nodiscard]] bool IsMalformed() const {
        return w_.source()[first_].area != w_.source()[first_ + 1].area || (IsDirect() && Count() < 1);
    }

    // The addresses of both ends into their index registers; those of indirect ends are there already.
    void LoadEnds() const {
        for (int position : {first_, first_ + 1}) {
            if (const auto address = Address(position)) w_.instruction(op::MOV_LONG, {K(*address), Z(position - 1)});
        }
    }

private:
    [[nodiscard]] bool IsReadable(int position) const {
        return w_.source()[position].IsIndirect() || Address(position);
    }
    [[nodiscard]] std::optional<int> Address(int position) const {
        return GetOperandNumber(w_.source()[position], w_.global().GetSourceSeries());
    }

    Writer& w_;
    int first_;
};

// BSET #0 DM10 DM19  ->  FMOV H0 D10 K10
Result ConvertBSET(Writer& w) {
    const WordRange range(w, 2);
    if (!range.IsReadable()) return w.refuse(kInvalidInstruction);
    if (range.IsMalformed()) return w.refuse(kOperandError);
    w.loadPointers({1, 2, 3});
    if (range.IsDirect()) {
        w.instruction(op::FMOV, {w.word(1), w.block(2, range.Count()), K(range.Count())});
        w.useBlock(2, range.Count());
    } else {
        range.LoadEnds();
        w.instruction(op::SUB, {Z(2), Z(1), kOffset});
        w.instruction(op::INC, {kOffset});
        w.instruction(op::FMOV, {w.word(1), w.word(2), kOffset});
    }
    return w.finish();
}

// DSFL takes word devices only, so other words are shifted in the temporary words, if they fit there.
void ShiftThroughTemp(Writer& w, int first, int count) {
    const MaybeOperand words = count <= ConversionParameters::kTemporaryWords ? w.block(first, count) : std::nullopt;
    w.instruction(op::BMOV, {words, w.temporary(0), K(count)});
    w.instruction(op::DSFL, {w.temporary(0), K(count)});
    w.instruction(op::BMOV, {w.temporary(0), words, K(count)});
    w.useBlock(first, count);
}

// WSFT DM0 DM9  ->  DSFL D0 K10. CS/CJ has one more operand in front, which is shifted in.
Result ConvertWSFT(Writer& w) {
    const bool cs_cj = w.global().IsCsCj();
    const int first = cs_cj ? 2 : 1;
    const WordRange range(w, first);
    if (!range.IsReadable()) return w.refuse(kInvalidInstruction);
    if (range.IsMalformed()) return w.refuse(kOperandError);
    for (int position = 1; position <= first + 1; ++position) w.loadPointers({position});
    if (!range.IsDirect()) {
        const TargetOperand count = Z(first);
        range.LoadEnds();
        w.instruction(op::SUB_FROM, {Z(first - 1), count});
        w.instruction(op::INC, {count});
        w.instruction(op::DSFL, {w.word(first), count});
    } else if (cs_cj ? w.source()[first].IsWordArea() : w.source()[first].Is(Area::Data)) {
        w.instruction(op::DSFL, {w.block(first, range.Count()), K(range.Count())});
    } else {
        ShiftThroughTemp(w, first, range.Count());
    }
    if (cs_cj) w.instruction(op::MOV, {w.word(1), w.word(first)});
    return w.finish();
}

// The C series takes no EM base.
bool TakesBase(const Writer& w, int base) { return w.global().IsCsCj() || !w.source()[base].Is(Area::Extended); }

// Computes base + offset, and gives the word there. `load` is BIN for an offset in BCD.
MaybeOperand PrepareIndexedWord(Writer& w, const TargetInstruction& load, int base, int offset) {
    const Operand& operand = w.source()[base];
    w.loadPointers({1, 2, 3});
    w.instruction(load, {w.word(offset), kOffset});
    if (operand.IsIndirect()) w.instruction(op::ADD_TO, {Z(base - 1), kOffset});
    if (!operand.IsWordArea()) w.instruction(op::SFL, {kOffset, K(4)});  // words to bits
    if (!TakesBase(w, base)) return std::nullopt;
    const MaybeOperand word = w.resolver().IndexedWord(operand, kOffsetRegister);
    // A constant offset names the word itself, which must be the target's too, and the one that the register reaches:
    // DIST DM0 DM12280 #0010  is refused, and so is  DIST #1 0 #1  where channel 0 is an input and 1 an output.
    const auto known = KnownValue(w, load, offset);
    // The target has no stack form:  DIST #0001 DM0 #9000  is refused, and a word may hold such an offset.
    if (&load == &op::BIN && !w.global().IsCsCj()) {
        if (known && *known >= kFirstStackOffset) return std::nullopt;
        if (!w.source()[offset].IsConstant()) w.warn(kStackOffsetWarning);
    }
    if (!word || !known || operand.IsIndirect() || operand.IsConstant()) return word;
    if (!w.resolver().Reaches(operand, *known)) return std::nullopt;
    const int size = operand.IsWordArea() ? 1 : kBitsPerWord;
    return w.resolver().Spanning(word, (*known + 1) * size);
}

const TargetInstruction& IndexedMove(const Operand& base) { return base.IsWordArea() ? op::MOV : op::MOV_LONG; }

// DIST DM0 DM100 DM1  ->  BIN D1 Z3 / MOV D0 D100Z3
Sequence Distribute(const TargetInstruction& load) {
    return [&load](Writer& w) {
        const MaybeOperand to = PrepareIndexedWord(w, load, 2, 3);
        w.instruction(IndexedMove(w.source()[2]), {w.word(1), to});
        return w.finish();
    };
}

// COLL DM100 DM1 DM0  ->  BIN D1 Z3 / MOV D100Z3 D0
Sequence Collect(const TargetInstruction& load) {
    return [&load](Writer& w) {
        const MaybeOperand from = PrepareIndexedWord(w, load, 1, 2);
        w.instruction(IndexedMove(w.source()[1]), {from, w.word(3)});
        return w.finish();
    };
}

// RSTA W10 #5 &3  ->  BKRST M165 K3
Result ConvertRSTA(Writer& w) {
    const Operand& word = w.source()[1];
    const auto bit = ParseConstantOperand(w.source()[2]);
    if (!bit || word.Is(Area::Timer, Area::Counter) || word.IsIndirect()) return w.refuse(kRstaError);
    MaybeOperand first_bit = w.resolver().BitOfWord(word, *bit);
    if (first_bit) first_bit->padded = true;
    // The last bit of a known count must be the target's too:  RSTA W511 #F &2  would reset M8192. And the channels
    // that the bits cross must follow each other there.
    const auto count = KnownValue(w, op::BKRST, 3);
    if (!word.IsMemory() && count) {
        const int words = (*bit + std::max(*count, 1) - 1) / kBitsPerWord + 1;
        first_bit = w.resolver().IsRun(word, words) ? w.resolver().Spanning(first_bit, *count) : std::nullopt;
    }
    w.loadPointers({3});
    w.instruction(op::BKRST, {first_bit, w.word(3)});
    return w.finish();
}

}  // namespace

void AddBlocks(TableBuilder& tables) {
    using namespace op;
    // clang-format off
    tables.AddWithPulse({
        {"XFER(70)", "XFER(070)", "XFERC(565)", kWritesNoFlags, ConvertXFER},
        {"",         "",          "XFER(070)",  kWritesNoFlags, ConvertBlockMove},
        {"",         "XFR2",      "",           ConvertXFR2},
        {"BSET(71)", "BSET(071)", "BSET(071)",  kWritesNoFlags, ConvertBSET},
        {"WSFT(16)", "WSFT(016)", "WSFT(016)",  ConvertWSFT},
        {"DIST(80)", "DIST(080)", "DISTC(566)", Distribute(BIN)},
        {"",         "",          "DIST(080)",  Distribute(MOV_LONG)},
        {"COLL(81)", "COLL(081)", "COLLC(567)", Collect(BIN)},
        {"",         "",          "COLL(081)",  Collect(MOV_LONG)},
        {"",         "",          "RSTA(531)",  kWritesNoFlags, ConvertRSTA},
    });
    // clang-format on
}

}  // namespace zelvor
