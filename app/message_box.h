#pragma once

#include <QMessageBox>

#include "app/app_context.h"

namespace zelvor {

// Gives the button that was pressed. The text is never taken for markup.
int RunMessageBox(QWidget* parent, const QString& text, QMessageBox::Icon icon, const QString& caption,
                  QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                  QMessageBox::StandardButton default_button = QMessageBox::Ok);

// The caption is the application's title unless another is given.
void ShowMessage(QWidget* parent, const AppContext& context, const QString& text,
                 QMessageBox::Icon icon = QMessageBox::Warning, TextId caption = TextId::AppTitle);

// True for Yes. Esc is No.
[[nodiscard]] bool AskYesNo(QWidget* parent, const AppContext& context, const QString& text,
                            QMessageBox::Icon icon = QMessageBox::Question, TextId caption = TextId::AppTitle,
                            QMessageBox::StandardButton default_button = QMessageBox::Yes);

// A warning with Retry and Cancel. True for Retry.
[[nodiscard]] bool AskRetry(QWidget* parent, const AppContext& context, const QString& text);

}  // namespace zelvor
