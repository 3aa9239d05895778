/*
 * Makes the labels, fields, buttons and rows that windows are built from, and places windows on
 * the screen. New widgets start without a parent and get one when a layout that belongs to a
 * window takes them in. Centre works from the space that FreeSize leaves after the window frame.
 */
#include "app/widgets.h"

#include <QGroupBox>
#include <QScreen>

namespace zelvor {
namespace {

// The window manager adds about this, but tells so only when the window is shown.
constexpr QSize kWindowFrame(8, 32);

}  // namespace

QLabel* NewLabel(const QString& text) {
    auto* label = new QLabel(text);
    // Otherwise Qt would render a text that looks like markup as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLineEdit* NewField(const char* name) {
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setReadOnly(true);
    // Tab passes the field by, but a click still lets its text be selected and copied.
    field->setFocusPolicy(Qt::ClickFocus);
    QPalette palette = field->palette();
    palette.setBrush(QPalette::Base, palette.window());
    field->setPalette(palette);
    return field;
}

QPushButton* NewButton(const char* name, const QString& caption) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    return button;
}

void AddRow(QVBoxLayout& column, std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    column.addLayout(row);
    for (QWidget* widget : widgets) widget == kStretch ? row->addStretch() : row->addWidget(widget);
}

QVBoxLayout& AddGroup(QVBoxLayout& column, const QString& title) {
    auto* group = new QGroupBox(title);
    column.addWidget(group);
    return *new QVBoxLayout(group);
}

QSize FreeSize(const QWidget& window) { return window.screen()->availableSize() - kWindowFrame; }

void Centre(QWidget& window) {
    // With 1912 x 1008 free, a 512 x 408 window moves by (700, 300). One that is too large gets 0
    // and starts at the top left corner.
    const QSize spare = (FreeSize(window) - window.size()).expandedTo({0, 0});
    window.move(window.screen()->availableGeometry().topLeft() + QPoint(spare.width(), spare.height()) / 2);
}

void BringToFront(QWidget& window) {
    // Clears only the minimized bit, so a maximized window stays maximized.
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace zelvor
