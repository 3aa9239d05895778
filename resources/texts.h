#pragma once

#include <fmt/printf.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace zelvor {

enum class TextId : uint16_t {
#define ZELVOR_TEXT(name, number, wording) name = number,
#include "resources/texts.def"
#undef ZELVOR_TEXT
};

// The program's numbered texts, in code page 932. It starts with the built-in wording of texts.def.
class Texts {
public:
    Texts();

    [[nodiscard]] const std::string& operator[](TextId id) const { return texts_.at(id); }

    // Fills the text's printf conversions; strings pass through byte for byte.
    template <typename... Args>
    [[nodiscard]] std::string Format(TextId id, const Args&... args) const {
        return fmt::sprintf((*this)[id], args...);
    }

    // Takes a text (code page 932) of a resource bundle in place of the built-in one. Refuses an unknown number, and a
    // text whose conversions are not exactly the built-in's, so that Format is safe whatever the bundle holds.
    [[nodiscard]] bool Replace(uint16_t number, std::string text);

private:
    std::unordered_map<TextId, std::string> texts_;
};

}  // namespace zelvor
