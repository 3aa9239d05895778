#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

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

    [[nodiscard]] const std::string& operator[](TextId id) const { return texts_.at(id).wording; }

    // A value for a conversion: a number, or a string that passes through byte for byte.
    struct Argument {
        template <std::integral Number>
        requires(!std::same_as<Number, bool> && !std::same_as<Number, char>)
            Argument(Number number)  // NOLINT(google-explicit-constructor)
            : is_number(true),
              is_negative(std::cmp_less(number, 0)),
              magnitude(is_negative ? uint64_t{0} - static_cast<uint64_t>(number) : static_cast<uint64_t>(number)),
              bits(static_cast<uint64_t>(number) & (sizeof(Number) <= sizeof(int) ? 0xFFFF'FFFF : ~uint64_t{0})) {}
        Argument(std::string_view string) : text(string) {}    // NOLINT(google-explicit-constructor)
        Argument(const std::string& string) : text(string) {}  // NOLINT(google-explicit-constructor)
        Argument(const char* string) : text(string) {}         // NOLINT(google-explicit-constructor)

        bool is_number = false;
        bool is_negative = false;
        uint64_t magnitude = 0;  // for "%d"
        uint64_t bits = 0;       // for "%X": a negative number in the width of an int, or of its own when wider
        std::string_view text;
    };

    // Fills the text's printf conversions as printf does, in the forms that the texts have: "%d", "%X" and "%s", each
    // with or without a width and a leading "0", and "%%".
    template <typename... Args>
    [[nodiscard]] std::string Format(TextId id, const Args&... args) const {
        std::string text;
        FormatInto(text, id, args...);
        return text;
    }
    // The same in place of what `out` holds, which none of the arguments may view, so that a string that is filled
    // again and again keeps its room.
    template <typename... Args>
    void FormatInto(std::string& out, TextId id, const Args&... args) const {
        const Argument arguments[] = {Argument(args)..., Argument("")};
        Fill(texts_.at(id), std::span(arguments, sizeof...(Args)), out);
    }

    // Takes a text (code page 932) of a resource bundle in place of the built-in one. Refuses an unknown number, and a
    // text whose conversions are not exactly the built-in's, so that Format is safe whatever the bundle holds.
    [[nodiscard]] bool Replace(uint16_t number, std::string text);

private:
    // Where a conversion stands in its text, and its form: "%05d" has zeros, the width 5 and the kind 'd'.
    struct Conversion {
        std::size_t start = 0;         // at its "%"
        std::size_t end = 0;           // past its kind
        bool is_percent_sign = false;  // "%%"
        bool zeros = false;
        std::size_t width = 0;
        char kind = '\0';
    };
    // A text with its conversions, found once rather than each time it is filled.
    struct Text {
        explicit Text(std::string wording);

        std::string wording;
        std::vector<Conversion> conversions;
    };

    static void Fill(const Text& text, std::span<const Argument> arguments, std::string& out);

    std::unordered_map<TextId, Text> texts_;
};

}  // namespace zelvor
