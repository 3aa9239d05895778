/*
 * Keeps device comments and initial values in one table per device, each a single string of
 * fixed-size records that grows when a higher number is stored. A setter finds the table by its
 * device, builds the bytes of one record and hands them to Store, which checks the number. Code
 * that walks the records relies on the range that Store keeps, from the lowest number stored to
 * the end of the string.
 */
#include "workflow/project/tarn_project.h"

#include <algorithm>
#include <array>

#include "platform/fields.h"

namespace zelvor {
namespace {

// The records of a table. They are the same for every target CPU.
constexpr int kRelays = 8192;
constexpr int kAnnunciators = 1024;
constexpr int kTimers = 4096;
constexpr int kSystemDevices = 1000;

auto* FindTable(auto& tables, Device device) {
    const auto found = std::ranges::find(tables, device, &DeviceTable::GetDevice);
    return found == tables.end() ? nullptr : &*found;
}

}  // namespace

// The string reaches to the highest number stored, and gaps are filler. With records of 40 bytes,
// number 5 in an empty table gives 240 bytes, First() 5 and Count() 1. A record shorter than its
// place leaves the bytes behind it as they were; a longer one is cut.
bool DeviceTable::Store(int number, std::string_view record) {
    if (number < 0 || number >= capacity_) return false;
    if (number >= End()) records_.resize((number + 1) * record_size_, filler_);
    record.copy(&records_[number * record_size_], record_size_);
    first_ = std::min(first_, number);
    return true;
}

// A stored record that is all filler counts as not filled, just like one never stored.
bool DeviceTable::IsFilled(int number) const {
    if (number < 0 || number >= End()) return false;
    const std::string_view record = std::string_view(records_).substr(number * record_size_, record_size_);
    return record.find_first_not_of(filler_) != std::string_view::npos;
}

// The tables stand in the order of the files.
CTarnProj::CommentTables CTarnProj::EmptyCommentTables() {
    using enum Device;
    const auto table = [](Device device, int capacity) {
        return DeviceTable(device, capacity, kLabelSize + kCommentSize, ' ');
    };
    return {table(X, kRelays),       table(Y, kRelays),         table(M, kRelays),         table(L, kRelays),
            table(F, kAnnunciators), table(B, kRelays),         table(T, kTimers),         table(C, kTimers),
            table(D, kRegisters),    table(SM, kSystemDevices), table(SD, kSystemDevices), table(R, kRegisters)};
}

CTarnProj::ValueTables CTarnProj::EmptyValueTables() {
    using enum Device;
    const auto table = [](Device device, int capacity) { return DeviceTable(device, capacity, sizeof(uint16_t), 0); };
    return {table(T, kTimers), table(C, kTimers), table(D, kRegisters), table(R, kRegisters)};
}

bool CTarnProj::SetComment(CommentSet set, Device device, int number, std::string_view text, std::string_view label) {
    DeviceTable* table = FindTable(comments_[static_cast<std::size_t>(set)], device);
    if (!table) return false;
    // A record is made for every comment of the source, so in place rather than in a string of its own.
    std::array<char, kLabelSize + kCommentSize> record;
    // The inner call runs first: it fills the label's 8 bytes and returns where the text's 32
    // begin.
    PutTextField(text, kCommentSize, PutTextField(label, kLabelSize, record.data()));
    return table->Store(number, {record.data(), record.size()});
}

bool CTarnProj::HasComment(CommentSet set, Device device, int number) const {
    const DeviceTable* table = FindTable(comments_[static_cast<std::size_t>(set)], device);
    return table && table->IsFilled(number);
}

void CTarnProj::SetDeviceValue(Device device, int number, uint16_t value) {
    if (DeviceTable* table = FindTable(values_, device)) table->Store(number, Fields().U16(value).Take());
}

}  // namespace zelvor
