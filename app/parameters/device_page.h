#pragma once

#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <vector>

#include "app/parameters/param_page.h"
#include "workflow/parameters/substitute_devices.h"

namespace zelvor {

// A page with fields for substitute devices. A field is checked when the focus leaves it, and only a valid text
// reaches the working copy. A refused one gets a message, and the focus back. A field takes a text of any length,
// typed or pasted, so that one too long is refused as a whole, not cut into another device.
class DevicePage : public ParamPage {
public:
    void UpdateControls() override;
    [[nodiscard]] bool ValidatePage() override;
    [[nodiscard]] bool ValidateOnLeave() override;
    [[nodiscard]] bool Holds(Substitute which) const {
        return std::ranges::find(fields_, which, &Field::which) != fields_.end();
    }
    // Of a substitute that it holds, while the page is shown.
    void FocusField(Substitute which);

protected:
    explicit DevicePage(const Setup& setup);

    // For the caller to place. Fields are checked in the order in which they were made.
    [[nodiscard]] QLineEdit* NewDeviceField(Substitute which, const char* name);
    // Warns that a CS/CJ program may itself use the default relays.
    void AddDefaultRelaysNote();
    void AddDefaultButton(const char* name, SubstituteEditor::Refusal (SubstituteEditor::*restore)());

    // Shows what follows from the fields' devices.
    virtual void UpdateDependentTexts() = 0;

    [[nodiscard]] QString DeviceText(Substitute which, int offset = 0) const;

    SubstituteEditor editor_{params_, context_.global, context_.texts};

private:
    struct Field {
        Substitute which;
        QLineEdit* edit;
    };

    bool eventFilter(QObject* watched, QEvent* event) override;
    void OnFocusChanged(const QWidget* from, const QWidget* to);
    [[nodiscard]] SubstituteEditor::Refusal TakeIn(const Field& field);
    [[nodiscard]] bool Validate(const Field& field);
    void Report(const SubstituteRefusal& refusal);

    std::vector<Field> fields_;
    const QWidget* cancel_button_;
    const QWidget* default_button_ = nullptr;
    Qt::FocusReason left_by_ = Qt::OtherFocusReason;  // how the focus left the last field that lost it
    bool reporting_ = false;
};

}  // namespace zelvor
