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

Texts::Texts() {
    for (const auto& [id, wording] : kBuiltInTexts) texts_.emplace(id, cp932::FromUtf8(wording));
}

std::string Texts::Fill(std::string_view format, std::span<const Argument> arguments) {
    std::string text;
    text.reserve(format.size() + 16);
    // Appending no padding would still be a call.
    const auto pad = [&text](std::size_t count, char c) {
        if (count > 0) text.append(count, c);
    };
    std::size_t next = 0;
    while (!format.empty()) {
        const std::size_t percent = std::min(format.find('%'), format.size());
        text += format.substr(0, percent);
        format.remove_prefix(percent);
        if (format.empty()) break;
        if (format.starts_with("%%")) {
            text += '%';
            format.remove_prefix(2);
            continue;
        }
        // "%", an optional "0", the width, the kind; Replace lets no other form in.
        std::size_t at = 1;
        const bool zeros = at < format.size() && format[at] == '0';
        at += zeros;
        std::size_t width = 0;
        for (; at < format.size() && format[at] >= '0' && format[at] <= '9'; ++at)
            width = width * 10 + (format[at] - '0');
        const char kind = at < format.size() ? format[at] : '\0';
        format.remove_prefix(std::min(at + 1, format.size()));
        if (next == arguments.size()) continue;
        const Argument& argument = arguments[next++];
        if (!argument.is_number) {
            pad(width - std::min(width, argument.text.size()), ' ');
            text += argument.text;
            continue;
        }
        // Each base by a call of its own, since to_chars has a faster way for a base that it knows.
        char digits[24];
        const bool hex = kind == 'X';
        char* const end = hex ? std::to_chars(digits, std::end(digits), argument.bits, 16).ptr
                              : std::to_chars(digits, std::end(digits), argument.magnitude).ptr;
        const auto length = static_cast<std::size_t>(end - digits);
        if (hex) {
            for (char* digit = digits; digit != end; ++digit) {
                if (*digit >= 'a') *digit = static_cast<char>(*digit - 'a' + 'A');
            }
        }
        const bool minus = !hex && argument.is_negative;
        const std::size_t padding = width - std::min(width, length + minus);
        if (!zeros) pad(padding, ' ');
        if (minus) text += '-';
        if (zeros) pad(padding, '0');
        text.append(digits, length);
    }
    return text;
}

bool Texts::Replace(uint16_t number, std::string text) {
    const auto entry = texts_.find(TextId{number});
    if (entry == texts_.end() || Conversions(text) != Conversions(entry->second)) return false;
    entry->second = std::move(text);
    return true;
}

}  // namespace zelvor
