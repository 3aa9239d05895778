/*
 * Turns the I/O table into rack names and slot labels, and changes unit codes between ordinary and
 * special I/O. DescribeRacks goes through racks and slots in order and carries an address from
 * slot to slot, so a label can depend on the units before it. Names and points come from one table
 * of unit kinds; ToggleSpecialUnit does without that table and works on the class and size of the
 * code.
 */
#include "workflow/parameters/io_slots.h"

#include <fmt/printf.h>

#include <algorithm>

#include "platform/cp932.h"

namespace zelvor {
namespace {

// The sources on which a kind goes by its name. On the others GetUnitKindText treats it like an
// unknown code.
enum class NamedFor { All, C200H, Others };

struct UnitKind {
    uint8_t code;
    TextId name;
    int points = 0;  // how far the address of a remote master behind it moves on
    NamedFor named_for = NamedFor::All;
};

// The search takes the first entry with a code, so a second one for the same code would have no
// effect. Where points are left out they are 0, and the address behind that unit stays at its
// head.
constexpr UnitKind kUnitKinds[] = {
    {0x00, TextId::UnitEmpty},
    {0x01, TextId::UnitDummy16, 16},
    {0x02, TextId::UnitDummy32, 32},
    {0x03, TextId::UnitDummy64, 64},
    {0x04, TextId::UnitDummy96, 0, NamedFor::C200H},
    {0x05, TextId::UnitDummy128, 0, NamedFor::C200H},
    {0x06, TextId::UnitDummy48, 0, NamedFor::C200H},
    {0x11, TextId::UnitInput16, 16},
    {0x12, TextId::UnitInput32, 32},
    {0x13, TextId::UnitInput64, 64},
    {0x14, TextId::UnitInput96, 96},
    {0x15, TextId::UnitInput128, 128},
    {0x16, TextId::UnitInput48},
    {0x21, TextId::UnitOutput16, 16},
    {0x22, TextId::UnitOutput32, 32},
    {0x23, TextId::UnitOutput64, 64},
    {0x24, TextId::UnitOutput96},
    {0x25, TextId::UnitOutput128},
    {0x26, TextId::UnitOutput48},
    {0x31, TextId::UnitMixed16, 16},
    {0x32, TextId::UnitMixed32, 32},
    {0x33, TextId::UnitMixed64, 64},
    {0x34, TextId::UnitMixed96},
    {0x35, TextId::UnitMixed128},
    {0x36, TextId::UnitMixed48},
    {0x41, TextId::UnitSpecialInput16, 16},
    {0x42, TextId::UnitSpecialInput32, 32},
    {0x43, TextId::UnitSpecialInput64, 64},
    {0x44, TextId::UnitSpecialInput96},
    {0x45, TextId::UnitSpecialInput128},
    {0x46, TextId::UnitSpecialInput48},
    {0x51, TextId::UnitSpecialOutput16, 16},
    {0x52, TextId::UnitSpecialOutput32, 32},
    {0x53, TextId::UnitSpecialOutput64, 64},
    {0x61, TextId::UnitSpecialMixed16, 16},
    {0x62, TextId::UnitSpecialMixed32, 32},
    {0x63, TextId::UnitSpecialMixed64, 64},
    {kInterruptUnit, TextId::UnitInterrupt16, 16, NamedFor::Others},
};

constexpr TextId kRackNames[IoTable::kRacks] = {
    TextId::MainRack,       TextId::ExpansionRack1, TextId::ExpansionRack2, TextId::ExpansionRack3,
    TextId::ExpansionRack4, TextId::ExpansionRack5, TextId::ExpansionRack6, TextId::ExpansionRack7,
};

const UnitKind* FindUnitKind(uint8_t code) {
    const auto* found = std::ranges::find(kUnitKinds, code, &UnitKind::code);
    return found == std::end(kUnitKinds) ? nullptr : found;
}

// A kind kept for the other group counts as unknown: 0x04 has its name on the C200H and the text
// of an empty slot elsewhere, while the interrupt unit gets no text on the C200H.
std::string GetUnitKindText(uint8_t code, bool c200h, const Texts& texts) {
    const UnitKind* kind = FindUnitKind(code);
    if (kind && kind->named_for != (c200h ? NamedFor::Others : NamedFor::C200H)) return texts[kind->name];
    return c200h ? "" : texts[TextId::UnitEmpty];
}

int GetUnitPoints(uint8_t code) {
    const UnitKind* kind = FindUnitKind(code);
    return kind ? kind->points : 0;
}

// The cast keeps a negative address to four hexadecimal digits: -1 would show as FFFF, while 32
// shows as 020.
std::string SlotLabel(int slot, int address, const std::string& kind, bool remote) {
    static const std::string kFormat = cp932::FromUtf8("スロット%d [%03X] %s%s");
    return fmt::sprintf(kFormat, slot, static_cast<uint16_t>(address), kind, remote ? "(SYSBUS)" : "");
}

}  // namespace

std::vector<RackLabels> DescribeRacks(const IoTable& io, Group group, const Texts& texts) {
    const bool c200h = group == Group::C200H;
    const int slots = group == Group::C1000H ? kC1000HSlotsPerRack : kSlotsPerRack;
    std::vector<RackLabels> racks(c200h ? kC200HRacks : IoTable::kRacks);
    // Not set back at a new rack: outside the C200H, a remote master in a rack's first slot
    // continues from the rack before.
    int next_address = 0;
    for (int rack = 0; rack < std::ssize(racks); ++rack) {
        racks[rack].name = texts[kRackNames[rack]];
        for (int slot = 0; slot < slots; ++slot) {
            const uint8_t code = io.unit_codes[rack][slot];
            const int head = io.head_addresses[rack][slot];
            // A remote master has no address of its own. It shows that of its slot on the C200H, where every slot
            // has a channel, and elsewhere the one behind the last unit.
            const bool remote = c200h ? io.remote_masters[rack][slot] != 0 : head == IoTable::kNoAddress;
            const int remote_address = c200h ? (rack * slots + slot) * kBitsPerWord : next_address;
            // A remote master leaves the address alone, so two in a row show the same one outside
            // the C200H. A 32-point input unit (0x12) at 64 moves it to 96, shown as 060.
            if (!remote) next_address = head + GetUnitPoints(code);
            racks[rack].slot_labels.push_back(
                SlotLabel(slot, remote ? remote_address : head, GetUnitKindText(code, c200h, texts), remote));
        }
    }
    return racks;
}

// Three pairs of classes, each listed in both directions, so that a second call leads back to the
// first class.
uint8_t ToggleSpecialUnit(uint8_t unit_code) {
    const UnitSize size = SizeOf(unit_code);
    switch (ClassOf(unit_code)) {
    case UnitClass::Input: return UnitCode(UnitClass::SpecialInput, size);
    case UnitClass::Output: return UnitCode(UnitClass::SpecialOutput, size);
    case UnitClass::Mixed: return UnitCode(UnitClass::SpecialMixed, size);
    case UnitClass::SpecialInput: return UnitCode(UnitClass::Input, size);
    case UnitClass::SpecialOutput: return UnitCode(UnitClass::Output, size);
    case UnitClass::SpecialMixed: return UnitCode(UnitClass::Mixed, size);
    default: return unit_code;
    }
}

}  // namespace zelvor
