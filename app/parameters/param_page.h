#pragma once

#include <QBoxLayout>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "app/app_context.h"
#include "app/widgets.h"

namespace zelvor {

// One tab of the parameter dialog. It edits the dialog's working copy in place.
class ParamPage : public QWidget {
public:
    struct Setup {
        AppContext context;
        ConversionParameters& params;
        const QWidget* cancel_button;
    };

    // Shows what the working copy holds.
    virtual void UpdateControls() = 0;

    // Both take typed texts into the working copy; when one is refused, they tell the user and give false.
    // Before the tab is left, for every field ...
    [[nodiscard]] virtual bool ValidatePage() { return true; }
    // ... and before OK, Save and Load, for the field with the focus and any whose text is not taken in yet.
    [[nodiscard]] virtual bool ValidateOnLeave() { return true; }

protected:
    explicit ParamPage(const Setup& setup) : context_(setup.context), params_(setup.params) {}

    // At the lower right, as the last control. The page is updated after `restore`.
    QPushButton* AddDefaultButton(const char* name, const std::function<void()>& restore) {
        QPushButton* button = NewButton(name, context_.Caption("デフォルトに戻す(&D)"), this, [this, restore] {
            restore();
            UpdateControls();
        });
        rows_->addWidget(button, 0, Qt::AlignRight);
        return button;
    }

    AppContext context_;
    ConversionParameters& params_;
    QVBoxLayout* rows_ = new QVBoxLayout(this);
};

}  // namespace zelvor
