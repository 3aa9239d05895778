#pragma once

#include <QButtonGroup>
#include <QCheckBox>

#include "app/parameters/device_page.h"

namespace zelvor {

// What is written in place of a contact or an instruction that cannot be converted, and at the relays of special
// I/O units. ErrorMode::Blank and `delete_relays` are not offered; a parameter file's values for them are kept.
class CParamErrTab : public DevicePage {
public:
    explicit CParamErrTab(const Setup& setup);

    void UpdateControls() override;

private:
    void UpdateDependentTexts() override;
    QAbstractButton* AddMode(QLayout* group, const char* name, ErrorMode mode);
    [[nodiscard]] QCheckBox* AddOption(QLayout* group, const char* name, const char* caption, bool& option);

    QButtonGroup* modes_ = new QButtonGroup(this);
    QAbstractButton* out_ = nullptr;
    QCheckBox* add_statement_ = nullptr;
    QCheckBox* add_stop_ = nullptr;
};

}  // namespace zelvor
