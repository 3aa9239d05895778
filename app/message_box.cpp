#include "app/message_box.h"

namespace zelvor {

void ShowMessage(QWidget* parent, const AppContext& context, const QString& text, QMessageBox::Icon icon,
                 TextId caption) {
    QMessageBox box(icon, context.Text(caption), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool AskYesNo(QWidget* parent, const AppContext& context, const QString& text, QMessageBox::Icon icon, TextId caption,
              QMessageBox::StandardButton default_button) {
    QMessageBox box(icon, context.Text(caption), text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(default_button);
    return box.exec() == QMessageBox::Yes;
}

bool AskRetry(QWidget* parent, const AppContext& context, const QString& text) {
    QMessageBox box(QMessageBox::Warning, context.Text(TextId::AppTitle), text,
                    QMessageBox::Retry | QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Retry;
}

}  // namespace zelvor
