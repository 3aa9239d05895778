// The 64 bytes that every binary file of a project begins with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/global_data.h"
#include "platform/fields.h"

namespace zelvor {

struct FileHeader {
    static constexpr std::size_t kSize = 64;
    static constexpr uint32_t kSignature = 0x01220040;
    static constexpr std::size_t kTitleSize = 32;
    static constexpr uint16_t kFormatVersion = 0x0204;
    static constexpr std::size_t kOptionsSize = 24;
    static constexpr char kUnset = '\xFF';
};

// `options` are the first bytes of the header's last field, which most files leave unset.
[[nodiscard]] inline Fields InitFileHeader(const TargetModelInfo& cpu, std::string_view title = {},
                                           std::string_view options = {}) {
    Fields file;
    file.U32(FileHeader::kSignature).Text(title, FileHeader::kTitleSize).U16(FileHeader::kFormatVersion);
    file.U16(cpu.type_code).Bytes(options).Fill(FileHeader::kOptionsSize - options.size(), FileHeader::kUnset);
    return file;
}

}  // namespace zelvor
