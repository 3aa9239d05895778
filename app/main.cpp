#include "app/zelvor_app.h"
#include "platform/memory.h"

int main(int argc, char** argv) {
    zelvor::platform::UseLargePages();
    zelvor::CZelvorApp app(argc, argv);
    app.InitInstance();
}
