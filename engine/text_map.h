#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace zelvor {

// A hash table for mnemonics and symbols. Each source line is looked up several times, and with keys this short
// std::unordered_map spends most of its time on its hash, its division and its nodes.
template <typename Key, typename Value>
class TextMap {
public:
    using Entry = std::pair<Key, Value>;

    // The first value given for a key stays.
    void Add(std::string_view key, Value value) {
        const std::size_t slot = SlotOf(key);
        if (slots_[slot] != kFree) return;
        entries_.emplace_back(key, std::move(value));
        if (entries_.size() * kSlotsPerEntry <= slots_.size()) {
            slots_[slot] = static_cast<uint32_t>(entries_.size() - 1);
            return;
        }
        slots_.assign(slots_.size() * 2, kFree);
        for (std::size_t index = 0; index < entries_.size(); ++index) Enter(index);
    }

    // Holds until the next Add.
    [[nodiscard]] const Value* Find(std::string_view key) const {
        const uint32_t index = slots_[SlotOf(key)];
        return index == kFree ? nullptr : &entries_[index].second;
    }

    [[nodiscard]] const std::vector<Entry>& Entries() const { return entries_; }

private:
    static constexpr uint32_t kFree = UINT32_MAX;
    static constexpr std::size_t kSlotsPerEntry = 4;

    // The slot that holds the key, or the free one where it belongs.
    [[nodiscard]] std::size_t SlotOf(std::string_view key) const {
        constexpr uint64_t kGoldenRatio = 0x9E37'79B9'7F4A'7C15;
        uint64_t hash = 0;
        for (char c : key) hash = (hash ^ static_cast<uint8_t>(c)) * kGoldenRatio;
        const std::size_t last = slots_.size() - 1;
        std::size_t slot = hash >> 32 & last;
        while (slots_[slot] != kFree && !IsSameKey(entries_[slots_[slot]].first, key)) slot = (slot + 1) & last;
        return slot;
    }

    // Keys are a few bytes long, and a loop compares them sooner than a call of memcmp.
    [[nodiscard]] static bool IsSameKey(std::string_view entered, std::string_view key) {
        if (entered.size() != key.size()) return false;
        for (std::size_t at = 0; at < key.size(); ++at) {
            if (entered[at] != key[at]) return false;
        }
        return true;
    }

    void Enter(std::size_t index) { slots_[SlotOf(entries_[index].first)] = static_cast<uint32_t>(index); }

    std::vector<Entry> entries_;
    std::vector<uint32_t> slots_ = std::vector<uint32_t>(kSlotsPerEntry, kFree);  // a power of two
};

}  // namespace zelvor
