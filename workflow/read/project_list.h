#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zelvor {

[[nodiscard]] std::string_view TrimLeft(std::string_view line);

// Takes the first line off `text` and gives it without its end: CR LF, LF or CR.
[[nodiscard]] std::string_view TakeLine(std::string_view& text);

// Rows of hexadecimal text, "44 3D 30 ...", as bytes: one for every third character, and no more than `max_bytes`.
[[nodiscard]] std::string DecodeHexLines(std::span<const std::string_view> lines, std::size_t max_bytes);

// The text of a .cxt file as lines, and the searches by key. A line "begins with" a key behind its leading white space.
// Lines inside a here-text are never taken for keys.
//
//     Name:="Conveyor";
//     Data:=
//     $?St$Bk?_#[1]           the delimiter opens a here-text ...
//     44 3D 30 3A 32 2C
//     $?St$Bk?_#[1]           ... and closes it
class CCXProjectList {
public:
    static constexpr std::size_t kMaxLineBytes = 500;
    using Found = std::optional<std::size_t>;

    CCXProjectList() = default;
    CCXProjectList(const CCXProjectList&) = delete;  // the lines point into the text

    // False for a line that is too long.
    [[nodiscard]] bool SplitLines(std::string text);
    [[nodiscard]] std::span<const std::string_view> Lines() const { return lines_; }

    // The line of the last key. Each key is the first of its kind behind the one before.
    [[nodiscard]] Found FindKey(std::string_view key) const { return FindKeyFrom(0, {key}); }
    [[nodiscard]] Found FindKey2(std::string_view key1, std::string_view key2) const {
        return FindKeyFrom(0, {key1, key2});
    }
    [[nodiscard]] Found FindKey3(std::string_view key1, std::string_view key2, std::string_view key3) const {
        return FindKeyFrom(0, {key1, key2, key3});
    }
    [[nodiscard]] Found FindKeyFrom(std::size_t start, std::initializer_list<std::string_view> keys) const;

    // The lines between the delimiters of the here-text that follows a key's line; nothing when it has none or the
    // file ends inside it.
    [[nodiscard]] std::optional<std::span<const std::string_view>> DataLines(std::size_t key_line) const;

    // The names of the project and of its first program; empty when the file has none.
    [[nodiscard]] std::string_view GetName() const;
    [[nodiscard]] std::string_view GetProgramName() const;

private:
    std::string text_;
    std::vector<std::string_view> lines_;
};

}  // namespace zelvor
