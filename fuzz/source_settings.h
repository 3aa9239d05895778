#pragma once

#include <string_view>
#include <utility>

#include "engine/global_data.h"
#include "platform/little_endian.h"

namespace zelvor::fuzz {

// What the user would choose, taken from the first bytes of a source. Those are the "CX" of "CXProgVer", which nothing
// reads, so every input stays a plain .cxt file.
struct SourceSettings {
    static constexpr std::size_t kBytes = 2;

    explicit SourceSettings(std::string_view source) {
        constexpr uint32_t kErrorModes = 3;
        constexpr uint32_t kInputsPerSave = 4;  // saving takes longer than all the rest
        uint32_t rest = ReadLittleEndian(source.substr(0, kBytes));
        const auto take = [&rest](uint32_t choices) { return std::exchange(rest, rest / choices) % choices; };
        saves = take(kInputsPerSave) == kInputsPerSave - 1;  // as "CX" does
        target_choice = take(kTargetModels.size());
        error_mode = static_cast<ErrorMode>(take(kErrorModes));
        for (bool* option : {&add_statement, &add_stop, &delete_relays, &packs_relays}) *option = take(2);
    }

    void ApplyTo(ConversionParameters& params) const {
        params.error_mode = error_mode;
        params.add_statement = add_statement;
        params.add_stop = add_stop;
        params.delete_relays = delete_relays;
        params.io.fixed_address = packs_relays;
    }

    bool saves;
    std::size_t target_choice;
    ErrorMode error_mode;
    bool add_statement, add_stop, delete_relays, packs_relays;
};

}  // namespace zelvor::fuzz
