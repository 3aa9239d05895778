/*
 * Every box goes through RunMessageBox, which sets it up, widens it and blocks until it is closed.
 * The public functions choose caption, icon and buttons, and the two that ask turn the pressed
 * button into a bool.
 */
#include "app/message_box.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <algorithm>

namespace zelvor {
namespace {

// Makes room for the caption, which is longer than many messages, and for the lines as the text breaks them.
void Widen(QMessageBox& box) {
    constexpr int kTitleBarButtons = 150;
    constexpr int kIconAndGaps = 90;
    constexpr int kMaxWidth = 600;
    // Without flags, size() breaks only at the text's own newlines, so this is the width of its
    // longest line.
    const auto width_of = [&box](const QString& text) { return box.fontMetrics().size(0, text).width(); };
    // A caption 200 wide and a text 300 wide give max(350, 390) = 390; a text 700 wide is held to
    // 600.
    const int width = std::min(
        std::max(width_of(box.windowTitle()) + kTitleBarButtons, width_of(box.text()) + kIconAndGaps), kMaxWidth);
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        // QMessageBox sets its own size, so a resize from outside would not last. A spacer of no
        // height across all columns, in a new last row, forces the width through the layout.
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum), grid->rowCount(), 0, 1, grid->columnCount());
        grid->setColumnStretch(grid->columnCount() - 1, 1);
    }
}

// Gives the button that was pressed.
int RunMessageBox(QWidget* parent, const QString& text, const QString& caption, QMessageBox::Icon icon,
                  QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                  QMessageBox::StandardButton default_button = QMessageBox::Ok) {
    QMessageBox box(icon, caption, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(default_button);
    Widen(box);
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);  // It may interrupt work that shows the wait cursor.
    const int pressed = box.exec();
    // Takes off the one cursor pushed above, so that a wait cursor below it shows again.
    QGuiApplication::restoreOverrideCursor();
    return pressed;
}

// Any icon other than None and Error becomes Information.
QMessageBox::Icon ToQt(MessageIcon icon) {
    if (icon == MessageIcon::None) return QMessageBox::NoIcon;
    return icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::Information;
}

}  // namespace

void ShowMessage(QWidget* parent, const AppContext& context, const Message& message) {
    const QString caption = message.caption.empty() ? context.Text(TextId::AppTitle) : ToQString(message.caption);
    RunMessageBox(parent, ToQString(message.text), caption, ToQt(message.icon));
}

void ShowMessage(QWidget* parent, const AppContext& context, const QString& text, QMessageBox::Icon icon) {
    RunMessageBox(parent, text, context.Text(TextId::AppTitle), icon);
}

bool AskYesNo(QWidget* parent, const QString& text, const QString& caption, QMessageBox::Icon icon,
              QMessageBox::StandardButton default_button) {
    return RunMessageBox(parent, text, caption, icon, QMessageBox::Yes | QMessageBox::No, default_button) ==
           QMessageBox::Yes;
}

bool AskRetry(QWidget* parent, const AppContext& context, const QString& text) {
    return RunMessageBox(parent, text, context.Text(TextId::AppTitle), QMessageBox::Warning,
                         QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry) == QMessageBox::Retry;
}

}  // namespace zelvor
