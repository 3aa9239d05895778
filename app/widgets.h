// Shorthands for building a dialog. An object name is what a test finds the widget by.
#pragma once

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelvor {

// Its text is never taken for markup.
[[nodiscard]] QLabel* NewLabel(const QString& text);

// A field that only the program fills. The Tab key passes it by.
[[nodiscard]] QLineEdit* NewField(const char* name);

[[nodiscard]] QPushButton* NewButton(const char* name, const QString& caption);

// The same with what a click does, which ends with the life of `receiver`.
template <typename Receiver, typename Action>
[[nodiscard]] QPushButton* NewButton(const char* name, const QString& caption, Receiver* receiver, Action action) {
    QPushButton* button = NewButton(name, caption);
    QObject::connect(button, &QPushButton::clicked, receiver, action);
    return button;
}

// In a row: the room that is left over.
inline constexpr QWidget* kStretch = nullptr;

// Both append to `column`. The Tab key follows the order in which widgets are added.
void AddRow(QVBoxLayout& column, std::initializer_list<QWidget*> widgets);
[[nodiscard]] QVBoxLayout& AddGroup(QVBoxLayout& column, const QString& title);

// The most that the contents of a window can take of its screen.
[[nodiscard]] QSize FreeSize(const QWidget& window);
void Centre(QWidget& window);

// Shows the window, also when it is minimized, and gives it the keyboard.
void BringToFront(QWidget& window);

}  // namespace zelvor
