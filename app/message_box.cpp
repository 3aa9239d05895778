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

}  // namespace zelvor
