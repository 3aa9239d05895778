#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "resources/texts.h"

namespace zelvor {

// Where and why a file cannot be what it claims to be. The reason's text takes the line's number and up to two more.
struct SourceDamage {
    TextId reason;
    std::size_t line;  // from 0
    int64_t first = 0;
    int64_t second = 0;

    [[nodiscard]] std::string Text(const Texts& texts) const { return texts.Format(reason, line + 1, first, second); }
};

// Rows of hexadecimal text, "44 3D 30 ...", as bytes: one for every third character.
[[nodiscard]] std::string DecodeHexLines(std::span<const std::string_view> lines);

// The text of a .cxt file as lines, and the searches by key. A line "begins with" a key behind its leading white space.
// Lines inside a here-text are never taken for keys.
//
//     Name:="Conveyor";
//     Memory:=
//     BEGIN                   opens the key's block
//      Data:=
//     $?St$Bk?_#[1]           the delimiter opens a here-text ...
//     44 3D 30 3A 32 2C
//     $?St$Bk?_#[1]           ... and closes it
//     END;
class CCXProjectList {
public:
    static constexpr std::size_t kMaxLineBytes = 500;
    // No here-text of an export is longer: a statement list holds no more lines than a program.
    static constexpr std::size_t kMaxTextLines = 65'536;
    static constexpr std::size_t kNoLimit = std::string::npos;
    static constexpr int32_t kAnyDepth = INT32_MAX;
    using Found = std::optional<std::size_t>;

    // Lines by their index, `end` not included.
    struct Range {
        std::size_t begin = 0;
        std::size_t end = kNoLimit;

        [[nodiscard]] bool Holds(std::size_t line) const { return line >= begin && line < end; }
    };

    struct HereText {
        std::span<const std::string_view> lines;  // between the lines of the two delimiters
        std::string_view last;                    // what stands before the closing delimiter in its line
        std::size_t next;                         // the line behind that

        // The first that is not empty.
        [[nodiscard]] std::string_view FirstLine() const;
    };

    CCXProjectList() = default;
    CCXProjectList(const CCXProjectList&) = delete;  // the lines point into the text

    // False for a line that is too long. The lines end with the first damage.
    [[nodiscard]] bool SplitLines(std::string text);
    // Once the file has been read, only its text is needed, by what points into it: this frees all else that the
    // lines take. No search may follow.
    void ReleaseIndex();
    [[nodiscard]] std::span<const std::string_view> Lines() const { return lines_; }
    // A line without its leading white space.
    [[nodiscard]] std::string_view Unindented(std::size_t line) const;
    // The first place at which the text is not made of keys, their blocks, their lists and their here-texts: a line
    // that is too long or none of these, a BEGIN or a here-text that follows no key, an END that closes nothing or is
    // missing, the end of the file inside a block, a list or a here-text.
    [[nodiscard]] const std::optional<SourceDamage>& Damage() const { return damage_; }
    // The blocks that are open behind a line.
    [[nodiscard]] int32_t Depth(std::size_t line) const { return depths_[line]; }

    // The line of the last key. Each key is the first of its kind behind the one before, in whatever block.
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
    // Every line of the range that begins with the key and lies no deeper than `max_depth`.
    [[nodiscard]] std::vector<std::size_t> FindKeys(Range range, std::string_view key,
                                                    int32_t max_depth = kAnyDepth) const;
    // The first key of the block's own level, none of the blocks inside it; and the first from line `start` on.
    [[nodiscard]] Found FindOwnKey(Range block, std::string_view key) const { return FindOwnKeyFrom(block, 0, key); }
    [[nodiscard]] Found FindOwnKeyFrom(Range block, std::size_t start, std::string_view key) const;
    // A key that stands before the first block inside `block`.
    [[nodiscard]] Found FindKeyInBlock(Range block, std::string_view key) const;
    // Blocks that we do not know may use the same keys as those we do. So of all the lines with a key, these take
    // only the ones that lie least deep.
    [[nodiscard]] Found FindOuterKey(Range range, std::string_view key) const;
    [[nodiscard]] std::vector<std::size_t> FindOuterKeys(Range range, std::string_view key) const;
    // Of those, the keys that have no value in their own line, but a block or a here-text.
    [[nodiscard]] std::vector<std::size_t> FindOuterBareKeys(Range range, std::string_view key) const;

    // A key's block. Without a BEGIN, that is the rest of the block in which the key stands.
    [[nodiscard]] Range BlockOf(std::size_t key_line, std::size_t limit = kNoLimit) const;
    // The block in which a line stands, as far as it lies within `bounds`.
    [[nodiscard]] Range BlockAround(std::size_t line, Range bounds) const;

    // A project may hold several controllers, each with several programs and function blocks. Only the first program of
    // the first controller is converted.
    [[nodiscard]] Range Controller() const { return controller_; }
    [[nodiscard]] std::optional<Range> FirstProgram() const { return first_program_; }
    // The line at which the next program or controller begins.
    [[nodiscard]] std::size_t FirstProgramLimit() const { return first_program_limit_; }
    [[nodiscard]] bool HasFurtherPrograms() const {
        return FindKeyFrom(first_program_limit_, {"Program["}).has_value();
    }
    // The first program; without one, the list of programs, or else the whole controller.
    [[nodiscard]] Range ProgramBlock() const;
    // A key of the first program, or else one that stands beside it; never that of a function block or other program.
    [[nodiscard]] Found FindProgramKey(std::string_view key) const;

    // The names of the project and of its first program; empty when the file has none.
    [[nodiscard]] std::string_view GetName() const { return TextOf({}, "Name:=").value_or(""); }
    [[nodiscard]] std::string_view GetProgramName() const;

    // What follows ":=" in a line: as it stands; as a number (0 for none); and without its quotes, if it has them.
    [[nodiscard]] std::string_view Value(std::size_t key_line) const;
    [[nodiscard]] int Number(std::size_t key_line) const;
    [[nodiscard]] std::optional<std::string_view> QuotedText(std::size_t key_line) const {
        return Unquoted(Value(key_line));
    }
    // The same for a value that is read already.
    [[nodiscard]] static std::optional<std::string_view> Unquoted(std::string_view value);

    // The here-text whose delimiter is the line behind `line`; nothing when it is not closed before `limit`.
    [[nodiscard]] std::optional<HereText> HereTextAfter(std::size_t line, std::size_t limit = kNoLimit) const;
    // The same for a key; nothing when its value stands in its own line.
    [[nodiscard]] std::optional<HereText> HereTextOf(std::size_t key_line, std::size_t limit = kNoLimit) const;
    // The bytes of a key's hexadecimal here-text; empty when it has none.
    [[nodiscard]] std::string DataBytes(std::size_t key_line) const;
    // The first line of that here-text that is not 32 byte codes "5B 4F 4D ...", or, as its last, 1 to 32 of them.
    [[nodiscard]] Found BadDataLine(std::size_t key_line) const;
    // The keys "Data:=" of the first controller's I/O table and memory.
    [[nodiscard]] Found IoTableData() const;
    [[nodiscard]] Found MemoryData() const;
    // The bytes of the memory's here-text; empty when the file has none.
    [[nodiscard]] std::string MemoryBytes() const;
    // The text of a key in the range; of a here-text, its first line. Nothing when the key is not there.
    [[nodiscard]] std::optional<std::string_view> TextOf(Range range, std::string_view key) const;

private:
    // What the lines read so far leave open.
    struct Index {
        int32_t depth = 0;
        std::vector<std::size_t> open_blocks;       // their BEGIN lines
        std::optional<std::string_view> delimiter;  // of the here-text
        const char* closing = nullptr;              // where its closing delimiter stands in the text
        std::string list_end;                       // of the variable list
        std::size_t opening = 0;                    // the first line of either
        bool follows_key = false;                   // one that has no value in its line
        bool follows_variable = false;              // one whose comment is a here-text
    };

    // Notes what the line, the one at `at`, opens or closes, and gives its initial.
    [[nodiscard]] char IndexLine(std::string_view untrimmed_line, std::size_t at, Index& index);
    // A line of the open here-text. The one that holds its closing delimiter closes it.
    void NoteHereTextLine(std::string_view line, std::size_t at, Index& index);
    void FinishIndex(const Index& index);
    [[nodiscard]] std::optional<SourceDamage> FindUnbalancedEnd() const;
    [[nodiscard]] bool IsBareKey(std::size_t line) const;
    void NoteDamage(TextId reason, std::size_t line, int64_t first = 0, int64_t second = 0);
    [[nodiscard]] std::optional<HereText> HereTextAt(std::size_t delimiter_line, std::size_t limit) const;
    void FindFirstProgram();
    [[nodiscard]] Found FindNext(Range range, std::string_view key, int32_t max_depth = kAnyDepth) const;
    // The first line of the range that lies less deep than `depth`, or the range's end.
    [[nodiscard]] std::size_t EndOfDepth(Range range, int32_t depth) const;

    std::string text_;
    std::vector<std::string_view> lines_;
    std::vector<char> initials_;  // each line's first byte behind its white space, 0 in a here-text: searches skim this
    std::vector<int32_t> depths_;  // the blocks that are open after each line
    // The BEGIN and END lines of the blocks that span more than kLongBlock lines, by their BEGIN: the program and its
    // sections, which are looked through several times.
    static constexpr std::size_t kLongBlock = 64;
    std::vector<std::pair<std::size_t, std::size_t>> long_blocks_;
    std::optional<SourceDamage> damage_;
    Range controller_;
    std::optional<Range> first_program_;
    std::size_t first_program_limit_ = kNoLimit;
};

}  // namespace zelvor
