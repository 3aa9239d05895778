#include "app/message_box.h"

#include <QGuiApplication>

namespace zelvor {

int RunMessageBox(QWidget* parent, const QString& text, QMessageBox::Icon icon, const QString& caption,
                  QMessageBox::StandardButtons buttons, QMessageBox::StandardButton default_button) {
    QMessageBox box(icon, caption, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(default_button);
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);  // It may interrupt work that shows the wait cursor.
    const int pressed = box.exec();
    QGuiApplication::restoreOverrideCursor();
    return pressed;
}

void ShowMessage(QWidget* parent, const AppContext& context, const QString& text, QMessageBox::Icon icon,
                 TextId caption) {
    RunMessageBox(parent, text, icon, context.Text(caption));
}

bool AskYesNo(QWidget* parent, const AppContext& context, const QString& text, QMessageBox::Icon icon, TextId caption,
              QMessageBox::StandardButton default_button) {
    return RunMessageBox(parent, text, icon, context.Text(caption), QMessageBox::Yes | QMessageBox::No,
                         default_button) == QMessageBox::Yes;
}

bool AskRetry(QWidget* parent, const AppContext& context, const QString& text) {
    QMessageBox box(QMessageBox::Warning, context.Text(TextId::AppTitle), text,
                    QMessageBox::Retry | QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Retry;
}

}  // namespace zelvor
