#pragma once

#include <cstddef>
#include <string>

#include "engine/buffer.h"
#include "engine/parameters.h"
#include "workflow/project/tarn_project.h"

namespace zelvor {

// The program and what goes with it, each in its two forms. The CSV texts are the rows, without their file's head.
struct ConvertedProgram {
    static constexpr std::size_t kProgramAreaBytes = 1'536'000;
    static constexpr std::size_t kMaxCodeBytes = kProgramAreaBytes - 1;  // the last byte stays free

    Buffer code{kMaxCodeBytes};
    std::string ladder_csv;
    CTarnProj tables;
    std::string global_comment_csv;
    std::string local_comment_csv;
    // What the parameter dialog changes later is for the next conversion.
    IoTable io;
};

}  // namespace zelvor
