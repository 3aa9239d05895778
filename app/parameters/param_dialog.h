#pragma once

#include <QDialog>
#include <QTabWidget>
#include <string>
#include <string_view>

#include "app/parameters/param_page.h"
#include "workflow/parameters/substitute_devices.h"

namespace zelvor {

// Edits a working copy of the conversion parameters. OK and Save put it in force, and Load replaces both; Cancel does
// not take a Save or a Load back. Made for one run:
//
//     CParamDlg(this, context, state.unit_codes_as_read, state.source_path).exec();
class CParamDlg : public QDialog {
public:
    CParamDlg(QWidget* parent, const AppContext& context, const IoTable::PerSlot<uint8_t>& unit_codes_as_read,
              std::string_view source_path);

    void accept() override;

private:
    void AddPages(const ParamPage::Setup& setup, const IoTable::PerSlot<uint8_t>& unit_codes_as_read);
    [[nodiscard]] ParamPage& Page(int tab) const;
    void OnSelchangeTab(int tab);
    // Shows the page of that substitute, with the focus on its field.
    void ShowField(Substitute which);
    // False, with a message that names them, when substitutes do not fit the target.
    [[nodiscard]] bool WorkingCopyFits();
    void OnSave();
    void OnLoad();

    AppContext context_;
    ConversionParameters params_;
    std::string file_name_;
    QTabWidget* tabs_ = new QTabWidget(this);
    int shown_tab_ = 0;
};

}  // namespace zelvor
