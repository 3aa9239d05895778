#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zelvor {

// Code items or CSV rows being collected. It knows its limit, counts the target's steps, and can be cut back.
class Buffer {
public:
    struct Mark {
        std::size_t size = 0;
        int steps = 0;
    };

    explicit Buffer(std::size_t limit) : limit_(limit) {}

    // Takes all that `append` adds to the string it is given, or nothing when that does not fit.
    [[nodiscard]] bool Write(auto append, int steps = 0) {
        const Mark start = End();
        append(bytes_);
        steps_ += steps;
        if (bytes_.size() <= limit_) return true;
        CutBack(start);
        return false;
    }
    // The same for bytes whose length is known, which are refused before they are copied.
    [[nodiscard]] bool Append(std::string_view bytes, int steps = 0) {
        if (bytes.size() > limit_ - bytes_.size()) return false;
        bytes_ += bytes;
        steps_ += steps;
        return true;
    }

    // Room for all that the buffer may take and for `overshoot` bytes more, the most that one write adds, so that the
    // bytes never move while they are written. Only what is written takes memory.
    void ReserveAll(std::size_t overshoot) { bytes_.reserve(limit_ + overshoot); }

    [[nodiscard]] Mark End() const { return {bytes_.size(), steps_}; }
    void CutBack(Mark mark) {
        bytes_.erase(mark.size);
        steps_ = mark.steps;
    }
    void Clear() {
        bytes_.clear();
        steps_ = 0;
    }

    [[nodiscard]] std::string_view Bytes() const { return bytes_; }
    [[nodiscard]] int Steps() const { return steps_; }
    [[nodiscard]] bool IsEmpty() const { return bytes_.empty(); }

private:
    std::size_t limit_;
    std::string bytes_;
    int steps_ = 0;
};

}  // namespace zelvor
