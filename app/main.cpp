#include "app/zelvor_app.h"

int main(int argc, char** argv) {
    zelvor::CZelvorApp app(argc, argv);
    app.InitInstance();
}
