#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/cp932.h"
#include "platform/little_endian.h"

namespace zelvor {

// A text field at `at`: cut after a whole character, and padded with blanks. Gives the field's end.
inline char* PutTextField(std::string_view text, std::size_t size, char* at) {
    text = cp932::Cut(text, size);
    return std::fill_n(std::ranges::copy(text, at).out, size - text.size(), ' ');
}

// Collects the fields of a binary file, one after the other:  Fields().U16(count).Text(title, 32).Take()
class Fields {
public:
    Fields& U8(uint32_t value) { return Number(value, 1); }
    Fields& U16(uint32_t value) { return Number(value, 2); }
    Fields& U32(uint32_t value) { return Number(value, 4); }

    Fields& Bytes(std::string_view bytes) {
        bytes_ += bytes;
        return *this;
    }
    Fields& Fill(std::size_t count, char filler) {
        bytes_.append(count, filler);
        return *this;
    }
    // Zeros up to where the next field begins.
    Fields& SkipTo(std::size_t offset) {
        bytes_.resize(offset);
        return *this;
    }
    // As PutTextField.
    Fields& Text(std::string_view text, std::size_t size) {
        const std::size_t start = bytes_.size();
        bytes_.resize(start + size);
        PutTextField(text, size, bytes_.data() + start);
        return *this;
    }

    [[nodiscard]] std::string Take() { return std::move(bytes_); }

private:
    Fields& Number(uint32_t value, std::size_t size) {
        AppendLittleEndian(bytes_, value, size);
        return *this;
    }

    std::string bytes_;
};

}  // namespace zelvor
