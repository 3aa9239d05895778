// From the command line to the block for the clipboard.
#pragma once

#include <QSettings>
#include <QString>
#include <optional>
#include <string>

#include "platform/file_system.h"
#include "tools/clipboard-sample/circuit_block.h"

namespace zelvor::clipboard_sample {

// What is missing in the settings counts as 0.
[[nodiscard]] LadrovikVersion ReadLadrovikVersion(const QSettings& settings);

// The command line is a flag, any one separator and a name: "1 ABC" is SampleABC.DAT of the program's folder with the
// flag set. Nothing when there is no such sample.
[[nodiscard]] std::optional<std::string> LoadSample(const platform::FileSystem& files, const QString& command_line,
                                                    LadrovikVersion version);

}  // namespace zelvor::clipboard_sample
