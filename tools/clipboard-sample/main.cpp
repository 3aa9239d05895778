#include "platform/host_file.h"
#include "tools/clipboard-sample/clipboard_holder.h"
#include "tools/clipboard-sample/dravonelle_app.h"

int main(int argc, char** argv) {
    using namespace zelvor::clipboard_sample;
    zelvor::platform::LetOversizedWritesFail();

    // Wayland lets only the focused window copy, and the holder has no window; its X server has no such rule.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");

    const QStringList options(argv + 1, argv + argc);
    if (options == QStringList{kHolderOption}) {
        const QGuiApplication holder(argc, argv);
        return HoldClipboard();
    }
    const CDravonelleApp app(argc, argv);
    return CDravonelleApp::InitInstance(options);
}
