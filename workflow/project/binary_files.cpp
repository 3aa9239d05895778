// The files that need no template. Comments and values share a shape: header, directory, then each table's records.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <ranges>

#include "workflow/project/file_header.h"
#include "workflow/project/project_files.h"

namespace zelvor {
namespace {

using namespace std::string_view_literals;

// What marks a file as a ladder program, in the header and behind it.
constexpr auto kProgramOptions = "\x03\x03\x01\x08\x04\x03\x00\x00\x00\x00\x00"sv;
constexpr auto kProgramLeader = "\x04\x00\xFF\xFF"sv;

constexpr int kCommentDirectoryHeadSize = 10;
constexpr int kCommentDirectoryEntrySize = 10;

auto UsedTables(std::span<const DeviceTable> tables) {
    return tables | std::views::filter([](const DeviceTable& table) { return !table.IsEmpty(); });
}

// A count field holds 32,767 at most, so a longer table takes several entries, one behind the other:
// D0 to D32767 is {D, 0, 32767} and {D, 32767, 1}.
constexpr int kMaxCount = std::numeric_limits<int16_t>::max();

int EntriesOf(const DeviceTable& table) { return (table.Count() + kMaxCount - 1) / kMaxCount; }

int CountEntries(std::span<const DeviceTable> tables) {
    int entries = 0;
    for (const DeviceTable& table : UsedTables(tables)) entries += EntriesOf(table);
    return entries;
}

// Each entry of a comment file ends in two more bytes.
void WriteDirectoryEntries(Fields& file, const DeviceTable& table, bool with_end) {
    for (int first = table.First(), end = first + table.Count(); first < end; first += kMaxCount) {
        file.U16(Describe(table.GetDevice()).code).U32(first).U16(std::min(end - first, kMaxCount));
        if (with_end) file.U16(0);
    }
}

std::string WithRecords(Fields& file, std::span<const DeviceTable> tables) {
    for (const DeviceTable& table : UsedTables(tables)) file.Bytes(table.Records());
    return file.Take();
}

}  // namespace

std::string WriteProjectInf(const TargetModelInfo& cpu, std::string_view title) {
    return InitFileHeader(cpu, title).Take();
}

std::string WriteCommentFile(const TargetModelInfo& cpu, std::span<const DeviceTable> comments) {
    const int entries = CountEntries(comments);
    Fields file = InitFileHeader(cpu);
    file.U16(kCommentDirectoryHeadSize + kCommentDirectoryEntrySize * entries).U32(0);
    file.U8(CTarnProj::kCommentSize).U8(CTarnProj::kLabelSize).U16(entries);
    for (const DeviceTable& table : UsedTables(comments)) WriteDirectoryEntries(file, table, true);
    return WithRecords(file, comments);
}

std::string WriteProgramFile(const TargetModelInfo& cpu, std::string_view title, std::string_view code) {
    return InitFileHeader(cpu, title, kProgramOptions).Bytes(kProgramLeader).Bytes(code).Take();
}

std::string WriteDeviceValueFile(const TargetModelInfo& cpu, std::span<const DeviceTable> values) {
    Fields file = InitFileHeader(cpu);
    file.U16(CountEntries(values));
    for (const DeviceTable& table : UsedTables(values)) WriteDirectoryEntries(file, table, false);
    return WithRecords(file, values);
}

}  // namespace zelvor
