// Source controllers whose I/O tables give every kind of channel.
#pragma once

#include <stdexcept>
#include <string_view>

#include "engine/global_data.h"

namespace zelvor::test {

inline CGlobalData Controllers(std::string_view source, std::string_view target = "JB3(R)") {
    CGlobalData global;
    global.SetSourceModel(source);
    if (!global.SetTargetCpu(target)) throw std::invalid_argument("no such target");
    return global;
}

// The channels are packed, so that none keeps its number:
//
//     source   30    31    0     1     2       110   111
//     target   X00   X10   X20   Y30   mixed   Y50   X60
inline CGlobalData PackedC200HX(std::string_view target = "JB3(R)") {
    CGlobalData global = Controllers("C200HX", target);
    global.Params.io.fixed_address = 1;
    global.Params.io.unit_codes[0] = {0x12, 0x11, 0x21, 0x31, 0x62};
    global.Params.io.unit_numbers[0][4] = 1;
    return global;
}

// Channel 0 is an input, 1 to 4 are a special unit's inputs, and the rest outputs. Timer 7 became retentive.
inline CGlobalData WiredCJ2H(std::string_view target = "JB3(R)") {
    CGlobalData global = Controllers("CJ2H", target);
    global.Params.io.unit_codes[0] = {0x11, 0x43};
    global.RetentiveTimerMarks.set(7);
    return global;
}

}  // namespace zelvor::test
