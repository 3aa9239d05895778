#pragma once

#include <cstddef>
#include <string>

#include "engine/buffer.h"

namespace zelvor {

// The program in its two forms.
struct ConvertedProgram {
    static constexpr std::size_t kMaxCodeBytes = 1'536'000 - 1;  // the last byte of the program area stays free

    Buffer code{kMaxCodeBytes};
    std::string ladder_csv;  // the rows, without the file's head
};

}  // namespace zelvor
