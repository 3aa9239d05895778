#include "resources/texts.h"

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

bool Texts::Replace(uint16_t number, std::string text) {
    const auto entry = texts_.find(TextId{number});
    if (entry == texts_.end() || Conversions(text) != Conversions(entry->second)) return false;
    entry->second = std::move(text);
    return true;
}

}  // namespace zelvor
