#pragma once

#include <QApplication>
#include <QStringList>

namespace zelvor::clipboard_sample {

class CDravonelleApp : public QApplication {
public:
    CDravonelleApp(int& argc, char** argv);

    // One run, from start-up until the dialog has ended; `options` are the arguments after the program's name. When a
    // copy is running already, only brings its window to the front. Returns the exit code.
    [[nodiscard]] static int InitInstance(const QStringList& options);
};

}  // namespace zelvor::clipboard_sample
