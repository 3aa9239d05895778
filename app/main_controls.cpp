/*
 * Builds the main dialog's widgets and lays them out in one column. The layouts give the widgets
 * to the dialog or to a group in it. The constructor connects no signals to these controls itself;
 * that is left to the user of the struct. FitInto then sizes the dialog and takes any excess
 * height from the two status lists.
 */
#include "app/main_controls.h"

#include "app/widgets.h"

namespace zelvor {
namespace {

// The lines of each list at full size, and also the weights by which FitInto shares out a loss of
// height.
constexpr int kReadingLines = 8;
constexpr int kConversionLines = 15;

}  // namespace

MainControls::MainControls(QDialog& dialog, const AppContext& context)
    : browse(NewButton("browse", context.Caption("参照(&B)"))),
      source_path(NewField("source_path")),
      source_model(NewField("source_model")),
      project_name(NewField("project_name")),
      reading_status(new StatusView(context, "reading_status", kReadingLines)),
      parameters(NewButton("parameters", context.Caption("変換パラメータの設定(&C)"))),
      convert(NewButton("convert", context.Caption("変換実行(&E)"))),
      save_project(NewButton("save_project", context.Caption("ﾌﾟﾛｼﾞｪｸﾄ保存(&P)"))),
      conversion_status(new StatusView(context, "conversion_status", kConversionLines)),
      save_status(NewButton("save_status", context.Caption("保存(&S)"))),
      load_status(NewButton("load_status", context.Caption("読出(&L)"))),
      help(new CDownButton(context.Caption("ﾍﾙﾌﾟ(&H) ▼"))),
      exit(NewButton("exit", context.Caption("終了(&X)"))) {
    const auto label = [&context](const char* text) { return NewLabel(context.Caption(text)); };
    QLabel* banner = NewLabel({});
    banner->setPixmap(context.Picture(PictureId::Banner));
    source_path->setFocusPolicy(Qt::StrongFocus);  // A long path can be scrolled by key.
    source_model->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    target->setObjectName("target");
    // The items keep the order of kTargetModels, so an index in the box is an index in that table.
    for (const TargetModelInfo& model : kTargetModels) target->addItem(ToQString(model.name));
    QLabel* target_label = label("変換先 PCタイプ(&Q)：");
    target_label->setBuddy(target);

    QVBoxLayout& column = *new QVBoxLayout(&dialog);
    // The dialog follows its layout's size hint and cannot be resized by hand.
    column.setSizeConstraint(QLayout::SetFixedSize);
    column.addWidget(banner);
    QVBoxLayout& source = AddGroup(column, context.Caption("変換元 CX-Programmerプロジェクトファイル"));
    AddRow(source, {browse, source_path});
    AddRow(source, {label("PC機種"), source_model, label("名称"), project_name});
    source.addWidget(reading_status);
    AddRow(column, {target_label, target, kStretch, parameters, convert, save_project});
    QVBoxLayout& status = AddGroup(column, context.Caption("変換ステータス"));
    status.addWidget(conversion_status);
    AddRow(status, {kStretch, save_status, load_status});
    AddRow(column, {label("VOLK-PZ8B4M              Version 20B"), kStretch, help, exit});
}

void MainControls::FitInto(QDialog& dialog, int height) const {
    dialog.adjustSize();
    const int excess = dialog.height() - height;
    if (excess <= 0) return;
    // Shared 8 to 15: of 100 pixels the reading list gives up 100 * 8 / 23 = 34, and the
    // conversion list the remaining 66. Taking the rest by subtraction loses no pixel to rounding.
    const int reading_share = excess * kReadingLines / (kReadingLines + kConversionLines);
    reading_status->Shorten(reading_share);
    conversion_status->Shorten(excess - reading_share);
    // A hidden group would pass its new size on only when it is shown.
    for (const StatusView* list : {reading_status, conversion_status}) list->parentWidget()->layout()->activate();
    dialog.adjustSize();
}

}  // namespace zelvor
