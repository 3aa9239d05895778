#include "tools/clipboard-sample/circuit_block.h"

#include <algorithm>

#include "platform/little_endian.h"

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
constexpr Layout kNewestFirst[] = {CirClipHeaderA, CirClipHeaderB, CirClipHeaderC, CirClipHeaderD};

constexpr std::string_view kProgramName = "MAIN";
constexpr std::size_t kNameFieldSize = 65;
constexpr std::size_t kGapBeforeData = 9;

// Appends little-endian numbers; whatever is skipped is zero.
class BlockWriter {
public:
    void Byte(std::uint32_t value) { bytes_ += static_cast<char>(value); }
    void Word(std::uint32_t value) { AppendLittleEndian(bytes_, value, 2); }
    void DoubleWord(std::uint32_t value) { AppendLittleEndian(bytes_, value, 4); }
    void Bytes(std::string_view bytes) { bytes_ += bytes; }
    void Skip(std::size_t count) { SkipTo(bytes_.size() + count); }
    void SkipTo(std::size_t offset) { bytes_.resize(offset); }

    [[nodiscard]] const std::string& Block() const { return bytes_; }

private:
    std::string bytes_;
};

// The plain numbers here and below are the same in every block; only Ladrovik knows what they mean.
void WriteHead(BlockWriter& out, const Layout& layout, std::uint16_t version_word) {
    out.Word(0);
    if (layout.has_version) out.Word(version_word);
    out.Word(3);
    out.Word(0);
    out.Bytes(kProgramName);
    out.Skip(kNameFieldSize - kProgramName.size());
    out.DoubleWord(0);
    out.DoubleWord(1);
}

void WriteFlag(BlockWriter& out, const Layout& layout, bool flag) {
    out.SkipTo(layout.flag_offset);
    if (layout.flag_form == FlagForm::Letter) {
        out.Word(flag ? 'b' : 'i');
    } else {
        out.DoubleWord(flag ? 0 : 1);
    }
}

void WriteCircuit(BlockWriter& out, const Layout& layout, std::string_view circuit) {
    out.SkipTo(layout.length_offset);
    out.DoubleWord(static_cast<std::uint32_t>(circuit.size()));
    out.Byte(2);
    out.Skip(kGapBeforeData);
    out.Bytes(circuit);
    out.Byte(0);
}

}  // namespace

std::optional<std::string> BuildCirClipBlock(std::string_view sample_file, bool flag, LadrovikVersion version) {
    if (sample_file.size() < kLeadInSize + kTailSize || sample_file.size() > kMaxSampleSize) return std::nullopt;
    const Layout& layout =
        *std::ranges::find_if(kNewestFirst, [&](const Layout& each) { return version.minor >= each.first_minor; });

    BlockWriter out;
    WriteHead(out, layout, version.word);
    WriteFlag(out, layout, flag);
    WriteCircuit(out, layout, sample_file.substr(kLeadInSize, sample_file.size() - kLeadInSize - kTailSize));
    return out.Block();
}

}  // namespace zelvor::clipboard_sample
