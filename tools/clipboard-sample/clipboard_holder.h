// The host's clipboard keeps no data: the program that copied hands it out at each paste. So that the block outlives
// the tool, a second, windowless run of the same program holds it until another program takes the clipboard.
#pragma once

#include <QByteArray>

namespace zelvor::clipboard_sample {

// The command line of that second run.
inline constexpr char kHolderOption[] = "--hold-clipboard";

// Starts a holder. True once the block has been read back from the clipboard.
[[nodiscard]] bool PutOnClipboard(const QByteArray& block);

// The holder's whole life; the block comes on its standard input. Returns the exit code.
[[nodiscard]] int HoldClipboard();

}  // namespace zelvor::clipboard_sample
