#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

#include "app/small_windows.h"
#include "app/status_view.h"

namespace zelvor {

// The controls of the main dialog, laid out in it. The dialog owns them.
struct MainControls {
    MainControls(QDialog& dialog, const AppContext& context);

    // Gives the dialog its size. Where that would be higher than `height`, the two lists show fewer lines.
    void FitInto(QDialog& dialog, int height) const;

    QPushButton* browse;
    QLineEdit* source_path;
    QLineEdit* source_model;
    QLineEdit* project_name;
    StatusView* reading_status;
    QComboBox* target = new QComboBox;
    QPushButton* parameters;
    QPushButton* convert;
    QPushButton* save_project;
    StatusView* conversion_status;
    QPushButton* save_status;
    QPushButton* load_status;
    CDownButton* help;
    QPushButton* exit;
};

}  // namespace zelvor
