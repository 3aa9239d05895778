// Statements and notes, as text items and as CSV rows.
#include <gtest/gtest.h>

#include <vector>

#include "converters/code/code_items.h"
#include "converters/csv/csv_rows.h"
#include "platform/cp932.h"
#include "tests/support/hex.h"

namespace zelvor {
namespace {

using Lines = std::vector<std::string_view>;

const std::string kKanji = cp932::FromUtf8("表");

std::string Letters(std::size_t count) { return std::string(count, 'a'); }

std::string StatementRow(const std::string& cell) {
    return "\"\"\t\"*" + cell + "\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\r\n";
}

std::string RowsOf(const Lines& lines) {
    std::string rows;
    CsvWriteLineStatementRows(lines, rows);
    return rows;
}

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
            const char length = static_cast<char>(piece.size() + 4);
            line += piece;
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
    EXPECT_EQ(RowsOf({'"' + Letters(62) + '"', "b"}), StatementRow("\"\"" + Letters(62) + "\"\"") + StatementRow("b"));
}

TEST(Statement, ItsItemsEndWhereTheBlockIsFull) {
    // Behind thirteen full lines, which take 884 bytes.
    const struct {
        std::vector<std::string> lines;
        std::size_t size;
    } cases[] = {
        {{Letters(64), Letters(64), ""}, 952},  // nothing follows a dropped line, however short
        {{Letters(64), Letters(43)}, 999},     {{Letters(64), Letters(44)}, 952}, {{Letters(43), Letters(65)}, 998},
        {{Letters(44), Letters(65)}, 932},  // its first piece would fit, but a full one would not
    };
    const std::string full = Letters(64);
    for (const auto& c : cases) {
        Lines lines(13, full);
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(EncodeTextLines(lines).Bytes().size(), c.size);
    }
}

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
