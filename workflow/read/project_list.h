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

    // Lines by their index, `end` not included.
    struct Range {
        std::size_t begin = 0;
        std::size_t end = std::string::npos;
    };

    struct HereText {
        std::span<const std::string_view> lines;  // between the lines of the two delimiters
        std::string_view last;                    // what stands before the closing delimiter in its line
        std::size_t next;                         // the line behind that
    };

    CCXProjectList() = default;
    CCXProjectList(const CCXProjectList&) = delete;  // the lines point into the text

    // False for a line that is too long.
    [[nodiscard]] bool SplitLines(std::string text);
    [[nodiscard]] std::span<const std::string_view> Lines() const { return lines_; }
    // False when the text ends inside a here-text or between a BEGIN and its END.
    [[nodiscard]] bool IsComplete() const { return is_complete_; }

    // The line of the last key. Each key is the first of its kind behind the one before.
    [[nodiscard]] Found FindKeyIn(Range range, std::initializer_list<std::string_view> keys) const;
    [[nodiscard]] Found FindKey(std::string_view key) const { return FindKeyIn({}, {key}); }
    [[nodiscard]] Found FindKey2(std::string_view key1, std::string_view key2) const {
        return FindKeyIn({}, {key1, key2});
    }
    [[nodiscard]] Found FindKey3(std::string_view key1, std::string_view key2, std::string_view key3) const {
        return FindKeyIn({}, {key1, key2, key3});
    }
    [[nodiscard]] Found FindKeyFrom(std::size_t start, std::initializer_list<std::string_view> keys) const {
        return FindKeyIn({start}, keys);
    }
    [[nodiscard]] Found FindSecondProgram() const { return FindKey2("Program[", "Program["); }
    // A key of the block itself: one that stands before the first block inside it.
    [[nodiscard]] Found FindKeyInBlock(Range block, std::string_view key) const;

    // The lines behind a key's line up to the END of its block, and no further than `limit`.
    [[nodiscard]] Range BlockOf(std::size_t key_line, std::size_t limit = std::string::npos) const;

    // What follows ":=" in a line, as it stands; as a number (0 for none); and as a text in quotes.
    [[nodiscard]] std::string_view Value(std::size_t key_line) const;
    [[nodiscard]] int Number(std::size_t key_line) const;
    [[nodiscard]] std::string_view QuotedText(std::size_t key_line) const;

    // The here-text whose delimiter is the line behind `line`; nothing when it is never closed.
    [[nodiscard]] std::optional<HereText> HereTextAfter(std::size_t line) const;
    // The lines of a key's here-text; nothing when it has none.
    [[nodiscard]] std::optional<std::span<const std::string_view>> DataLines(std::size_t key_line) const;

    // The names of the project and of its first program; empty when the file has none.
    [[nodiscard]] std::string_view GetName() const;
    [[nodiscard]] std::string_view GetProgramName() const;

private:
    void IndexKeys();
    // 1 for a line that opens a block, -1 for one that closes it.
    [[nodiscard]] int Nesting(std::size_t line) const;

    std::string text_;
    std::vector<std::string_view> lines_;
    std::string initials_;  // each line's first byte behind its white space, 0 in a here-text: searches skim this
    bool is_complete_ = true;
};

}  // namespace zelvor
