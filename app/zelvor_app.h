#pragma once

#include <QApplication>

#include "app/app_context.h"
#include "converters/instructions/instruction_set.h"
#include "engine/conversion_engine.h"

namespace zelvor {

// Owns what all windows share.
class CZelvorApp : public QApplication {
public:
    CZelvorApp(int& argc, char** argv) : QApplication(argc, argv) {}

    // Runs the main dialog until it is closed. When the program runs already, raises that copy instead.
    void InitInstance();

private:
    Texts texts_;
    CGlobalData global_;
    platform::FileSystem files_;
    ResourceBundle bundle_;
    CCtoJConv engine_{global_, texts_, AllInstructions()};
};

}  // namespace zelvor
