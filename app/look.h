#pragma once

#include <QApplication>
#include <QFont>

namespace zelvor {

// Gives every window the dialog font, and Qt's own buttons and file dialogs their Japanese wording.
void SetJapaneseLook(QApplication& application);

}  // namespace zelvor
