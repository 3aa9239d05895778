// The file holds the I/O table as bytes: a header text, then one or two bytes for each slot, which each source group
// reads in its own way. Head addresses count points, sixteen to a channel.
#include "workflow/read/io_table_reader.h"

#include <algorithm>
#include <span>

namespace zelvor {
namespace {

struct Unit {
    uint8_t byte;
    uint8_t code;
    // How far the unit moves the running address. It stays 0 in the C200H tables, where addresses
    // come from the slot or from the byte itself.
    int points = 0;
};

// Units whose byte also tells their number, and with it their place:  head = (byte - origin) * kPoints
struct NumberedUnits {
    static constexpr int kPoints = 32;

    uint8_t first;
    uint8_t last;
    uint8_t code;
    // For 0x41 with origin 50 the head is (65 - 50) * 32 = 480 points, which is channel 30.
    int origin;
};

// Where the description of a C200H remote master's slaves begins.
struct RemoteMaster {
    uint8_t byte;
    // This and the two members below are offsets behind the header: a byte with one bit per slave
    // rack, the first slot's byte, and the first pair of word counts.
    int rack_mask;
    int slots;
    int special_units;
};

// clang-format off
constexpr Unit kC1000HUnits[] = {
    {0x00, 0x00,  0}, {0x01, 0x71, 16},
    {0x10, 0x01, 16}, {0x11, 0x02, 32}, {0x15, 0x03, 64},
    {0xC0, 0x11, 16}, {0xF0, 0x12, 32}, {0xFF, 0x13, 64},
    {0x80, 0x21, 16}, {0xA0, 0x22, 32}, {0xAA, 0x23, 64},
                      {0xB0, 0x32, 32}, {0xAF, 0x33, 64},
};

constexpr Unit kC200HUnits[] = {{0x00, 0x01}, {0x01, 0x11}, {0x05, 0x11}, {0x03, 0x21}, {0x0F, 0x21}, {0x07, 0x31}};
constexpr NumberedUnits kC200HNumberedUnits[] = {
    {0x41, 0x4A, 0x22, 50}, {0x4B, 0x54, 0x12, 60}, {0x55, 0x5D, 0x23,  70},
    {0x5F, 0x67, 0x13, 80}, {0x69, 0x72, 0x32, 90}, {0x73, 0x7B, 0x33, 100},
};
constexpr Unit kC200HSlaveOnlyUnits[] = {
    {0xC0, 0x91}, {0xF0, 0x92}, {0xFF, 0x93}, {0x80, 0xA1}, {0xA0, 0xA2}, {0xAA, 0xA3}, {0xB0, 0xB2}, {0xAF, 0xB3},
};
constexpr RemoteMaster kC200HMasters[] = {{0xC0, 60, 62, 206}, {0xC4, 226, 228, 372}};

constexpr Unit kCsCjUnits[] = {
    {0x00, 0x00,  0},
    {0x02, 0x11, 16}, {0x03, 0x12, 32}, {0x04, 0x16, 48}, {0x05, 0x13, 64}, {0x06, 0x14, 96}, {0x07, 0x15, 128},
    {0x50, 0x21, 16}, {0x58, 0x22, 32}, {0x60, 0x23, 64}, {0x68, 0x23, 64},
};
constexpr Unit kCjOnlyUnits[] = {{0x92, 0x32, 32}, {0x9B, 0x33, 64}};
constexpr Unit kCsOnlyUnits[] = {
    {0x01, 0x11, 16}, {0x48, 0x21, 16}, {0x70, 0x24, 96}, {0x78, 0x25, 128},
    {0x92, 0x31, 32}, {0x9B, 0x32, 64}, {0xA4, 0x36, 96}, {0xAD, 0x33, 128}, {0xB6, 0x34, 192}, {0xBF, 0x35, 256},
};
// clang-format on

constexpr int kCjRacks = 4;
constexpr int kCsCjSlotBytes = 2;
constexpr uint8_t kDummy16 = UnitCode(UnitClass::Empty, UnitSize::Points16);

// The first match wins, so `units` goes before `more_units`. The pointer leads into a constant
// table and stays valid; null means that neither table knows the byte.
const Unit* FindUnit(uint8_t byte, std::span<const Unit> units, std::span<const Unit> more_units = {}) {
    for (const auto table : {units, more_units}) {
        if (const auto unit = std::ranges::find(table, byte, &Unit::byte); unit != table.end()) return &*unit;
    }
    return nullptr;
}

// Nothing for a byte that is no remote master.
std::optional<int> SlaveRacksOfC1000HMaster(uint8_t byte) {
    constexpr int kLoneMaster = 0x50, kMasterWithSlaves = 0x60, kBytesOfAKind = 8;
    if (byte >= kLoneMaster && byte < kLoneMaster + kBytesOfAKind) return 0;
    // 0x60 to 0x67 give one rack, 0x68 to 0x6F two. The division rounds towards zero, so 0x5F
    // would also come out as one rack; the test of the byte below keeps it out.
    const int racks = (byte - kMasterWithSlaves) / kBytesOfAKind + 1;
    if (byte >= kMasterWithSlaves && racks <= kC1000HMaxSlaveRacks) return racks;
    return std::nullopt;
}

// Unit n of the C200H is 0x81 + 4n to 0x83 + 4n; all but the tenth may also have bit 6 set.
std::optional<uint8_t> SpecialUnitNumber(uint8_t byte) {
    // 0x8A gives (0x0A) / 4 = unit 2, and 0xC1, with bit 6 set, gives unit 0. 0xA5 is unit 9, but
    // 0xE5 is refused, as bit 6 lowers the count by one.
    const int number = (byte & 0x3F) / 4;
    const int count = byte & 0x40 ? IoTable::kSpecialUnits - 1 : IoTable::kSpecialUnits;
    if (byte < 0x80 || byte % 4 == 0 || number >= count) return std::nullopt;
    return number;
}

constexpr std::size_t kModelAt = 27, kMaxHeader = 100;

// The header ends in "] model CPU ".
std::size_t HeaderSize(std::string_view data) {
    const auto behind_blank = [data](std::size_t from) {
        // A missing blank counts as one at kMaxHeader, so the result is then above kMaxHeader and
        // HasIoTableHeader refuses the data. With "CJ1M CPU11 " from 27 on, the blanks stand at 31
        // and 37, and the header has 38 bytes.
        return std::max(from, std::min(data.find(' ', from), kMaxHeader)) + 1;
    };
    return behind_blank(behind_blank(kModelAt));
}

// Serves one Read. It writes straight into the I/O table of the context, which must be cleared
// beforehand, because a slot with an unknown byte is left untouched. Slots are read in rising
// order, since the C1000H, CS and CJ addresses depend on the units before them.
class IoTableReader {
public:
    IoTableReader(Context& context, std::string data)
        : context_(context), io_(context.global.Params.io), data_(std::move(data)), base_(HeaderSize(data_)) {}

    IoTableStatus Read() {
        switch (context_.global.GetSourceGroup()) {
        case Group::C1000H: return ReadRacks(IoTable::kRacks, kC1000HSlotsPerRack, 0, &IoTableReader::ReadC1000HSlot);
        case Group::C200H: return ReadRacks(kC200HRacks, kSlotsPerRack, kDummy16, &IoTableReader::ReadC200HSlot);
        case Group::CJ: return ReadRacks(kCjRacks, kSlotsPerRack, 0, &IoTableReader::ReadCsCjSlot);
        default: return ReadRacks(IoTable::kRacks, kSlotsPerRack, 0, &IoTableReader::ReadCsCjSlot);
        }
    }

private:
    struct Slot {
        int rack;
        int slot;
        int position;  // counted through all racks

        auto& operator()(auto& per_slot) const { return per_slot[rack][slot]; }
    };

    [[nodiscard]] uint8_t Byte(std::size_t offset) const {
        // Bytes behind the end read as 0, so a short table is read as if padded with zeros.
        return base_ + offset < data_.size() ? data_[base_ + offset] : 0;
    }

    IoTableStatus ReadRacks(int racks, int slots, uint8_t empty_code, void (IoTableReader::*read_slot)(Slot)) {
        bool has_unit = false;
        for (int position = 0; position < racks * slots; ++position) {
            const Slot at{position / slots, position % slots, position};
            (this->*read_slot)(at);
            // A remote master may leave its slot with the empty code. A table with nothing but
            // such masters therefore gives NoUnits, which goes before RemoteMaster.
            has_unit |= at(io_.unit_codes) != empty_code;
        }
        if (!has_unit) return IoTableStatus::NoUnits;
        return met_remote_master_ ? IoTableStatus::RemoteMaster : IoTableStatus::Read;
    }

    void Place(Slot at, uint8_t code, int head_address) {
        at(io_.unit_codes) = code;
        at(io_.head_addresses) = static_cast<int16_t>(head_address);
    }

    // Units of 16 and 32 points at the start of a table get the heads 0 and 16, and the next unit
    // begins at 48.
    void PlaceNext(Slot at, const Unit& unit) {
        Place(at, unit.code, next_address_);
        next_address_ += unit.points;
    }

    void ReportRemoteMaster(Slot at) {
        met_remote_master_ = true;
        context_.reading_status.Add(context_.texts.Format(TextId::RemoteMasterFound, at.rack, at.slot));
    }

    void ReadC1000HSlot(Slot at) {
        const uint8_t byte = Byte(at.position);
        if (const Unit* unit = FindUnit(byte, kC1000HUnits)) return PlaceNext(at, *unit);

        const auto slave_racks = SlaveRacksOfC1000HMaster(byte);
        if (!slave_racks) return;
        const uint8_t code = UnitCode(UnitClass::RemoteMaster, static_cast<UnitSize>(*slave_racks));
        // The master takes no points itself. One without slaves gets code 0 and so does not count
        // as a unit.
        Place(at, *slave_racks > 0 ? code : 0, IoTable::kNoAddress);
        ReportRemoteMaster(at);
        // The slave racks are read here, before the next slot, so that their points come between
        // the units in front of the master and those behind it. The rack number runs on from one
        // master to the next.
        for (int count = 0; count < *slave_racks; ++count) ReadC1000HSlaveRack(next_slave_rack_++);
    }

    void ReadC1000HSlaveRack(int rack) {
        if (rack >= IoTable::kRacks) return;
        // The slave slots stand behind the slots of all main racks, whether those are used or not.
        const int first = IoTable::kRacks * kC1000HSlotsPerRack + rack * IoTable::kSlaveSlots;
        for (int slot = 0; slot < IoTable::kSlaveSlots; ++slot) {
            const Unit* unit = FindUnit(Byte(first + slot), kC1000HUnits);
            if (!unit || unit->code == kInterruptUnit) continue;
            io_.slave_unit_codes[rack][slot] = unit->code;
            // Slave units move the running address, though no head address is stored for them.
            next_address_ += unit->points;
        }
    }

    void ReadC200HSlot(Slot at) {
        const uint8_t byte = Byte(at.position);
        // Each slot owns one channel whatever it holds, so an empty slot does not shift those
        // behind it.
        const int fixed_address = at.position * kBitsPerWord;
        if (const Unit* unit = FindUnit(byte, kC200HUnits)) return Place(at, unit->code, fixed_address);
        if (const auto number = SpecialUnitNumber(byte)) return ReadC200HSpecialUnit(at, *number);
        for (const NumberedUnits& units : kC200HNumberedUnits) {
            // Bytes between the ranges, such as 0x5E and 0x68, belong to no unit.
            if (byte < units.first || byte > units.last) continue;
            return Place(at, units.code, (byte - units.origin) * NumberedUnits::kPoints);
        }
        for (const RemoteMaster& master : kC200HMasters) {
            if (byte != master.byte) continue;
            // The master's slot becomes a 16-point dummy at its own channel, the same code as an
            // empty slot; the flags below are what tells it apart.
            Place(at, kDummy16, fixed_address);
            at(io_.remote_masters) = io_.remote_or_special = 1;
            ReportRemoteMaster(at);
            ReadC200HSlaveRacks(master);
        }
    }

    void ReadC200HSpecialUnit(Slot at, uint8_t number) {
        constexpr int kDescriptions = 40;
        // Each unit has two bytes, found by its number and not by its slot: unit 3 has its output
        // words at 46 and its input words at 47.
        const uint8_t type = at(io_.output_words) = Byte(kDescriptions + 2 * number);
        const uint8_t kind = at(io_.input_words) = Byte(kDescriptions + 2 * number + 1);
        at(io_.unit_numbers) = number;
        Place(at, GetUnitKindCode(type, kind), FirstChannelOfSpecialUnit(number) * kBitsPerWord);
        // Two words of output alone do not set the flag; two of each, 4 in all, do.
        if (type + kind > 2) io_.remote_or_special = 1;
    }

    void ReadC200HSlaveRacks(const RemoteMaster& master) {
        for (int position = 0; position < kC200HSlaveRacks * kSlotsPerRack; ++position) {
            const Slot at{position / kSlotsPerRack, position % kSlotsPerRack, position};
            // Bit n stands for rack n, so 0x05 means racks 0 and 2. Slots of a rack that is left
            // out still count in `position`, which keeps the later racks at their fixed offsets.
            if (!(Byte(master.rack_mask) >> at.rack & 1)) continue;
            const uint8_t byte = Byte(master.slots + position);
            if (const Unit* unit = FindUnit(byte, kC200HUnits, kC200HSlaveOnlyUnits)) {
                at(io_.slave_unit_codes) = unit->code;
            } else if (const auto number = SpecialUnitNumber(byte)) {
                // Word counts are kept by unit number and codes by slot; the unit number stored
                // for the slot links the two.
                const uint8_t type = io_.slave_output_words[*number] = Byte(master.special_units + 2 * *number);
                const uint8_t kind = io_.slave_input_words[*number] = Byte(master.special_units + 2 * *number + 1);
                at(io_.slave_unit_numbers) = *number;
                at(io_.slave_unit_codes) = GetUnitKindCode(type, kind);
            }
        }
    }

    void ReadCsCjSlot(Slot at) {
        constexpr uint8_t kTakesNoChannels = 0x80;
        const std::size_t record = kCsCjSlotBytes * at.position;
        // The slot keeps code 0 and the running address, and the next unit starts at that same
        // address.
        if (Byte(record + 1) & kTakesNoChannels) return Place(at, 0, next_address_);
        using Units = std::span<const Unit>;
        // The same byte can mean different units: 0x9B is 64 points with code 0x33 on a CJ, and 64
        // points with code 0x32 on a CS. The arrays differ in length, so both are made spans to
        // share one type.
        const Units own = context_.global.GetSourceGroup() == Group::CJ ? Units(kCjOnlyUnits) : Units(kCsOnlyUnits);
        if (const Unit* unit = FindUnit(Byte(record), kCsCjUnits, own)) PlaceNext(at, *unit);
    }

    Context& context_;
    IoTable& io_;
    std::string data_;
    // Must be declared behind data_, since its initializer reads data_.
    std::size_t base_;
    int next_address_ = 0;
    int next_slave_rack_ = 0;
    bool met_remote_master_ = false;
};

}  // namespace

// Pure output or input of one or two words gets a class of its own. Everything else is mixed with
// 32 points, including 0 and 0, or three words of output alone.
uint8_t GetUnitKindCode(uint8_t type, uint8_t kind) {
    const auto is_small = [](uint8_t words) { return words == 1 || words == 2; };
    if (kind == 0 && is_small(type)) return UnitCode(UnitClass::SpecialOutput, static_cast<UnitSize>(type));
    if (type == 0 && is_small(kind)) return UnitCode(UnitClass::SpecialInput, static_cast<UnitSize>(kind));
    return UnitCode(UnitClass::SpecialMixed, UnitSize::Points32);
}

bool HasIoTableHeader(std::string_view data) {
    return data.starts_with('[') && HeaderSize(data) <= std::min(data.size(), kMaxHeader);
}

// HeaderSize can exceed the data when a blank is missing; the minimum makes the body 0 then
// instead of wrapping around.
std::size_t IoTableBodySize(std::string_view data) { return data.size() - std::min(data.size(), HeaderSize(data)); }

// A C-series table ends with the descriptions of the last unit or slave rack that it can hold; a CS or CJ table holds
// the records of one to all of the racks.
bool IsIoTableLayout(std::string_view data, Group source_group) {
    constexpr std::size_t kC1000HSize = IoTable::kRacks * (kC1000HSlotsPerRack + IoTable::kSlaveSlots);
    constexpr std::size_t kC200HSize = kC200HMasters[1].special_units + 2 * IoTable::kSpecialUnits;
    constexpr std::size_t kRackSize = kCsCjSlotBytes * kSlotsPerRack;
    // substr throws for a start behind the end, so short data gives an empty model instead.
    const std::string_view model = data.substr(std::min(kModelAt, data.size()));
    const Group named = SourceGroupOf(model.substr(0, model.find(' ')));
    const Group group = named != Group::Unknown ? named : source_group;
    const std::size_t size = IoTableBodySize(data), racks = group == Group::CJ ? kCjRacks : IoTable::kRacks;
    switch (group) {
    case Group::C1000H: return size == kC1000HSize;
    case Group::C200H: return size == kC200HSize;
    // Only whole racks are accepted, from one up to the group's number of racks.
    default: return size % kRackSize == 0 && size >= kRackSize && size <= racks * kRackSize;
    }
}

IoTableStatus ReadIOTable(Context& context, const CCXProjectList& file) {
    // Cleared before the file is looked at, so that a file without a table does not keep the
    // previous project's units.
    context.global.Params.io = {};
    const auto data = file.IoTableData();
    if (!data) {
        context.reading_status.Add(context.texts[TextId::IoTableMissing]);
        return IoTableStatus::Read;
    }
    const IoTableStatus status = IoTableReader(context, file.DataBytes(*data)).Read();
    // An empty table is reported as empty and then also as read.
    if (status == IoTableStatus::NoUnits) context.reading_status.Add(context.texts[TextId::IoTableEmpty]);
    context.reading_status.Add(context.texts[TextId::IoTableRead]);
    return status;
}

}  // namespace zelvor
