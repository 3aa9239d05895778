#pragma once

#include <QDialog>
#include <QLineEdit>
#include <array>

#include "app/app_context.h"
#include "engine/address_translation.h"

namespace zelvor {

// Tells which target device one source address becomes, for the source that was read last.
class CDevConvTool : public QDialog {
public:
    CDevConvTool(const AppContext& context, QWidget* parent);

private:
    void OnConvert();
    void OnChangeRelayEdit();
    [[nodiscard]] AddressTranslator::Translated Translate(std::string_view address, bool is_bit) const;

    AppContext context_;
    ChannelMap channels_{context_.global};
    QLineEdit* relay_ = new QLineEdit;
    std::array<QLineEdit*, 3> results_;
};

}  // namespace zelvor
