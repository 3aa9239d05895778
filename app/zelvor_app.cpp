/*
 * Starts the program: a second copy wakes the first and returns, otherwise the shared objects are
 * filled, the main dialog is built and the event loop runs until that dialog finishes.
 */
#include "app/zelvor_app.h"

#include "app/look.h"
#include "app/single_instance.h"
#include "app/small_windows.h"
#include "app/widgets.h"
#include "app/zelvor_dlg.h"

namespace zelvor {

void CZelvorApp::InitInstance() {
    SingleInstance instance("Zelvor");
    if (!instance.IsFirst()) return instance.WakeFirst();

    bundle_ = ResourceBundle(files_.ReadFile(files_.ProgramFolder() + "Zelvor.rcc").bytes);
    // The texts are replaced before the dialog is built, because its constructor already reads
    // captions.
    bundle_.ReplaceTexts(texts_);
    const AppContext context{texts_, global_, files_, bundle_};
    SetJapaneseLook(*this);
    setWindowIcon(context.Picture(PictureId::Icon));
    setQuitOnLastWindowClosed(false);

    CZelvorDlg dialog(context, engine_);
    CSplashWnd(context).ShowSplashScreen();
    instance.WhenWoken([&dialog] {
        BringToFront(dialog);
        if (QWidget* modal = activeModalWidget()) BringToFront(*modal);
    });
    connect(&dialog, &QDialog::finished, [] { exit(); });
    dialog.show();
    exec();
}

}  // namespace zelvor
