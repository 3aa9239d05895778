// Builds the text of a .cxt file, shaped as real exports are. Free of any test framework.
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zelvor::test {

inline constexpr std::string_view kDelimiter = "$?St$Bk?_#[7]";

inline std::string Block(std::string_view key, std::string_view content) {
    return fmt::format(" {}:=\r\n BEGIN\r\n{} END;\r\n", key, content);
}

// `lines` ends with a line feed, or the delimiter closes its last line.
inline std::string HereText(std::string_view key, std::string_view lines) {
    return fmt::format(" {0}:=\r\n{1}\r\n{2}{1}\r\n", key, kDelimiter, lines);
}

// `lines` is "LD 0.00|OUT 1.00", or empty for an empty rung.
inline std::string Rung(std::string lines, std::string_view comment = " Com:=\"\";\r\n") {
    std::ranges::replace(lines, '|', '\n');
    return Block("R[0]", std::string(comment) + (lines.empty() ? " SL:=\"\";\r\n" : HereText("SL", lines + '\n')));
}

struct Section {
    std::vector<std::string> rungs;
    std::string head;  // its name and comment
};

// Numbers the rungs of each section from 0.
inline std::string Program(const std::vector<Section>& sections, std::string_view head = " Name:=\"Main\";\r\n") {
    constexpr std::string_view kFirstRung = " R[0]:=";
    std::string text = fmt::format(" SC:={};\r\n", sections.size());
    for (int number = 0; const Section& section : sections) {
        std::string rungs = fmt::format(" RC:={};\r\n", section.rungs.size());
        for (int place = 0; std::string rung : section.rungs) {
            if (rung.starts_with(kFirstRung)) rung.replace(0, kFirstRung.size(), fmt::format(" R[{}]:=", place));
            rungs += rung;
            ++place;
        }
        text += Block(fmt::format("Sec[{}]", number++), section.head + Block("ProgramData", rungs));
    }
    return std::string(head) + Block("Sections", text);
}

inline std::string Variables(std::string_view key, const std::vector<std::string>& variables) {
    std::string text = " VariableList:=\r\n BEGIN_LIST_$#[2]\r\n";
    for (const std::string& variable : variables) text += "  " + variable + "\r\n";
    return Block(key, text + fmt::format(" END_LIST_$#[2];\r\n VariableCount:={};\r\n", variables.size()));
}

// What an export's table holds behind its header: 8 racks of 8 slots and 8 slave racks of 16 for the C1000H and the
// C2000H; 30 slots, the descriptions of the special units and two remote masters' slave racks for the C200H family;
// 4 racks of 10 slots, 2 bytes each, for the CJ and as many for a CS that has them.
inline std::size_t IoTableSize(std::string_view model) {
    if (model.starts_with("C1000H") || model.starts_with("C2000H")) return 192;
    return model.starts_with("C200H") ? 392 : 80;
}

// `bytes` gives those that are not 0, by their offset behind the header.
inline std::string IoTableBlock(const std::map<std::size_t, uint8_t>& bytes, std::string_view model = "CJ1M") {
    constexpr std::size_t kBytesPerLine = 32;
    const std::string header = "[I/O table of a test case] MODEL CPU ";
    const std::size_t size = std::max(IoTableSize(model), bytes.empty() ? 0 : bytes.rbegin()->first + 1);
    std::string data = header + std::string(size, '\0');
    for (const auto& [offset, byte] : bytes) data[header.size() + offset] = static_cast<char>(byte);
    std::string lines;
    for (std::size_t at = 0; at < data.size(); ++at) {
        const bool ends_line = (at + 1) % kBytesPerLine == 0 || at + 1 == data.size();
        lines += fmt::format("{:02X}{}", static_cast<uint8_t>(data[at]), ends_line ? '\n' : ' ');
    }
    return Block("IOTable", HereText("Data", lines));
}

struct Cxt {
    std::string model = "CJ1M";
    std::string plc = IoTableBlock({{0, 0x02}, {2, 0x50}});  // on CS/CJ: channel 0 is X0 to XF, channel 1 Y10 to Y1F
    std::vector<std::string> globals;
    std::vector<std::string> programs;

    [[nodiscard]] std::string Text() const {
        std::string all_programs;
        for (int number = 0; const std::string& program : programs) {
            all_programs += Block(fmt::format("Program[{}]", number++), program);
        }
        const std::string config = fmt::format(" Config:=\"[DEV]DEV:{};CPU:CPU11;\";\r\n", model);
        return "Name:=\"Plant\";\r\n" +
               Block("Resource[0]", Block("PLC", config + plc) + Variables("GlobalVariables", globals) +
                                        Block("Programs", all_programs));
    }
};

}  // namespace zelvor::test
