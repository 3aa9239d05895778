#include "resources/texts.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cp932.h"

namespace zelvor {
namespace {

constexpr std::pair<TextId, std::string_view> kBuiltInTexts[] = {
#define ZELVOR_TEXT(name, number, wording) {TextId::name, wording},
#include "resources/texts.def"
#undef ZELVOR_TEXT
};

// "%5d: %s 100%%" -> "%5d", "%s". Each runs from its "%" to the first byte that is not a digit, so anything that the
// built-in texts do not use ("%*d", "%.9f", a "%" at the end) yields a conversion that none of them has.
// No second byte of a double-byte character is a "%".
std::vector<std::string_view> Conversions(std::string_view format) {
    std::vector<std::string_view> conversions;
    for (size_t start = format.find('%'); start != format.npos;) {
        const size_t last = format.find_first_not_of("0123456789", start + 1);
        const auto conversion = format.substr(start, last == format.npos ? last : last - start + 1);
        if (conversion != "%%") conversions.push_back(conversion);
        start = format.find('%', start + conversion.size());
    }
    return conversions;
}

}  // namespace

Texts::Text::Text(std::string text) : wording(std::move(text)) {
    const std::string_view format = wording;
    for (std::size_t start = format.find('%'); start != format.npos; start = format.find('%', start)) {
        Conversion& conversion = conversions.emplace_back();
        conversion.start = start;
        if (format.substr(start).starts_with("%%")) {
            conversion.is_percent_sign = true;
            start = conversion.end = start + 2;
            continue;
        }
        // "%", an optional "0", the width, the kind; Replace lets no other form in.
        std::size_t at = start + 1;
        conversion.zeros = at < format.size() && format[at] == '0';
        at += conversion.zeros;
        for (; at < format.size() && format[at] >= '0' && format[at] <= '9'; ++at) {
            conversion.width = conversion.width * 10 + (format[at] - '0');
        }
        conversion.kind = at < format.size() ? format[at] : '\0';
        start = conversion.end = std::min(at + 1, format.size());
    }
}

Texts::Texts() {
    for (const auto& [id, wording] : kBuiltInTexts) texts_.emplace(id, Text(cp932::FromUtf8(wording)));
}

void Texts::Fill(const Text& text, std::span<const Argument> arguments, std::string& out) {
    const std::string_view format = text.wording;
    out.clear();
    out.reserve(format.size() + 16);
    // Appending no padding would still be a call.
    const auto pad = [&out](std::size_t count, char c) {
        if (count > 0) out.append(count, c);
    };
    std::size_t done = 0;
    std::size_t next = 0;
    for (const auto& [start, end, is_percent_sign, zeros, width, kind] : text.conversions) {
        out += format.substr(done, start - done);
        done = end;
        if (is_percent_sign) {
            out += '%';
            continue;
        }
        if (next == arguments.size()) continue;
        const Argument& argument = arguments[next++];
        if (!argument.is_number) {
            pad(width - std::min(width, argument.text.size()), ' ');
            out += argument.text;
            continue;
        }
        // Each base by a call of its own, since to_chars has a faster way for a base that it knows.
        char digits[24];
        const bool hex = kind == 'X';
        char* const digits_end = hex ? std::to_chars(digits, std::end(digits), argument.bits, 16).ptr
                                     : std::to_chars(digits, std::end(digits), argument.magnitude).ptr;
        const auto length = static_cast<std::size_t>(digits_end - digits);
        if (hex) {
            for (char* digit = digits; digit != digits_end; ++digit) {
                if (*digit >= 'a') *digit = static_cast<char>(*digit - 'a' + 'A');
            }
        }
        const bool minus = !hex && argument.is_negative;
        const std::size_t padding = width - std::min(width, length + minus);
        if (!zeros) pad(padding, ' ');
        if (minus) out += '-';
        if (zeros) pad(padding, '0');
        out.append(digits, length);
    }
    out += format.substr(done);
}

bool Texts::Replace(uint16_t number, std::string text) {
    const auto entry = texts_.find(TextId{number});
    if (entry == texts_.end() || Conversions(text) != Conversions(entry->second.wording)) return false;
    entry->second = Text(std::move(text));
    return true;
}

}  // namespace zelvor
