// The examples from the .cxt file to the thirteen saved files. After an intended change, refresh the golden listings
// and review their difference:
//
//     ZELVOR_UPDATE_GOLDEN=1 scripts/test
#include <fmt/format.h>

#include <cstdlib>
#include <regex>

#include "tests/end_to_end/installation.h"
#include "tests/end_to_end/listing.h"

namespace zelvor::test {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAreArray;

const std::string kExamples[] = {"conveyor_c1000h", "mixer_c200hx", "lifter_cj1m"};

// Empty for equal listings. A whole listing would bury the line that matters.
std::string FirstDifference(std::string_view actual, std::string_view expected) {
    if (actual == expected) return "";
    const std::string_view same(actual.begin(), std::ranges::mismatch(actual, expected).in1);
    const std::size_t start = same.rfind('\n') + 1;
    const auto line_of = [start](std::string_view text) { return text.substr(start, text.find('\n', start) - start); };
    return fmt::format("line {}: <{}> in place of <{}>", std::ranges::count(same, '\n') + 1, line_of(actual),
                       line_of(expected));
}

class Example : public Installation, public testing::WithParamInterface<std::string> {
protected:
    // The time of saving, in Tarn.zbt, is all that may differ from one run to the next.
    [[nodiscard]] std::string SavedFiles() const {
        const std::regex time("((Year|Month|Day|Hour|Minute|Second) TYPE_DWORD10 )[0-9]+");
        std::string listing;
        for (std::string_view name : kOutputFiles) {
            const std::string bytes = output.Read(name);
            listing += FileListing(name, name.ends_with(".zbt") ? std::regex_replace(bytes, time, "$1#") : bytes);
        }
        return listing;
    }
};

TEST_P(Example, SavesItsGoldenFiles) {
    Read(GetParam() + ".cxt");
    ConvertAndSave();
    EXPECT_THAT(Messages(), ElementsAre(texts[TextId::CsvSaved], texts[TextId::StatusSaved]));
    EXPECT_THAT(output.Files(), UnorderedElementsAreArray(kOutputFiles));

    const std::string golden = ZELVOR_SOURCE_DIR "/tests/end_to_end/golden/" + GetParam() + ".txt";
    if (std::getenv("ZELVOR_UPDATE_GOLDEN")) std::ofstream(golden) << SavedFiles();
    EXPECT_EQ(FirstDifference(SavedFiles(), platform::ReadHostFile(golden).bytes), "");
}

TEST_P(Example, GivesTheSameBytesWhateverRanBefore) {
    const auto convert_afresh = [this] {
        std::filesystem::remove(output / "status.log");
        for (const char* folder : {"project", "csv"}) std::filesystem::remove_all(output / folder);
        ConvertAndSave();
        return SavedFiles();
    };
    Read(GetParam() + ".cxt");
    const std::string first = convert_afresh();
    ASSERT_THAT(output.Files(), UnorderedElementsAreArray(kOutputFiles));
    EXPECT_EQ(FirstDifference(convert_afresh(), first), "");

    for (const std::string& other : kExamples) Convert(other + ".cxt");
    Read(GetParam() + ".cxt");
    EXPECT_EQ(FirstDifference(convert_afresh(), first), "");
}

INSTANTIATE_TEST_SUITE_P(, Example, testing::ValuesIn(kExamples), [](const auto& example) { return example.param; });

}  // namespace
}  // namespace zelvor::test
