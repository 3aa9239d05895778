#include "app/dev_conv_tool.h"

#include <fmt/printf.h>

#include <QGridLayout>

#include "app/message_box.h"
#include "app/widgets.h"

namespace zelvor {
namespace {

using enum TargetAreaCode;

constexpr std::size_t kMaxAddressLength = 8;  // HR099.15

// A channel of bit devices is sixteen of them. A bit is one device, also that of a work channel: W10.01 is M161.
bool IsGroup(TargetAreaCode code, bool is_bit) { return !is_bit && (code <= L || code == B || code == WorkChannel); }

int LastNumber(TargetAddress target, bool is_bit) {
    return target.number + (IsGroup(target.code, is_bit) ? kBitsPerWord - 1 : 0);
}

// A group is written as four digits from its first bit: K4X0010.
QString DeviceText(TargetAreaCode code, int number, bool is_bit) {
    const char* format = code <= Y ? "%s%s%04X" : code == B ? "%s%s%03X" : "%s%s%d";
    return ToQString(fmt::sprintf(format, IsGroup(code, is_bit) ? "K4" : "", Describe(DeviceOf(code)).name, number));
}

}  // namespace

CDevConvTool::CDevConvTool(const AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), results_{NewField("result1"), NewField("result2"), NewField("result3")} {
    setWindowTitle(context.Caption("ﾘﾚｰ→ﾃﾞﾊﾞｲｽ変換"));
    relay_->setObjectName("relay");
    QLabel* source = NewLabel(context.Caption("変換元 SYSMAC Cシリーズ リレー番号(&S)："));
    source->setBuddy(relay_);
    QPushButton* convert = NewButton("convert", context.Caption("変換(&C)"), this, &CDevConvTool::OnConvert);
    QPushButton* close = NewButton("close", context.Caption("閉じる"), this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(source, 0, 0, Qt::AlignRight);
    grid->addWidget(relay_, 0, 1);
    grid->addWidget(NewLabel(context.Caption("変換先 VARNIK-Jシリーズ デバイス番号：")), 1, 0, Qt::AlignRight);
    int row = 1;
    for (QLineEdit* result : results_) grid->addWidget(result, row++, 1);
    grid->addWidget(convert, 0, 2);
    grid->addWidget(close, 1, 2);
    convert->setDefault(true);

    connect(relay_, &QLineEdit::textChanged, this, &CDevConvTool::OnChangeRelayEdit);
}

void CDevConvTool::OnConvert() {
    relay_->setText(relay_->text().toUpper());
    const std::string address = ToCp932(relay_->text());
    const Texts& texts = context_.texts;
    // A longer text is refused whole, not cut into another address: HR0010.01 is not HR0010.0.
    if (static_cast<std::size_t>(relay_->text().size()) > kMaxAddressLength) {
        const Message refusal{texts.Format(TextId::TextTooLong, address, kMaxAddressLength),
                              texts[TextId::ErrorCaption]};
        return ShowMessage(this, context_, refusal);
    }
    const bool is_bit = relay_->text().contains('.');
    const auto target = Translate(address, is_bit);
    // A condition flag is one relay in either form: CF004 is L100, not K4L100; and CF004.0 is M5001 alone.
    const bool is_flag = context_.global.IsCsCj() && ParseAddress(address, Series::CsCj).Is(Area::ConditionFlag);
    const bool is_one = is_bit || is_flag;
    // The conversion refuses a device that the target lacks, and so does the tool: D20000, or W512.00 as M8192.
    const auto exists = [&](TargetAreaCode code) {
        return context_.global.CheckDeviceLimit(DeviceOf(code), LastNumber({code, target->number}, is_one));
    };
    if (!target || !exists(target->code)) {
        return ShowMessage(this, context_, {texts[TextId::LookupFailed], texts[TextId::ErrorCaption]});
    }
    const auto text = [&](TargetAreaCode code) { return DeviceText(code, target->number, is_one); };
    if (target->code > M || is_flag) return results_.front()->setText(text(target->code));
    // An I/O or work channel is offered as all three that it can be, where the target has them: a small CPU has
    // X and Y only to 7FF.
    for (const TargetAreaCode code : {X, Y, M}) {
        if (exists(code)) results_.at(static_cast<std::size_t>(code))->setText(text(code));
    }
}

void CDevConvTool::OnChangeRelayEdit() {
    for (QLineEdit* result : results_) result->clear();
}

AddressTranslator::Translated CDevConvTool::Translate(std::string_view address, bool is_bit) const {
    const AddressTranslator translator(context_.global, channels_);
    if (context_.global.IsCsCj()) {
        return is_bit ? translator.ConvertBitCJ(address) : translator.ConvertChannelCJ(address);
    }
    return is_bit ? translator.ConvertBitC(address) : translator.ConvertChannelC(address);
}

}  // namespace zelvor
