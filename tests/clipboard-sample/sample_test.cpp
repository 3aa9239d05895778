/*
 * Checks how a clipboard block is laid out, how the version is read from settings and which sample
 * files are accepted. The layout test compares with bytes assembled here by hand. The loading test
 * then takes BuildCirClipBlock itself as the measure, so a fault in the layout shows in the first
 * test and not in the last.
 */
#include "tools/clipboard-sample/sample.h"

#include <gmock/gmock.h>

#include <vector>

#include "tests/support/temp_drive.h"

namespace zelvor::clipboard_sample {
namespace {

// The circuit sits between 68 bytes of head and 3 of end, so a file is 71 bytes longer than its
// circuit.
std::string SampleFile(const std::string& circuit) { return std::string(68, 'L') + circuit + "END"; }

using Fields = std::vector<std::pair<std::size_t, std::string>>;

// Zero but for the fields.
std::string Block(std::size_t size, const Fields& fields) {
    // Fields overwrite zeros in place, so the size stays as given as long as each field fits
    // inside it.
    std::string block(size, '\0');
    for (const auto& [offset, bytes] : fields) block.replace(offset, bytes.size(), bytes);
    return block;
}

TEST(CircuitBlock, TheMinorVersionChoosesTheLayout) {
    // The two bytes of the length differ, so "\2\1" in the block proves that the low byte comes
    // first.
    const std::string data(0x0102, 'c');
    // 868 is 0x0364, stored low byte first. The short head has no version word, and its later
    // fields lie two bytes earlier.
    const Fields long_head = {{2, "\x64\x03"}, {4, "\3"}, {8, "MAIN"}, {77, "\1"}};
    const Fields short_head = {{2, "\3"}, {6, "MAIN"}, {75, "\1"}};
    // The minors are the two ends of each range. The block ends one zero byte after the data: in
    // the first row 156 + 258 is 414, and the file of 329 bytes plus 86 gives 415.
    const struct {
        std::vector<std::uint32_t> minors;
        Fields head;
        std::size_t flag_at, length_at, two_at, data_at, beyond_file;
        std::string flag_set, flag_clear;
    } layouts[] = {
        {{68, 0xFFFFFFFF}, long_head, 134, 142, 146, 156, 86, "b", "i"},
        {{58, 67}, long_head, 134, 140, 144, 154, 84, "b", "i"},
        {{48, 57}, short_head, 132, 134, 138, 148, 78, "b", "i"},
        {{0, 47}, short_head, 100, 136, 140, 150, 80, "", "\1"},
    };
    for (const auto& layout : layouts) {
        for (const bool flag : {true, false}) {
            Fields fields = layout.head;
            // An empty flag_set writes nothing, so in the last layout a set flag is a zero and a
            // clear one is 1.
            fields.insert(fields.end(), {{layout.flag_at, flag ? layout.flag_set : layout.flag_clear},
                                         {layout.length_at, "\2\1"},
                                         {layout.two_at, "\2"},
                                         {layout.data_at, data}});
            const std::string file = SampleFile(data);
            for (const std::uint32_t minor : layout.minors) {
                EXPECT_EQ(BuildCirClipBlock(file, flag, {minor, 868}), Block(file.size() + layout.beyond_file, fields))
                    << "minor " << minor << ", flag " << flag;
            }
        }
    }
}

TEST(Sample, TheVersionComesFromTheSettings) {
    // The word joins the leading digits of both values as text: "8" and "03" give 803, and "65"
    // and "537" give 65537, which wraps to 1 in 16 bits. MinorVersionDigit, where present, decides
    // the minor version but not the word.
    const struct {
        std::string values;
        std::uint32_t minor;
        std::uint16_t word;
    } cases[] = {
        {"", 0, 0},
        {"MajorVersion=8\nMinorVersion=68W", 68, 868},
        {"MajorVersion=8\nMinorVersion=03D\nMinorVersionDigit=58", 58, 803},
        {"MajorVersion=8\nMinorVersionDigit=68", 68, 8},
        {"MajorVersion=65\nMinorVersion=537", 537, 1},
    };
    for (const auto& [values, minor, word] : cases) {
        const test::TempFolder folder;
        folder.Write("version.ini", "[SOFTWARE\\KELDORANTE\\RVnK3-TARN\\CurrentVersion]\n" + values);
        const QSettings settings((folder / "version.ini").c_str(), QSettings::IniFormat);
        EXPECT_THAT(ReadLadrovikVersion(settings), testing::FieldsAre(minor, word)) << values;
    }
}

TEST(Sample, OnlyASoundFileBesideTheProgramIsLoaded) {
    const test::TempFolder folder;
    const test::TempDrive drive(folder.Path());
    const auto load = [&](const char* command_line) { return LoadSample(drive.file_system, command_line, {}); };
    folder.Write("Sample表 a.dat", SampleFile("circuit"));
    folder.Write("SampleEmpty.DAT", SampleFile(""));
    // 65535 is the largest length that 16 bits can hold; one byte more is refused below.
    folder.Write("SampleLongest.DAT", SampleFile(std::string(65535, 'c')));
    // One byte less than head and end need together.
    folder.Write("SampleShort.DAT", std::string(70, 'c'));
    folder.Write("SampleLong.DAT", SampleFile(std::string(65536, 'c')));
    // Both files exist, so the names with a separator are refused for the separator and not
    // because nothing is found.
    folder.Write("Sample/x.DAT", SampleFile("circuit"));
    folder.Write("Sample\\x.DAT", SampleFile("circuit"));

    // The file is named in lower case, so case does not matter. A space or a comma may follow the
    // number.
    EXPECT_EQ(load("1 表 A"), BuildCirClipBlock(SampleFile("circuit"), true, {}));
    EXPECT_EQ(load("2,表 A"), BuildCirClipBlock(SampleFile("circuit"), false, {}));
    EXPECT_EQ(load("1 Empty").value_or("").size(), 71u + 80);
    EXPECT_EQ(load("1 Longest").value_or("").size(), 65606u + 80);
    for (const char* refused : {"1 None", "1 Short", "1 Long", "1 /x", "1 \\x"}) EXPECT_FALSE(load(refused)) << refused;
}

}  // namespace
}  // namespace zelvor::clipboard_sample
