// param.zhm: the header, the source's I/O table as blocks, the template's own blocks, and a terminator.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "workflow/project/file_header.h"
#include "workflow/project/project_files.h"

namespace zelvor {
namespace {

using namespace std::string_view_literals;

// A block begins with its length and one of these.
enum class Block : uint16_t {
    IoAssignment = 0x0400,
    Bases = 0x0401,
    RemoteHead = 0x0403,
    InterruptSlots = 0x0405,
    RemoteSlots = 0x0406,
    Closing = 0xFE00,
};
constexpr uint16_t kTerminator = 0xFFFF;

enum class UnitType : uint8_t { Empty = 1, Input = 2, Output = 3, Special = 4, Cpu = 5, Mixed = 6 };

// Also sets the size of the interrupt marks, half a byte a slot, for a C200H source too.
constexpr int kC1000HSlots = IoTable::kRacks * kC1000HSlotsPerRack;
constexpr int kC200HSlots = kC200HRacks * kSlotsPerRack;
constexpr std::size_t kModelNameSize = 16;

// How many of the source's slots and racks are carried over.
struct Layout {
    Group group;
    int slots_per_rack;
    // Counted through all racks: a position divided by slots_per_rack gives the rack, and the
    // remainder the slot.
    int slots;
    int bases;
};

// The group and the rack width come from the source, the room from the target CPU. A C200H source
// keeps its own rack count, and its slots are also capped at what those racks hold, so that no
// position leads to a rack beyond them.
Layout LayoutOf(const CGlobalData& global) {
    struct Room {
        int slots;
        int bases;
    };
    constexpr Room kSmallest{16, 3}, kSmall{24, 5}, kFull{64, 8};
    // The name is tested first, so JA1S gets 16 slots whatever IsSmallCpu says of it.
    const Room cpu = global.TargetCpu().name == "JA1S" ? kSmallest : global.IsSmallCpu() ? kSmall : kFull;
    const Group group = global.GetSourceGroup();
    if (group == Group::C200H) return {group, kSlotsPerRack, std::min(cpu.slots, kC200HSlots), kC200HRacks};
    return {group, group == Group::C1000H ? kC1000HSlotsPerRack : kSlotsPerRack, cpu.slots, cpu.bases};
}

UnitType GetUnitType(uint8_t code, Group group) {
    // Compares places in UnitSize, not points: 48 stands last, behind 128. So an output unit of 48
    // points exceeds Points64 and becomes Special, while an input unit of 48 stays Input. A code
    // without a size becomes Special too.
    const auto sized = [size = SizeOf(code)](UnitSize largest, UnitType type) {
        return size != UnitSize::None && size <= largest ? type : UnitType::Special;
    };
    switch (ClassOf(code)) {
    case UnitClass::Empty: return code == 0 ? UnitType::Empty : sized(UnitSize::Points64, UnitType::Empty);
    case UnitClass::Input: return sized(UnitSize::Points48, UnitType::Input);
    case UnitClass::Output: return sized(UnitSize::Points64, UnitType::Output);
    case UnitClass::Mixed: return sized(UnitSize::Points64, UnitType::Mixed);
    case UnitClass::RemoteMaster: {
        // For this class the size part of the code is compared as a number of slave racks, hence
        // the cast.
        constexpr auto kMostSlaveRacks = static_cast<UnitSize>(kC1000HMaxSlaveRacks);
        return group == Group::C1000H ? sized(kMostSlaveRacks, UnitType::Empty) : UnitType::Special;
    }
    default: return UnitType::Special;
    }
}

// Only input units come in the sizes behind 64 points.
int GetUnitPoints(uint8_t code, Group group) {
    // Indexed by the value of UnitSize: 3 gives 64, 6 gives 48. The test against `largest` comes
    // before the lookup and keeps the index inside the array.
    constexpr std::array kPointsBySize{0, 16, 32, 64, 96, 128, 48};
    const UnitSize largest = ClassOf(code) == UnitClass::Input ? UnitSize::Points48 : UnitSize::Points64;
    const bool has_points = ClassOf(code) < UnitClass::Interrupt || (code == kInterruptUnit && group == Group::C1000H);
    return has_points && SizeOf(code) <= largest ? kPointsBySize[static_cast<std::size_t>(SizeOf(code))] : 0;
}

void WriteBlock(Fields& file, Block block, std::string_view body) {
    constexpr std::size_t kHeadSize = 4;
    // The length counts its own four bytes: a body of 2 gives 6. It has 16 bits, so head and body
    // together must stay within 65,535 bytes.
    file.U16(kHeadSize + body.size()).U16(static_cast<uint16_t>(block)).Bytes(body);
}

std::string BuildIoAssignBlock(const IoTable& io, const Layout& layout) {
    // 1 + 1 + 2 + 2 bytes and the 16 of the blank model name; it must change with write_entry.
    constexpr int kEntrySize = 22;
    constexpr int kCpuPosition = 0xFF, kCpuPoints = 16, kCpuAddress = 0x3E00;
    Fields body;
    const auto write_entry = [&body](int position, UnitType type, int points, int address) {
        body.U8(position).U8(static_cast<uint8_t>(type)).U16(points).U16(address).Text("", kModelNameSize);
    };
    // The CPU has an entry of its own before the slots, hence the 1: 64 slots make 65 entries.
    body.U32(1 + layout.slots).U16(kEntrySize);
    write_entry(kCpuPosition, UnitType::Cpu, kCpuPoints, kCpuAddress);
    for (int position = 0; position < layout.slots; ++position) {
        const auto [rack, slot] = std::div(position, layout.slots_per_rack);
        const uint8_t code = io.unit_codes[rack][slot];
        const int points = GetUnitPoints(code, layout.group);
        // On C200H the table's addressing mode decides for all slots alike, even empty ones;
        // elsewhere a slot without points gets kNoAddress.
        const bool has_address = layout.group == Group::C200H ? !io.fixed_address : points != 0;
        const int address = has_address ? io.head_addresses[rack][slot] : IoTable::kNoAddress;
        write_entry(position, GetUnitType(code, layout.group), points, address);
    }
    return body.Take();
}

std::string BuildBaseBlock(const Layout& layout) {
    constexpr int kEntrySize = 52;
    const char filler = layout.group == Group::C200H ? ' ' : '\0';
    Fields body;
    // Unlike the I/O block, this gives the size of all entries together: 8 bases make 416.
    body.U16(layout.bases).U16(kEntrySize * layout.bases);
    for (int base = 0; base < layout.bases; ++base) {
        body.U16(base).Fill(kModelNameSize, filler).U16(layout.slots_per_rack).Fill(2 * kModelNameSize, filler);
    }
    return body.Take();
}

// Half a byte for each slot of the source, the low one first. Nothing when no slot holds an interrupt unit.
std::optional<std::string> MarkInterruptSlots(const IoTable& io, const Layout& layout) {
    // Two slots share a byte: position 4 sets 0x08 in byte 2, position 5 sets 0x80 there.
    constexpr int kMark = 0x8;
    const int source_slots = layout.group == Group::C1000H  ? kC1000HSlots
                             : layout.group == Group::C200H ? kC200HSlots
                                                            : 0;
    std::optional<std::string> marks;
    // Runs over the source's slots, not layout.slots, so a unit beyond the target's room is marked
    // as well. Other groups have 0 slots here and get no marks.
    for (int position = 0; position < source_slots; ++position) {
        const auto [rack, slot] = std::div(position, layout.slots_per_rack);
        if (io.unit_codes[rack][slot] != kInterruptUnit) continue;
        if (!marks) marks.emplace(kC1000HSlots / 2, '\0');
        (*marks)[position / 2] |= static_cast<char>(kMark << position % 2 * kBitsPerDigit);
    }
    return marks;
}

std::string BuildRemoteBlocks(std::string_view interrupt_slots) {
    constexpr std::size_t kRemoteHeadSize = 8;
    Fields blocks;
    WriteBlock(blocks, Block::RemoteHead, std::string(kRemoteHeadSize, '\0'));
    WriteBlock(blocks, Block::InterruptSlots, interrupt_slots);
    WriteBlock(blocks, Block::RemoteSlots, std::string(interrupt_slots.size(), '\0'));
    return blocks.Take();
}

}  // namespace

std::string WriteParamFile(std::string_view sample, const CGlobalData& global, const IoTable& io) {
    const Layout layout = LayoutOf(global);
    const auto interrupt_slots = MarkInterruptSlots(io, layout);
    // Its length is also how much of the template is skipped behind the header. When empty, the
    // template's own remote blocks are kept.
    const std::string remote_blocks = interrupt_slots ? BuildRemoteBlocks(*interrupt_slots) : "";

    // The sv suffix matters: "\0"sv is one zero byte, where a plain literal would convert to an
    // empty view and leave the options unset.
    Fields file = InitFileHeader(global.TargetCpu(), {}, interrupt_slots ? "\0"sv : ""sv);
    WriteBlock(file, Block::IoAssignment, BuildIoAssignBlock(io, layout));
    WriteBlock(file, Block::Bases, BuildBaseBlock(layout));
    // The template begins with a header and with remote blocks of its own.
    file.Bytes(remote_blocks).Bytes(sample.substr(std::min(sample.size(), FileHeader::kSize + remote_blocks.size())));
    if (interrupt_slots) WriteBlock(file, Block::Closing, "\0\0"sv);
    return file.U16(kTerminator).Take();
}

}  // namespace zelvor
