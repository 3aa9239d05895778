// The windows and the one control that hold no conversion data.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>

#include "app/app_context.h"
#include "workflow/user_interface.h"

namespace zelvor {

class CAboutDlg : public QDialog {
public:
    CAboutDlg(const AppContext& context, QWidget* parent);
};

// Says that the result was saved, and asks whether to save the status list too. Accepted is Yes.
class CMsgDlg : public QDialog {
public:
    CMsgDlg(const AppContext& context, QWidget* parent);
};

// The same without the question.
class CMsgDlgOK : public QDialog {
public:
    CMsgDlgOK(const AppContext& context, QWidget* parent);
};

class CProgressDlg : public QDialog {
public:
    CProgressDlg(const AppContext& context, QWidget* parent);

    // The work runs on the windows' thread, so this is where they are repainted: by the clock, however often it is
    // called. No input is handled meanwhile.
    void Show(const Progress& progress);

    void reject() override {}  // The user cannot close it.

private:
    QLabel* text_;
    QProgressBar* bar_ = new QProgressBar;
    QElapsedTimer since_repaint_;
};

class CSplashWnd : public QLabel {
public:
    explicit CSplashWnd(const AppContext& context);

    // Returns after two seconds, which nothing shortens.
    void ShowSplashScreen();
};

// Its caption brings its own arrow, so this does not use setMenu, which would draw a second one.
class CDownButton : public QPushButton {
public:
    explicit CDownButton(const QString& caption);

    [[nodiscard]] QMenu& Menu() { return *menu_; }

private:
    QMenu* menu_ = new QMenu(this);
};

}  // namespace zelvor
