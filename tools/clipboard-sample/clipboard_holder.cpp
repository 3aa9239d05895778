/*
 * Keeps a block on the clipboard after the calling process has ended. PutOnClipboard starts this
 * program again as a detached holder, hands it the block as standard input, and waits until the
 * clipboard shows the same bytes. HoldClipboard is the holder's side: it offers what it reads and
 * runs until another program takes the clipboard.
 */
#include "tools/clipboard-sample/clipboard_holder.h"

#include <QClipboard>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryFile>
#include <QTimer>
#include <chrono>
#include <cstdlib>

#include "tools/clipboard-sample/circuit_block.h"

namespace zelvor::clipboard_sample {
namespace {

constexpr std::chrono::seconds kHolderStartLimit{10};

bool StartHolder(const QByteArray& block) {
    QTemporaryFile input;
    // The holder reads the file by its name, so bytes still buffered here would be missing from
    // its input.
    if (!input.open() || input.write(block) != block.size() || !input.flush()) return false;

    // It keeps nothing of ours: whoever reads our output to its end, or unmounts our folder, must not wait for it.
    QProcess holder;
    holder.setProgram(QCoreApplication::applicationFilePath());
    holder.setArguments({kHolderOption});
    holder.setWorkingDirectory(QDir::rootPath());
    holder.setStandardInputFile(input.fileName());
    holder.setStandardOutputFile(QProcess::nullDevice());
    holder.setStandardErrorFile(QProcess::nullDevice());
    return holder.startDetached();
}

}  // namespace

bool PutOnClipboard(const QByteArray& block) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    bool arrived = false;
    QEventLoop wait;
    const auto check = [&] {
        const QMimeData* content = clipboard->mimeData();
        arrived = content && content->data(kClipboardFormat) == block;
        if (arrived) wait.quit();
    };
    // Connected before the holder starts, so that its change is not missed. The queued call runs
    // inside the event loop, where quit() takes effect.
    QObject::connect(clipboard, &QClipboard::dataChanged, &wait, check, Qt::QueuedConnection);
    QTimer::singleShot(kHolderStartLimit, &wait, &QEventLoop::quit);
    // Without a holder there is nothing to wait for. A timeout also leaves arrived false.
    if (StartHolder(block)) wait.exec();
    return arrived;
}

int HoldClipboard() {
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) return EXIT_FAILURE;
    auto* content = new QMimeData;
    content->setData(kClipboardFormat, input.readAll());

    QClipboard* clipboard = QGuiApplication::clipboard();
    // The clipboard takes ownership of the content, so it is not deleted here.
    clipboard->setMimeData(content);
    if (!clipboard->ownsClipboard()) return EXIT_FAILURE;
    QObject::connect(clipboard, &QClipboard::dataChanged, [clipboard] {
        if (!clipboard->ownsClipboard()) QCoreApplication::exit();
    });
    return QGuiApplication::exec();
}

}  // namespace zelvor::clipboard_sample
