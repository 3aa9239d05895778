// The block in which Ladrovik expects a circuit on the clipboard.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelvor::clipboard_sample {

inline constexpr char kClipboardFormat[] = "CF_Tarn_Cir_Mid_Cir";

// A sample file is a lead-in, the circuit data and a tail.
inline constexpr std::size_t kLeadInSize = 68;
inline constexpr std::size_t kTailSize = 3;
inline constexpr std::size_t kMaxSampleSize = kLeadInSize + UINT16_MAX + kTailSize;

struct LadrovikVersion {
    std::uint32_t minor = 0;  // chooses the layout of the block
    std::uint16_t word = 0;   // 868 for version 8.68
};

// Nothing when the file is too short to be a sample, or its circuit too long for the block's length field.
[[nodiscard]] std::optional<std::string> BuildCirClipBlock(std::string_view sample_file, bool flag,
                                                           LadrovikVersion version);

}  // namespace zelvor::clipboard_sample
