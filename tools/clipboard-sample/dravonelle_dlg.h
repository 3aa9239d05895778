#pragma once

#include <QDialog>
#include <QLocalSocket>
#include <QPointer>

namespace zelvor::clipboard_sample {

class CDravonelleDlgAutoProxy;

// Copies the sample, and says so until it is closed. Its end is the end of the program.
class CDravonelleDlg : public QDialog {
public:
    CDravonelleDlg();

    // Does the work. The dialog shows only when the sample is on the clipboard; otherwise it ends as by Cancel.
    void OnInitDialog(const QString& command_line);

    // Every way to close the dialog leads here.
    void done(int result) override;

private:
    friend class CDravonelleDlgAutoProxy;

    // Not while a client holds the automation object; the dialog is then only hidden.
    [[nodiscard]] bool CanCloseDialog();
    void Fail(const QString& message);
    void EndProgram() const;

    QPointer<QObject> proxy_;
    bool failed_ = false;
};

// The automation object. It has no methods and no properties: a client holds it by staying connected, and the program
// ends when the client lets go.
class CDravonelleDlgAutoProxy : public QObject {
public:
    CDravonelleDlgAutoProxy(CDravonelleDlg& dialog, QLocalSocket& client);
};

}  // namespace zelvor::clipboard_sample
