/*
 * Calls two platform functions before the application object is built, then leaves the work to
 * InitInstance.
 */
#include "app/zelvor_app.h"
#include "platform/host_file.h"
#include "platform/memory.h"

int main(int argc, char** argv) {
    zelvor::platform::LetOversizedWritesFail();
    zelvor::platform::UseLargePages();
    zelvor::CZelvorApp app(argc, argv);
    app.InitInstance();
}
