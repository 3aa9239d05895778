// What the target project holds besides its program: the device comments and the initial values.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/device.h"

namespace zelvor {

// One record for each number of a device. Records that were never stored are all `filler`.
class DeviceTable {
public:
    DeviceTable(Device device, int capacity, std::size_t record_size, char filler)
        : device_(device), capacity_(capacity), record_size_(record_size), filler_(filler), first_(capacity) {}

    // False for a number beyond the table.
    bool Store(int number, std::string_view record);
    [[nodiscard]] bool IsFilled(int number) const;

    [[nodiscard]] Device GetDevice() const { return device_; }
    [[nodiscard]] bool IsEmpty() const { return records_.empty(); }
    // These three cover the lowest to the highest number stored, and need a table that is not empty.
    [[nodiscard]] int First() const { return first_; }
    [[nodiscard]] int Count() const { return End() - first_; }
    [[nodiscard]] std::string_view Records() const { return std::string_view(records_).substr(first_ * record_size_); }

private:
    [[nodiscard]] int End() const { return static_cast<int>(records_.size() / record_size_); }

    Device device_;
    int capacity_;
    std::size_t record_size_;
    char filler_;
    int first_;
    std::string records_;  // from number 0 on
};

enum class CommentSet { Global, Local };

class CTarnProj {
public:
    static constexpr std::size_t kLabelSize = 8;
    static constexpr std::size_t kCommentSize = 32;
    static constexpr int kRegisters = 32'768;  // in the tables of D and R

    // Both texts are cut to their fields. False for a device or a number that cannot have a comment.
    [[nodiscard]] bool SetComment(CommentSet set, Device device, int number, std::string_view text,
                                  std::string_view label);
    // Whether a label or a text stands there that is not all blanks.
    [[nodiscard]] bool HasComment(CommentSet set, Device device, int number) const;

    // For T, C, D and R. A number beyond the device's table is ignored.
    void SetDeviceValue(Device device, int number, uint16_t value);

    [[nodiscard]] std::span<const DeviceTable> Comments(CommentSet set) const {
        return comments_[static_cast<std::size_t>(set)];
    }
    [[nodiscard]] std::span<const DeviceTable> Values() const { return values_; }

private:
    using CommentTables = std::array<DeviceTable, 12>;
    using ValueTables = std::array<DeviceTable, 4>;

    [[nodiscard]] static CommentTables EmptyCommentTables();
    [[nodiscard]] static ValueTables EmptyValueTables();

    std::array<CommentTables, 2> comments_{EmptyCommentTables(), EmptyCommentTables()};
    ValueTables values_ = EmptyValueTables();
};

}  // namespace zelvor
