// Statements and notes, as text items and as CSV rows.
#include "engine/statement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "converters/code/code_items.h"
#include "converters/csv/csv_rows.h"
#include "platform/cp932.h"
#include "tests/support/hex.h"

namespace zelvor {
namespace {

using Lines = std::vector<std::string_view>;

// Two bytes in CP932, so a cut that only counted bytes could fall inside it.
const std::string kKanji = cp932::FromUtf8("表");

std::string Letters(std::size_t count) { return std::string(count, 'a'); }

// A line statement fills the second of seven cells, behind an asterisk; the seventh is empty and
// has no quotes.
std::string StatementRow(const std::string& cell) {
    return "\"\"\t\"*" + cell + "\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\r\n";
}

std::string RowsOf(const Lines& lines) {
    std::string rows;
    // The second argument limits the rows. The longest line here, 128 bytes, makes three, so 32
    // for each line is ample.
    CsvWriteLineStatementRows(lines, lines.size() * 32, rows);
    return rows;
}

// A line of up to 64 bytes stays whole. A longer one is cut at the first character boundary from
// byte 63 on, and the rest is measured again: 128 letters give 63, and the 65 left give 63 and 2.
TEST(Statement, IsCutBetweenCharactersAlikeOnBothSides) {
    const std::vector<std::string> cases[] = {
        {""},
        {Letters(64)},
        {Letters(63), Letters(2)},
        {Letters(63), Letters(63), Letters(2)},
        {Letters(62) + kKanji, "a"},
        {Letters(63), kKanji},
    };
    for (const auto& pieces : cases) {
        std::string line, items, rows;
        for (const std::string& piece : pieces) {
            // The size byte stands at both ends and counts the whole item: 64 letters make 68.
            const char length = static_cast<char>(piece.size() + 4);
            line += piece;
            // The brackets build a string first; a char plus a literal would be pointer
            // arithmetic.
            items += length + ("\x80\x01" + piece) + length;
            rows += StatementRow(piece);
        }
        const Buffer block = EncodeTextLines(Lines{line});
        EXPECT_EQ(block.Bytes(), items);
        EXPECT_EQ(block.Steps(), std::ssize(pieces));
        EXPECT_EQ(RowsOf({line}), rows);
    }
}

TEST(Statement, QuotesAreDoubledAfterTheCut) {
    // The raw line has 64 bytes and stays whole. With its quotes doubled before the cut it would
    // have 66 and be split.
    EXPECT_EQ(RowsOf({'"' + Letters(62) + '"', "b"}), StatementRow("\"\"" + Letters(62) + "\"\"") + StatementRow("b"));
}

// A block holds up to 999 bytes: behind 952, 43 letters add 47 and fit, while 44 would make 1000.
// A line that must be cut needs room for a full piece of 68, so at 932 it is dropped, although its
// first piece of 67 would end at 999.
TEST(Statement, ItsItemsAndRowsEndWhereTheBlockIsFull) {
    // Behind thirteen full lines, which take 884 bytes. The cut is at a line and a byte of it, from 0.
    constexpr StatementCut kNone{99, 99};
    const struct {
        std::vector<std::string> lines;
        std::size_t size;
        StatementCut cut;
    } cases[] = {
        {{Letters(64), Letters(64), ""}, 952, {14, 0}},  // nothing follows a dropped line, however short
        {{Letters(64), Letters(43)}, 999, kNone},
        {{Letters(64), Letters(44)}, 952, {14, 0}},
        {{Letters(43), Letters(65)}, 998, {14, 63}},
        {{Letters(44), Letters(65)}, 932, {14, 0}},  // its first piece would fit, but a full one would not
        {{Letters(43), Letters(62) + kKanji + "b"}, 999, {14, 64}},
    };
    const std::string full = Letters(64);
    for (const auto& c : cases) {
        Lines lines(13, full);
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        const Buffer block = EncodeTextLines(lines);
        EXPECT_EQ(block.Bytes().size(), c.size);

        // The rows are those of the items: the first rows of the whole statement.
        std::string rows;
        // Each item is one step, so the step count of the block serves as the row limit.
        CsvWriteLineStatementRows(lines, block.Steps(), rows);
        EXPECT_TRUE(RowsOf(lines).starts_with(rows));
        EXPECT_EQ(std::ranges::count(rows, '\n'), block.Steps());

        const auto cut = FindStatementCut(lines, block.Steps()).value_or(kNone);
        EXPECT_EQ(std::pair(cut.line, cut.byte), std::pair(c.cut.line, c.cut.byte)) << c.size;
    }
}

// A long note is shortened, not continued in a second item. The size byte ends at 255, which
// leaves 251 bytes of text; behind 250 letters a two-byte character would make 256, so it is
// dropped whole.
TEST(Note, IsOneItemAndOneRow) {
    EXPECT_EQ(test::ToHex(EncodeTextRecord("AB")), "06 82 01 41 42 06");
    EXPECT_EQ(test::ToHex(EncodeTextRecordAlt("AB")), "06 81 01 41 42 06");
    EXPECT_EQ(EncodeTextRecord(Letters(300)), "\xFF\x82\x01" + Letters(251) + "\xFF");
    EXPECT_EQ(EncodeTextRecord(Letters(250) + kKanji), "\xFE\x82\x01" + Letters(250) + "\xFE");
    std::string row;
    CsvWriteNoteRow("A\"B", row);
    EXPECT_EQ(row, "\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"*A\"\"B\"\r\n");
}

}  // namespace
}  // namespace zelvor
