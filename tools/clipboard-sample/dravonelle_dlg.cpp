/*
 * Puts the sample on the clipboard at start-up and then decides when, and with which exit code,
 * the event loop ends. Closing goes through done, which CanCloseDialog can refuse while a client's
 * proxy exists; the client's disconnection then calls EndProgram directly.
 */
#include "tools/clipboard-sample/dravonelle_dlg.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdlib>

#include "tools/clipboard-sample/clipboard_holder.h"
#include "tools/clipboard-sample/sample.h"

namespace zelvor::clipboard_sample {
namespace {

constexpr int kMargin = 18;

}  // namespace

CDravonelleDlg::CDravonelleDlg() : QDialog(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle("プログラムコンバータ");
    auto* close_button = new QPushButton("閉じる");
    connect(close_button, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kMargin);
    layout->addWidget(new QLabel("サンプルプログラムをクリップボードにコピーしました。"), 1, Qt::AlignCenter);
    layout->addWidget(close_button, 0, Qt::AlignCenter);
}

void CDravonelleDlg::OnInitDialog(const QString& command_line) {
    // Without arguments it ends with no message, and failed_ stays false.
    if (command_line.isEmpty()) return reject();

    const QSettings installation(QSettings::IniFormat, QSettings::UserScope, "Ladrovik");
    const auto block = LoadSample(platform::FileSystem(), command_line, ReadLadrovikVersion(installation));
    if (!block) return Fail("サンプルプログラムが読み出せませんでした。");
    if (!PutOnClipboard(QByteArray::fromStdString(*block))) return Fail("クリップボードにコピーできませんでした。");
    show();
}

void CDravonelleDlg::done(int result) {
    if (!CanCloseDialog()) return;
    QDialog::done(result);
    EndProgram();
}

bool CDravonelleDlg::CanCloseDialog() {
    // The QPointer turns null by itself when the proxy is deleted with its socket.
    if (proxy_) hide();
    return !proxy_;
}

void CDravonelleDlg::Fail(const QString& message) {
    // Set before reject, which can reach EndProgram at once. If a client holds the proxy, the
    // failure code is kept until it disconnects.
    failed_ = true;
    QMessageBox::warning(nullptr, QApplication::applicationName(), message);
    reject();
}

void CDravonelleDlg::EndProgram() const { QApplication::exit(failed_ ? EXIT_FAILURE : EXIT_SUCCESS); }

CDravonelleDlgAutoProxy::CDravonelleDlgAutoProxy(CDravonelleDlg& dialog, QLocalSocket& client) : QObject(&client) {
    dialog.proxy_ = this;
    // Input is read only to be dropped, so that it does not pile up in the socket's buffer.
    connect(&client, &QLocalSocket::readyRead, this, [&client] { client.readAll(); });
    connect(&client, &QLocalSocket::disconnected, &dialog, &CDravonelleDlg::EndProgram);
}

}  // namespace zelvor::clipboard_sample
