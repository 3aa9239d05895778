// training_project FILE.cxt
//
// Writes the project that the profile build converts to train the release build: the bench's kind of program, at
// an eighth of its largest size and in other proportions, so that the counts are not those of the measured input.
#include <fmt/format.h>

#include <fstream>

#include "bench/generate.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        fmt::print(stderr, "usage: training_project FILE.cxt\n");
        return 2;
    }
    constexpr zelvor::bench::Shape kShape{.lines = 8'192, .sections = 12, .symbols = 1'500};
    return (std::ofstream(argv[1], std::ios::binary) << zelvor::bench::GenerateProject(kShape)).flush() ? 0 : 1;
}
