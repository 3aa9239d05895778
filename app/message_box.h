// Message boxes. Their texts are never taken for markup.
#pragma once

#include <QMessageBox>

#include "app/app_context.h"
#include "workflow/user_interface.h"

namespace zelvor {

void ShowMessage(QWidget* parent, const AppContext& context, const Message& message);

// With the application's title as its caption.
void ShowMessage(QWidget* parent, const AppContext& context, const QString& text, QMessageBox::Icon icon);

// True for Yes. Esc is No.
[[nodiscard]] bool AskYesNo(QWidget* parent, const QString& text, const QString& caption, QMessageBox::Icon icon,
                            QMessageBox::StandardButton default_button = QMessageBox::Yes);

// A warning with Retry and Cancel. True for Retry.
[[nodiscard]] bool AskRetry(QWidget* parent, const AppContext& context, const QString& text);

}  // namespace zelvor
