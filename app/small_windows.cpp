/*
 * Builds the about box, the notices after saving, the progress window, the splash window and a
 * button that opens a menu. The dialogs get their caption and fixed-size column from NewColumn,
 * and the two notices also share their text through NewSavedNotice. The progress and splash
 * windows handle events themselves, as each has to be painted while its caller waits.
 */
#include "app/small_windows.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>

#include "app/widgets.h"

namespace zelvor {
namespace {

using namespace std::chrono_literals;

constexpr int kGap = 14;
constexpr auto kSplashTime = 2s;

// Gives the dialog its caption, and a column that decides its size.
QVBoxLayout& NewColumn(QDialog& dialog, const QString& caption) {
    dialog.setWindowTitle(caption);
    auto* column = new QVBoxLayout(&dialog);
    // The dialog keeps to the size its contents ask for: the user cannot resize it, and it adapts
    // when a text changes.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->setContentsMargins(kGap, kGap, kGap, kGap);
    column->setSpacing(kGap);
    return *column;
}

QLabel* NewRedLabel(const QString& text) {
    QLabel* label = NewLabel(text);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    return label;
}

// Returns the column so that each notice can add its own closing part below the shared text.
QVBoxLayout& NewSavedNotice(QDialog& dialog, const AppContext& context) {
    QVBoxLayout& column = NewColumn(dialog, context.Caption("ﾌﾟﾛｼﾞｪｸﾄﾌｧｲﾙ保存完了"));
    column.addWidget(NewLabel(context.Caption("変換結果を保存しました。")));
    column.addWidget(NewRedLabel(context.Caption("*** 注意 ***")));
    column.addWidget(NewRedLabel(
        context.Caption("変換後のプログラムは、Ladrovikにてプログラムチェック機能を実行してください。\n"
                        "プログラムチェックの結果、以下のエラーが発生した場合は、変換元ファイルの修正が必要です。\n"
                        "　　　＜変換元ファイルの修正が必要な場合の、エラー表示＞\n"
                        "　　　・回路が大きすぎます。\n"
                        "　　　・回路作成不良です。")));
    return column;
}

}  // namespace

CAboutDlg::CAboutDlg(const AppContext& context, QWidget* parent) : QDialog(parent) {
    QLabel* icon = NewLabel({});
    icon->setPixmap(context.Picture(PictureId::Icon));
    QLabel* product = NewLabel(
        context.Caption("SYSMAC Cシリーズ/VARNIK-Jシリーズ プログラムコンバータ\n VOLK-PZ8B4M           Version 20B"));
    product->setAlignment(Qt::AlignCenter);

    QVBoxLayout& column = NewColumn(*this, context.Caption("プログラムコンバータのバージョン情報"));
    column.addWidget(icon, 0, Qt::AlignCenter);
    column.addWidget(product);
    column.addWidget(NewLabel(context.Caption("Copyright (C) The Zelvor project")), 0, Qt::AlignCenter);
    column.addWidget(NewButton("ok", context.Caption("OK"), this, &QDialog::accept), 0, Qt::AlignCenter);
}

CMsgDlg::CMsgDlg(const AppContext& context, QWidget* parent) : QDialog(parent) {
    QVBoxLayout& column = NewSavedNotice(*this, context);
    column.addWidget(NewLabel(context.Caption("変換ステータスエリアの内容も保存しますか？")));
    // Escape and the window's close button also end in reject, so they count as No.
    AddRow(column, {kStretch, NewButton("yes", context.Caption("はい(&Y)"), this, &QDialog::accept),
                    NewButton("no", context.Caption("いいえ(&N)"), this, &QDialog::reject), kStretch});
}

CMsgDlgOK::CMsgDlgOK(const AppContext& context, QWidget* parent) : QDialog(parent) {
    NewSavedNotice(*this, context)
        .addWidget(NewButton("close", context.Caption("閉じる"), this, &QDialog::reject), 0, Qt::AlignCenter);
}

// The flags leave a title bar without a close button; the empty reject takes care of Escape.
CProgressDlg::CProgressDlg(const AppContext& context, QWidget* parent)
    : QDialog(parent, Qt::CustomizeWindowHint | Qt::WindowTitleHint), text_(NewLabel({})) {
    constexpr int kBarWidth = 320;
    setAttribute(Qt::WA_ShowWithoutActivating);
    bar_->setTextVisible(false);
    bar_->setMinimumWidth(kBarWidth);
    QVBoxLayout& column = NewColumn(*this, context.Caption("変換実行中"));
    column.addWidget(text_);
    column.addWidget(bar_);
}

void CProgressDlg::Show(const Progress& progress) {
    constexpr auto kRepaintInterval = 30ms;
    // The first call passes because the window is hidden, so the timer is not asked before it has
    // started. After a repaint, a call 10 ms later is dropped with its values and one 40 ms later
    // is drawn.
    if (isVisible() && !since_repaint_.hasExpired(kRepaintInterval.count())) return;
    if (!progress.caption.empty()) setWindowTitle(ToQString(progress.caption));
    text_->setText(ToQString(progress.text));
    bar_->setRange(0, std::max(progress.range, 1));  // An empty range would make it a busy indicator.
    // QProgressBar ignores a value outside its range, so the range goes first: moving from range
    // 100 to 500, position 300 would otherwise be lost.
    bar_->setValue(progress.position);
    show();
    // Input is held back, not discarded; it is delivered once events are handled without this
    // flag.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Started after the painting, so the interval measures the work between repaints and slow
    // painting does not use it up.
    since_repaint_.start();
}

CSplashWnd::CSplashWnd(const AppContext& context) : QLabel(nullptr, Qt::SplashScreen) {
    setPixmap(context.Picture(PictureId::Splash));
    // Centre reads the window's size, so the label must have taken the picture's size by now.
    adjustSize();
    Centre(*this);
}

void CSplashWnd::ShowSplashScreen() {
    show();
    // A nested loop, unlike a sleep, lets the window be painted during the wait.
    QEventLoop wait;
    QTimer::singleShot(kSplashTime, Qt::PreciseTimer, &wait, &QEventLoop::quit);
    wait.exec();
    hide();
}

CDownButton::CDownButton(const QString& caption) : QPushButton(caption) {
    connect(this, &QPushButton::clicked, [this] { menu_->popup(mapToGlobal(rect().bottomLeft())); });
}

}  // namespace zelvor
