/*
 * Lets one run own the dialog and turns later starts into a request to raise it. InitInstance
 * takes a lock file; its owner goes on to RunDialog, which listens on a local socket and stays in
 * the event loop, while a run that finds the lock held connects to that socket and exits. A start
 * with an automation option also opens a second socket, whose first client gets a proxy object.
 * The lock is a local of InitInstance, so it is held until the event loop has ended.
 */
#include "tools/clipboard-sample/dravonelle_app.h"

#include <QLocalServer>
#include <QLockFile>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <cstdlib>

#include "tools/clipboard-sample/dravonelle_dlg.h"

namespace zelvor::clipboard_sample {
namespace {

constexpr char kLockName[] = "Dravonelle.lock";
constexpr char kWindowSocket[] = "Dravonelle.Window";
constexpr char kAutomationSocket[] = "Dravonelle.Application";
constexpr int kFontPoints = 9;

// A rung on a clipboard.
// clang-format off
constexpr const char* kIcon[] = {
    "16 16 5 1", "  c None", "b c #8A5A2B", "g c #5F6B76", ". c #FFFFFF", "# c #1F4E8C",
    "      gggg      ",
    " bbbbggggggbbbb ",
    " b...gggggg...b ",
    " b............b ",
    " b.#........#.b ",
    " b.#..#..#..#.b ",
    " b.####..####.b ",
    " b.#..#..#..#.b ",
    " b.#........#.b ",
    " b.#..#..#..#.b ",
    " b.####..####.b ",
    " b.#..#..#..#.b ",
    " b.#........#.b ",
    " b............b ",
    " bbbbbbbbbbbbbb ",
    "                ",
};
// clang-format on

// In the folder that only this user can enter. Empty when there is none.
QString RuntimePath(const char* name) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? folder : folder + '/' + name;
}

// Only for the owner of the lock, to whom a socket of that name can only be left over from a crash.
bool Listen(QLocalServer& server, const char* name) {
    QLocalServer::removeServer(RuntimePath(name));
    server.setSocketOptions(QLocalServer::UserAccessOption);
    return server.listen(RuntimePath(name));
}

// The expression must match a whole argument, in any case: "/automation" counts, "-EmbeddingX"
// does not.
bool IsAutomationStart(const QStringList& options) {
    return options.indexOf(QRegularExpression("(?i)[-/](Embedding|Automation)")) >= 0;
}

// Tells clients how to start the server and where to find its object.
void UpdateRegistration() {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QApplication::applicationName());
    settings.beginGroup(kAutomationSocket);
    settings.setValue("Server", QApplication::applicationFilePath());
    settings.setValue("Socket", RuntimePath(kAutomationSocket));
}

// The connection itself is the message: no data is sent, and this run's options are not passed on.
int RaiseRunningCopy() {
    QLocalSocket socket;
    socket.connectToServer(RuntimePath(kWindowSocket));
    socket.waitForConnected();
    return EXIT_SUCCESS;
}

void RaiseOwnWindows() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // A dialog hidden for an automation client stays hidden.
        if (!window->isVisible()) continue;
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->raise();
        window->activateWindow();
    }
}

int FailToStart() {
    QMessageBox::warning(nullptr, QApplication::applicationName(),
                         "OLE の初期化に失敗しました。 OLE ﾗｲﾌﾞﾗﾘのﾊﾞｰｼﾞｮﾝが正しいことを確認してください。");
    return EXIT_FAILURE;
}

int RunDialog(const QStringList& options) {
    QLocalServer later_starts;
    QLocalServer automation;
    if (!Listen(later_starts, kWindowSocket)) return FailToStart();
    if (IsAutomationStart(options) && !Listen(automation, kAutomationSocket)) return FailToStart();

    // Declared after the servers and so destroyed before them: the connections below end with it,
    // before the servers delete their sockets.
    CDravonelleDlg dialog;
    QObject::connect(&later_starts, &QLocalServer::newConnection, &dialog, [&] {
        later_starts.nextPendingConnection()->deleteLater();
        RaiseOwnWindows();
    });
    QObject::connect(&automation, &QLocalServer::newConnection, &dialog, [&] {
        new CDravonelleDlgAutoProxy(dialog, *automation.nextPendingConnection());
        automation.close();  // One run serves one object.
    });
    // Waits for the event loop, because a failure in OnInitDialog calls exit, which has no effect
    // before exec runs.
    QTimer::singleShot(0, &dialog, [&] { dialog.OnInitDialog(options.join(' ')); });
    return QApplication::exec();
}

}  // namespace

CDravonelleApp::CDravonelleApp(int& argc, char** argv) : QApplication(argc, argv) {
    constexpr int kLargeIconSize = 64;
    const QPixmap picture(kIcon);
    QIcon icon(picture);
    icon.addPixmap(picture.scaledToWidth(kLargeIconSize));
    setWindowIcon(icon);
    setApplicationName("Dravonelle");
    setFont(QFont(QStringList{"ＭＳ Ｐゴシック", "IPAPGothic"}, kFontPoints));
    // EndProgram sets the exit code. Otherwise, closing the message box of a failed run could end
    // the event loop first, with a success code.
    setQuitOnLastWindowClosed(false);
}

int CDravonelleApp::InitInstance(const QStringList& options) {
    // Comes before the lock, so a later start refreshes the entries too.
    if (!IsAutomationStart(options)) UpdateRegistration();

    QLockFile lock(RuntimePath(kLockName));
    lock.setStaleLockTime(0);  // Stale only when its owner is gone, however long the dialog stays open.
    if (lock.tryLock()) return RunDialog(options);
    // LockFailedError means that another run holds the lock; other errors mean that it could not
    // be made.
    return lock.error() == QLockFile::LockFailedError ? RaiseRunningCopy() : FailToStart();
}

}  // namespace zelvor::clipboard_sample
