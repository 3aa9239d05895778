/*
 * Compares what the writers of the project's files return with expected bytes, most of them
 * spelled in hexadecimal. A test fills a CGlobalData or a CTarnProj, hands it to one writer and
 * checks the whole string, its size or its end. The binary files begin with a 64-byte header; in
 * those for comments and values a count and a list of entries follow, then the data in the order
 * of the entries. The tests share constants but no state.
 */
#include "workflow/project/project_files.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "platform/cp932.h"
#include "tests/support/hex.h"

namespace zelvor {
namespace {

using cp932::FromUtf8;
using test::FromHex;
using testing::EndsWith;

// 4 + 32 + 4 + 24 = 64 bytes: FromHex takes "20*32" as 32 times the byte 20. The 32 blanks are an
// empty title, and 22 is the code of JB3(R), the default target.
const std::string kHeader = FromHex("40 00 22 01 20*32 04 02 22 00 FF*24");

CGlobalData Setting(std::string_view source, std::string_view target) {
    CGlobalData global;
    global.SetSourceModel(source);
    EXPECT_TRUE(global.SetTargetCpu(target));
    return global;
}

// The title has 32 bytes. The 31 letters leave one, and the character behind them needs two in
// CP932, so it is dropped whole and a blank, 20, fills the field.
TEST(ProjectFiles, HeaderNamesTheCpuAndHoldsATitleCutAfterAWholeCharacter) {
    const std::pair<std::string_view, char> codes[] = {{"JA1S", 0x30},   {"JA1", 0x31},   {"JA2", 0x32},
                                                       {"JB3(R)", 0x22}, {"JB4R", 0x23},  {"JB5R", 0x24},
                                                       {"JB6R", 0x25},   {"JB5VR", 0x41}, {"JB6VR", 0x42}};
    for (const auto& [target, code] : codes) {
        EXPECT_EQ(WriteProjectInf(Setting("CJ1M", target).TargetCpu(), std::string(31, 'A') + FromUtf8("表")),
                  FromHex("40 00 22 01 41*31 20 04 02") + code + FromHex("00 FF*24"))
            << target;
    }
}

TEST(ProjectFiles, EmptyProject) {
    const CTarnProj tables;
    EXPECT_EQ(WriteCommentFile(kDefaultTarget, tables.Comments(CommentSet::Global)),
              kHeader + FromHex("0A 00 00 00 00 00 20 08 00 00"));
    EXPECT_EQ(WriteDeviceValueFile(kDefaultTarget, tables.Values()), kHeader + FromHex("00 00"));
    EXPECT_EQ(WriteProgramFile(kDefaultTarget, "A", ""),
              FromHex("40 00 22 01 41 20*31 04 02 22 00 03 03 01 08 04 03 00 00*4 FF*13 04 00 FF FF"));
}

// A number takes 40 bytes, the last argument of SetComment in 8 and the comment in 32 behind it.
// "b起動信号" has 9 bytes and is cut to 7 and a blank, as 8 would split a character. M100 to M205 are
// 0x6A = 106 numbers; the 104 between the two that were set stand as 104 * 40 = 4160 blanks.
TEST(ProjectFiles, CommentsStandInDeviceOrderFromFirstToLast) {
    CTarnProj tables;
    ASSERT_TRUE(tables.SetComment(CommentSet::Global, Device::M, 205, std::string(40, 'c'), "0123456789"));
    ASSERT_TRUE(tables.SetComment(CommentSet::Global, Device::M, 100, "a", FromUtf8("b起動信号")));
    ASSERT_TRUE(tables.SetComment(CommentSet::Global, Device::X, 0x1FFF, "x", ""));
    ASSERT_TRUE(tables.SetComment(CommentSet::Local, Device::D, 1, "local", ""));
    EXPECT_FALSE(tables.SetComment(CommentSet::Global, Device::F, 1024, "beyond the table", ""));
    EXPECT_FALSE(tables.SetComment(CommentSet::Global, Device::M, -1, "before the table", ""));

    // The leading 1E is 30: 10 bytes up to the first entry and two entries of 10. X comes ahead of
    // M although it was set later.
    EXPECT_EQ(WriteCommentFile(kDefaultTarget, tables.Comments(CommentSet::Global)),
              kHeader +
                  FromHex("1E 00 00 00 00 00 20 08 02 00  9C 00 FF 1F 00 00 01 00 00 00  90 00 64 00 00 00 6A 00 00 00"
                          "  20*8 78 20*31") +
                  FromUtf8("b起動信 a") + FromHex("20*31 20*4160") + "01234567" + std::string(32, 'c'));
}

// D 32768 and T 4096 leave no trace in the file. D 32765 = 0x7FFD opens a run of 3 little-endian
// words, with a 0 for the number between that was not set. C 7 gets its entry although its value
// is 0: what matters is that it was set.
TEST(ProjectFiles, ValuesStandInDeviceOrderAndStopAtTheTablesEnd) {
    CTarnProj tables;
    tables.SetDeviceValue(Device::D, 32767, 0x1234);
    tables.SetDeviceValue(Device::D, 32765, 1);
    tables.SetDeviceValue(Device::D, 32768, 9);
    tables.SetDeviceValue(Device::T, 4096, 9);
    tables.SetDeviceValue(Device::C, 7, 0);
    EXPECT_EQ(WriteDeviceValueFile(kDefaultTarget, tables.Values()),
              kHeader + FromHex("02 00  C5 00 07 00 00 00 01 00  A8 00 FD 7F 00 00 03 00  00 00  01 00 00 00 34 12"));
}

// D 0 to D 32767 are 32,768 numbers, one more than the first entry's count of 0x7FFF, so a second
// entry starts at 0x7FFF with a count of 1. The data is not divided: 5, then 32,766 zero words in
// 65,532 bytes, then 6.
TEST(ProjectFiles, ATableOfMoreNumbersThanACountHoldsTakesTwoEntries) {
    CTarnProj tables;
    tables.SetDeviceValue(Device::D, 0, 5);
    tables.SetDeviceValue(Device::D, 32767, 6);
    ASSERT_TRUE(tables.SetComment(CommentSet::Global, Device::D, 0, "first", ""));
    ASSERT_TRUE(tables.SetComment(CommentSet::Global, Device::D, 32767, "last", ""));
    EXPECT_EQ(WriteDeviceValueFile(kDefaultTarget, tables.Values()),
              kHeader + FromHex("02 00  A8 00 00 00 00 00 FF 7F  A8 00 FF 7F 00 00 01 00  05 00 00*65532 06 00"));

    const std::string comments = WriteCommentFile(kDefaultTarget, tables.Comments(CommentSet::Global));
    EXPECT_EQ(
        comments.substr(0, kHeader.size() + 30),
        kHeader +
            FromHex("1E 00 00 00 00 00 20 08 02 00  A8 00 00 00 00 00 FF 7F 00 00  A8 00 FF 7F 00 00 01 00 00 00"));
    EXPECT_EQ(comments.size(), kHeader.size() + 30 + 32'768 * 40);
    EXPECT_THAT(comments, EndsWith(fmt::format("{:8}{:32}", "", "last")));
}

TEST(ProjectFiles, TextTemplatesAreFilledWhateverEndsTheirLines) {
    EXPECT_EQ(WriteProjectFile("a\n\nCpu=\r\nTitle=\rlast", kDefaultTarget, "Line 1"),
              "a\r\n\r\nCpu=\"JB3(R)\"\r\nTitle=\"Line 1\"\r\nlast\r\n");

    const TargetModelInfo& cpu = Setting("CJ1M", "JB4R").TargetCpu();
    const SaveTarget target{R"(C:\WORK)", "<<Year>>", "title"};
    // The rest of the line behind a placeholder is dropped, so "gone" is lost; 35 is the code 0x23
    // of JB4R. Filled-in text is not searched again: a project named "<<Year>>" keeps its name. An
    // unknown placeholder passes unchanged.
    EXPECT_EQ(WriteSystemFile("cpu <<lCpuType>> gone\n<<ProjectPath>>\n<<ProjectName>>\n<<ProjectComment>>\n<<Other>>",
                              cpu, target, {}),
              "cpu 35\r\n\"C:\\WORK\"\r\n\"<<Year>>\"\r\n\"title\"\r\n<<Other>>\r\n");
    constexpr std::string_view kTime = "<<Year>>\n<<Month>>\n<<Day>>\n<<Hour>>\n<<Minute>>\n<<Second>>\n";
    EXPECT_EQ(WriteSystemFile(kTime, cpu, target, {{2016, 12, 31, 23, 59, 5}}),
              "2016\r\n12\r\n31\r\n23\r\n59\r\n5\r\n");
    // Without a time the date fields are 0 and the clock fields -1, which differs from midnight's
    // 0.
    EXPECT_EQ(WriteSystemFile(kTime, cpu, target, {}), "0\r\n0\r\n0\r\n-1\r\n-1\r\n-1\r\n");
}

// A template's header, its remote blocks, and what follows them.
const std::string kParamSample = FromHex("EE*64 DD*84 01 02 03");

// The new blocks of 12 + 36 + 36 = 84 bytes take the place of the template's 84 bytes of DD, and
// six more bytes go in behind 01 02 03. The lengths add up: 0x180 = 10 + 22 * 17 for the slots,
// 0xA4 = 8 + 52 * 3 for the bases.
TEST(ParamFile, InterruptUnitsBringTheRemoteBlocks) {
    CGlobalData global = Setting("C1000H", "JA1S");
    IoTable& io = global.Params.io;
    io.unit_codes[0] = {0x15, 0x71};
    io.head_addresses[0] = {0, 128};
    io.unit_codes[7] = {0, 0, 0, 0, 0x71, 0x71};  // beyond the target's slots, and both in one byte

    std::string expected =
        "40 00 22 01 20*32 04 02 30 00 00 FF*23  80 01 00 04 11 00 00 00 16 00"
        "  FF 05 10 00 00 3E 20*16  00 02 80 00 00 00 20*16  01 04 10 00 80 00 20*16";
    for (int slot = 2; slot < 16; ++slot) expected += fmt::format(" {:02X} 01 00 00 FF FF 20*16", slot);
    expected +=
        "  A4 00 01 04 03 00 9C 00  00 00 00*16 08 00 00*32  01 00 00*16 08 00 00*32  02 00 00*16 08 00 00*32"
        "  0C 00 03 04 00*8  24 00 05 04 80 00*29 88 00  24 00 06 04 00*32  01 02 03  06 00 00 FE 00 00  FF FF";
    EXPECT_EQ(WriteParamFile(kParamSample, global, global.Params.io), FromHex(expected));
    EXPECT_THAT(WriteParamFile("too short", global, global.Params.io),
                EndsWith(FromHex("06 04 00*32 06 00 00 FE 00 00 FF FF")));
}

TEST(ParamFile, SlotsAndBasesFollowSourceAndTarget) {
    const struct {
        std::string_view source, target;
        std::size_t entries, bases;
        std::string last_base;
    } cases[] = {
        {"C2000H", "JA2", 25, 5, "04 00 00*16 08 00 00*32"},  {"C1000H", "JB4R", 65, 8, "07 00 00*16 08 00 00*32"},
        {"C200H", "JA1S", 17, 3, "02 00 20*16 0A 00 20*32"},  {"C200HS", "JA1", 25, 3, "02 00 20*16 0A 00 20*32"},
        {"C200HX", "JB6R", 31, 3, "02 00 20*16 0A 00 20*32"}, {"CJ1M", "JA1S", 17, 3, "02 00 00*16 0A 00 00*32"},
        {"CS1H", "JB5VR", 65, 8, "07 00 00*16 0A 00 00*32"},
    };
    for (const auto& [source, target, entries, bases, last_base] : cases) {
        const CGlobalData global = Setting(source, target);
        const std::string file = WriteParamFile(kParamSample, global, global.Params.io);
        // There is one entry more than slots: 3 bases of 10 on C200HX with JB6R give 31. Here the
        // template's 87 bytes behind its header stay as they are, and FF FF closes the file.
        EXPECT_EQ(file.size(), 64 + 10 + 22 * entries + 8 + 52 * bases + 87 + 2) << source;
        EXPECT_THAT(file, EndsWith(FromHex(last_base + " DD*84 01 02 03 FF FF"))) << source;
    }
}

TEST(ParamFile, EachSlotHasItsTypePointsAndAddress) {
    const struct {
        std::string_view source;
        uint8_t code;
        std::string entry;  // of rack 1, slot 2, whose head address is 0x120
        bool packed = false;
    } cases[] = {
        {"C1000H", 0x03, "0A 01 40 00 20 01"}, {"C1000H", 0x84, "0A 01 00 00 FF FF"},
        {"C1000H", 0x62, "0A 04 20 00 20 01"}, {"C200H", 0x01, "0C 01 10 00 20 01"},
        {"C200H", 0x04, "0C 04 00 00 20 01"},  {"C200H", 0x31, "0C 06 10 00 FF FF", true},
        {"CJ1M", 0x16, "0C 02 30 00 20 01"},   {"CJ1M", 0x14, "0C 02 60 00 20 01"},
        {"CS1H", 0x23, "0C 03 40 00 20 01"},   {"CS1H", 0x24, "0C 04 00 00 FF FF"},
        {"CS1H", 0x71, "0C 04 00 00 FF FF"},   {"CS1H", 0x81, "0C 04 00 00 FF FF"},
    };
    for (const auto& [source, code, entry, packed] : cases) {
        CGlobalData global = Setting(source, "JB3(R)");
        global.Params.io.unit_codes[1][2] = code;
        global.Params.io.head_addresses[1][2] = 0x120;
        global.Params.io.fixed_address = packed;
        const std::string expected = FromHex(entry);
        // An entry's first byte is the slot's number and so tells where to look. Rack 1, slot 2 is
        // 8 + 2 = 0x0A on C1000H and 10 + 2 = 0x0C on the other sources, whose entry starts at 64
        // + 10 + 22 * 13 = 360.
        EXPECT_EQ(WriteParamFile(kParamSample, global, global.Params.io).substr(64 + 10 + 22 * (1 + expected[0]), 6),
                  expected)
            << entry;
    }
}

}  // namespace
}  // namespace zelvor
