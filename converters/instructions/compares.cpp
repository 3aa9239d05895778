// Compares and bit tests. The target has no condition flags, so CMP drives the flag substitute devices:
//
//     CMP a b   ->   (a and b staged)  MPS / ANDD> t0 t2 / OUT greater / MRD / ANDD= t0 t2 / OUT equal / ...
//     LD<=S a b ->   LD<= a b
#include <fmt/format.h>

#include <string>
#include <vector>

#include "converters/instructions/contacts.h"
#include "converters/instructions/idioms.h"
#include "converters/instructions/pending.h"
#include "converters/instructions/table_builder.h"

namespace zelvor {
namespace {

// Each in the order of its codes.
enum Connection { kLoad, kAnd, kOr };
enum Type { kWord, kDoubleWord, kReal, kString };
enum Comparison { kEqual, kNotEqual, kGreater, kGreaterOrEqual, kLess, kLessOrEqual };
constexpr std::array kConnections = {"LD", "AND", "OR"};
constexpr std::array kTypes = {"", "D", "E", "$"};
constexpr std::array kComparisons = {"=", "<>", ">", ">=", "<", "<="};
constexpr StepRule kStepsByType[] = {{3}, {3, 5}, Counting(3, 2), {3}};
constexpr int kFirstConnectionCode = 0x10;

TargetInstruction CompareContact(Connection connection, Type type, Comparison comparison) {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (std::string connection_name : kConnections) {
            for (const char* type_name : kTypes) {
                for (const char* symbol : kComparisons) all.push_back(connection_name + type_name + symbol);
            }
        }
        return all;
    }();
    const std::size_t code = type * kComparisons.size() + comparison;
    return {names[connection * kTypes.size() * kComparisons.size() + code], op::COMPARE.opcode, code,
            kStepsByType[type], kFirstConnectionCode + connection};
}

struct FlagLine {
    Comparison comparison;
    Flag flag;
};

// The C series has the first three.
constexpr FlagLine kFlagLines[] = {
    {kGreater, Flag::Greater},   {kEqual, Flag::Equal},
    {kLess, Flag::Less},         {kGreaterOrEqual, Flag::GreaterOrEqual},
    {kNotEqual, Flag::NotEqual}, {kLessOrEqual, Flag::LessOrEqual},
};

void EmitCompareFlagLines(Writer& w, const MaybeOperand& left, const MaybeOperand& right, const StepRule& steps) {
    const auto lines = std::span(kFlagLines).first(w.global().IsCsCj() ? std::size(kFlagLines) : 3);
    const bool keeps = w.source().KeepsCondition();
    for (const FlagLine& line : lines) {
        w.instruction(&line == &lines.front() ? op::MPS : &line == &lines.back() && !keeps ? op::MPP : op::MRD);
        w.instruction(CompareContact(kAnd, kDoubleWord, line.comparison).Taking(steps), {left, right});
        w.coil(op::OUT, w.params().FlagDevice(line.flag));
    }
    if (keeps) w.instruction(op::MPP);
}

Result ConvertCMP(Writer& w) {
    w.loadPointers({1, 2}, Writer::Pulse::Never);
    StageOperandsToTemp(w);
    EmitCompareFlagLines(w, w.temporary(0), w.temporary(2), kStepsByType[kDoubleWord]);
    return w.finish(kCmpWarning);
}

// Compare contacts have no pulse form. @CMP compares what it staged on the rising edge; @CMPL has nothing staged, so
// it compares on every scan.
Result ConvertCMPL(Writer& w) {
    if (w.source().IsRising()) w.warn(kCompareEveryScanWarning);
    w.loadPointers({1, 2}, Writer::Pulse::Never);
    EmitCompareFlagLines(w, w.doubleWord(1), w.doubleWord(2), CountingOnSmallCpu(3, 5, 2));
    return w.finish(kCmplWarning);
}

// A contact has nowhere to load a pointer, and the target keeps no real or string in bit devices.
MaybeOperand ComparedOperand(const Writer& w, Type type, int position) {
    const Operand& operand = w.source()[position];
    if (operand.IsIndirect() || (operand.IsChannelArea() && type >= kReal)) return std::nullopt;
    return type == kDoubleWord ? w.doubleWord(position) : type == kReal ? w.real(position) : w.word(position);
}

Sequence Compare(Connection connection, Type type, Comparison comparison) {
    return [type, contact = CompareContact(connection, type, comparison)](Writer& w) {
        const Result pending = EmitPendingMultiInput(w);
        w.instruction(contact, {ComparedOperand(w, type, 1), ComparedOperand(w, type, 2)});
        if (!w.failed()) return pending;
        if (w.global().IsCsCj()) return WriteContactSubstitute(w);
        w.discard();
        return WriteContact(w, op::AND, std::nullopt);
    };
}

// One source instruction for each comparison, with function codes at a fixed distance. Series 2 has only AND forms,
// without the AND.
void AddCompareContacts(TableBuilder& tables, std::string_view suffix, Type type, int code, int distance) {
    for (Comparison comparison : {kEqual, kNotEqual, kLess, kLessOrEqual, kGreater, kGreaterOrEqual}) {
        const std::string mnemonic = fmt::format("{}{}({})", kComparisons[comparison], suffix, code);
        if (type <= kDoubleWord) tables.Add({{"", mnemonic, "", Compare(kAnd, type, comparison)}});
        for (Connection connection : {kLoad, kAnd, kOr}) {
            tables.Add({{kConnections[connection] + mnemonic, Compare(connection, type, comparison)}});
        }
        code += distance;
    }
}

// The C series writes a bit number in BCD, #0012 for bit 12. Where it has a hexadecimal digit, #000C, only the
// hexadecimal reading names a bit; and where it has none, only the decimal one does, but for bits 0 to 9, which are
// the same in both.
std::optional<int> CSeriesBitNumber(const Operand& operand) {
    if (!operand.Is(Area::Hexadecimal) || !operand.number) return std::nullopt;
    return operand.bcd ? static_cast<int>(*operand.bcd) : *operand.number;
}

// TST DM100 #0012  ->  AND D100.C        ANDTST D100 #000A  ->  AND D100.A
MaybeOperand TestedBit(const Writer& w) {
    const SourceInstruction& source = w.source();
    const auto bit = w.global().IsCsCj() ? ParseConstantOperand(source[2]) : CSeriesBitNumber(source[2]);
    if (!bit || !source[1].IsMemory()) return std::nullopt;
    return w.resolver().BitOfWord(source[1], *bit);
}

Sequence Test(const TargetInstruction& contact) {
    return [&contact](Writer& w) {
        const Result pending = EmitPendingMultiInput(w);
        const Result own = WriteContact(w, contact, TestedBit(w));
        return own == kConverted ? pending : own;
    };
}

constexpr int kTableWords = 16;

// BKCMP takes word devices only, so a table of channels is copied to the temporary words from `offset` on.
MaybeOperand TableInWords(Writer& w, int position, int offset) {
    if (w.source()[position].IsWordArea()) return w.block(position, kTableWords);
    w.instruction(op::BMOV, {w.block(position, kTableWords), w.temporary(offset), K(kTableWords)});
    return w.temporary(offset);
}

// MCMP D0 W0 H5  ->  BMOV K4M0 t0 K16 / BKCMP<> D0 t0 L80 K16
// A result word that the target does not have is refused: on the error substitute, its 16 bits would cover the
// flag substitutes that follow it.
Result ConvertMCMP(Writer& w) {
    const Operand& result = w.source()[3];
    if (result.Is(Area::Timer, Area::Counter) || result.IsIndirect()) return w.refuse(kMcmpError);
    MaybeOperand result_bits = w.resolver().BitOfWord(result, 0);
    if (result.Is(Area::Extended) && !w.global().IsCsCj()) result_bits.reset();

    w.loadPointers({1, 2});
    const MaybeOperand first = TableInWords(w, 1, 0);
    const MaybeOperand second = TableInWords(w, 2, w.source()[1].IsWordArea() ? 0 : kTableWords);
    w.instruction(op::BKCMP_NE, {first, second, result_bits, K(kTableWords)});
    for (int position : {1, 2}) w.useBlock(position, kTableWords);
    return w.finish();
}

}  // namespace

void AddCompares(TableBuilder& tables) {
    using namespace op;
    // Its frame ends in the code too, where the flags' substitutes are written.
    constexpr RowFacts kFramedCompare{
        .role = Role::FramedOutput, .notes_before_frame_end = true, .flags = FlagWrites::Compare};
    // clang-format off
    tables.Add({
        {"{,@}CMP(20)",          "{,@}CMP(020)",  "CMP(020)",      kFramedCompare, ConvertCMP},
        {"{,@}CMPL(60)",         "{,@}CMPL(060)", "CMPL(060)",     kFramedCompare, ConvertCMPL},
        {"FUN60",                "",              "",              {.flags = FlagWrites::Compare}, ConvertCMPL},
        {"{,@}{MCMP(19),FUN19}", "{,@}MCMP(019)", "{,@}MCMP(019)", ConvertMCMP},
        {"",                     "",              "LDTST(350)",    Test(LD)},
        {"",                     "TST(350)",      "ANDTST(350)",   Test(AND)},
        {"",                     "",              "ORTST(350)",    Test(OR)},
        {"",                     "",              "LDTSTN(351)",   Test(LDI)},
        {"",                     "TSTN(351)",     "ANDTSTN(351)",  Test(ANI)},
        {"",                     "",              "ORTSTN(351)",   Test(ORI)},
    });
    AddCompareContacts(tables, "S",  kWord,       302, 5);
    AddCompareContacts(tables, "SL", kDoubleWord, 303, 5);
    AddCompareContacts(tables, "F",  kReal,       329, 1);
    AddCompareContacts(tables, "$",  kString,     670, 1);
    // clang-format on
}

}  // namespace zelvor
