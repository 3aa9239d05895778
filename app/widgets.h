// Shorthands for building a dialog. An object name is what a test finds the widget by.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelvor {

// Its text is never taken for markup.
[[nodiscard]] QLabel* NewLabel(const QString& text);

// A field that only the program fills. The Tab key passes it by.
[[nodiscard]] QLineEdit* NewField(const char* name);

[[nodiscard]] QPushButton* NewButton(const char* name, const QString& caption);

// Shows the window, also when it is minimized, and gives it the keyboard.
void BringToFront(QWidget& window);

}  // namespace zelvor
