/*
 * Builds the clipboard block for the circuit data of a sample file. BuildCirClipBlock checks the
 * size, picks a layout by the minor version, and has the head, the flag and the circuit written
 * into one Fields buffer. They must be written in that order, because the flag and the length are
 * placed at rising offsets.
 */
#include "tools/clipboard-sample/circuit_block.h"

#include <algorithm>

#include "platform/fields.h"

namespace zelvor::clipboard_sample {
namespace {

enum class FlagForm { Letter, Number };

struct Layout {
    std::uint32_t first_minor;
    bool has_version;
    FlagForm flag_form;
    std::size_t flag_offset;
    std::size_t length_offset;
};

constexpr Layout CirClipHeaderA{68, true, FlagForm::Letter, 134, 142};
constexpr Layout CirClipHeaderB{58, true, FlagForm::Letter, 134, 140};
constexpr Layout CirClipHeaderC{48, false, FlagForm::Letter, 132, 134};
constexpr Layout CirClipHeaderD{0, false, FlagForm::Number, 100, 136};
// The search takes the first layout whose first_minor is not above the version, so the order must
// stay descending: 60 gives CirClipHeaderB. The last entry starts at 0 and matches any version, so
// the search result can be dereferenced.
constexpr Layout kNewestFirst[] = {CirClipHeaderA, CirClipHeaderB, CirClipHeaderC, CirClipHeaderD};

constexpr std::string_view kProgramName = "MAIN";
constexpr std::size_t kNameFieldSize = 65;
constexpr std::size_t kGapBeforeData = 9;

// The plain numbers here and below are the same in every block; only Ladrovik knows what they mean.
void WriteHead(Fields& out, const Layout& layout, std::uint16_t version_word) {
    out.U16(0);
    if (layout.has_version) out.U16(version_word);
    out.U16(3);
    out.U16(0);
    out.Bytes(kProgramName);
    out.Fill(kNameFieldSize - kProgramName.size(), '\0');
    out.U32(0);
    out.U32(1);
}

// The number form is inverted, with 0 for a set flag, and takes four bytes instead of two.
void WriteFlag(Fields& out, const Layout& layout, bool flag) {
    out.SkipTo(layout.flag_offset);
    if (layout.flag_form == FlagForm::Letter) {
        out.U16(flag ? 'b' : 'i');
    } else {
        out.U32(flag ? 0 : 1);
    }
}

void WriteCircuit(Fields& out, const Layout& layout, std::string_view circuit) {
    out.SkipTo(layout.length_offset);
    // Counts the circuit alone, without the bytes around it.
    out.U32(static_cast<std::uint32_t>(circuit.size()));
    out.U8(2);
    out.Fill(kGapBeforeData, '\0');
    out.Bytes(circuit);
    out.U8(0);
}

}  // namespace

std::optional<std::string> BuildCirClipBlock(std::string_view sample_file, bool flag, LadrovikVersion version) {
    // Must come first: for a shorter file the size computed below would wrap around. Exactly 71
    // bytes pass, with an empty circuit.
    if (sample_file.size() < kLeadInSize + kTailSize || sample_file.size() > kMaxSampleSize) return std::nullopt;
    const Layout& layout =
        *std::ranges::find_if(kNewestFirst, [&](const Layout& each) { return version.minor >= each.first_minor; });

    Fields out;
    WriteHead(out, layout, version.word);
    WriteFlag(out, layout, flag);
    WriteCircuit(out, layout, sample_file.substr(kLeadInSize, sample_file.size() - kLeadInSize - kTailSize));
    return out.Take();
}

}  // namespace zelvor::clipboard_sample
