/*
 * Finds the sample that the command line names, reads it, and has BuildCirClipBlock make the block
 * from its bytes, the flag and the version numbers.
 */
#include "tools/clipboard-sample/sample.h"

#include <cstdlib>

#include "platform/path.h"

namespace zelvor::clipboard_sample {
namespace {

constexpr qsizetype kNameStart = 2;

// Reads up to the first character that is no digit: "10b" gives 10, and text without a leading
// number gives 0.
std::uint32_t LeadingNumber(const QString& text) {
    return static_cast<std::uint32_t>(std::strtoll(qUtf8Printable(text), nullptr, 10));
}

}  // namespace

LadrovikVersion ReadLadrovikVersion(const QSettings& settings) {
    const auto value = [&](const QString& name, const QString& otherwise = {}) {
        return settings.value("SOFTWARE/KELDORANTE/RVnK3-TARN/CurrentVersion/" + name, otherwise).toString();
    };
    const QString major = QString::number(LeadingNumber(value("MajorVersion")));
    const QString minor_text = value("MinorVersion");
    // The word joins the texts, not the numbers, so a leading zero counts: major "5" and minor
    // "02" give 502, not 52.
    return {.minor = LeadingNumber(value("MinorVersionDigit", minor_text)),
            .word = static_cast<std::uint16_t>(LeadingNumber(major + minor_text))};
}

std::optional<std::string> LoadSample(const platform::FileSystem& files, const QString& command_line,
                                      LadrovikVersion version) {
    // A command line of fewer than three characters leaves the name empty, which asks for
    // Sample.DAT.
    const QString name = command_line.mid(kNameStart);
    if (name.contains('/') || name.contains('\\')) return std::nullopt;

    const std::string file_name = platform::NameFromHost("Sample" + name.toStdString() + ".DAT");
    // One byte more than a sample may have is enough to know that it is too long.
    const platform::FileContent file = files.ReadFile(files.ProgramFolder() + file_name, kMaxSampleSize + 1);
    if (file.error != platform::FileError::None) return std::nullopt;
    return BuildCirClipBlock(file.bytes, command_line.startsWith('1'), version);
}

}  // namespace zelvor::clipboard_sample
