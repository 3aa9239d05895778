/*
 * Leads from a status line to its help page. HelpPageOfLine reads the kind and number of the
 * message from fixed columns and gives a page name with an anchor; HelpViewer::Open looks for such
 * a page in the help folder and loads it. PageFile gives the same place as a drive path.
 */
#include "app/help_viewer.h"

#include <QFileInfo>
#include <algorithm>

#include "app/widgets.h"
#include "engine/diagnostics.h"

namespace zelvor {
namespace {

// Both kinds of line keep their columns:
//     "    1:エラーNo. 61 , ..."
//     "    2:警告2 No.1000 , ..."
constexpr std::size_t kMarkColumn = 6;
// Columns count bytes, two for each Japanese character: the mark "エラーNo." takes 9, so the number
// starts at 6 + 9 = 15.
constexpr std::size_t kNumberColumn = 15;
constexpr std::size_t kNumberWidth = 4;

constexpr char kHelpFolder[] = "help";  // beside the program

}  // namespace

std::optional<std::string> HelpPageOfLine(std::string_view line, bool result_is_series3, const AppContext& context) {
    // A line this short has no number, and substr would throw for a start beyond the end.
    if (line.size() <= kNumberColumn) return std::nullopt;
    const auto has_mark = [&](TextId mark) { return line.substr(kMarkColumn).starts_with(context.texts[mark]); };
    // atoi skips leading blanks and stops at the first character that is no digit, so " 61 " gives
    // 61.
    const auto number = static_cast<uint16_t>(std::atoi(std::string(line.substr(kNumberColumn, kNumberWidth)).c_str()));
    const std::string anchor = "#no" + std::to_string(number);  // One page may explain many numbers.
    if (has_mark(TextId::ErrorLineMark)) {
        const auto error = LookupErrorText(number, result_is_series3, context.texts);
        if (error) return HelpPageName(error->help_topic, result_is_series3) + anchor;
    } else if (has_mark(TextId::WarningLineMark)) {
        const auto warning = LookupWarningText(number, context.global.IsCsCj());
        if (warning) return HelpPageName(warning->help_topic, context.global.IsCsCj()) + anchor;
    }
    return std::nullopt;
}

HelpViewer::HelpViewer(const AppContext& context) : QDialog(nullptr, Qt::Window), context_(context) {
    constexpr QSize kFirstSize(800, 620);
    constexpr int kPageMargin = 14;
    constexpr qreal kFontPoints = 10.5;
    setWindowTitle(context.Caption("プログラムコンバータ ヘルプ"));
    resize(kFirstSize.boundedTo(FreeSize(*this)));
    QFont page_font = font();
    page_font.setPointSizeF(kFontPoints);
    browser_->setFont(page_font);
    browser_->setPalette(QPalette(Qt::white));  // The pages' colours are made for white.
    browser_->document()->setDocumentMargin(kPageMargin);

    QPushButton* back = NewButton("back", context.Caption("戻る(&B)"), browser_, &QTextBrowser::backward);
    QPushButton* forward = NewButton("forward", context.Caption("進む(&F)"), browser_, &QTextBrowser::forward);
    QPushButton* close = NewButton("close", context.Caption("閉じる"), this, &QDialog::reject);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
    for (QPushButton* button : {back, forward, close}) button->setAutoDefault(false);

    auto* column = new QVBoxLayout(this);
    column->addWidget(browser_);
    AddRow(*column, {back, forward, kStretch, close});
    Centre(*this);
}

// The anchor is cut off at '#'; without one, find gives npos and the whole name stays.
// ProgramFolder() has to end in a backslash, as none is added here.
std::string HelpViewer::PageFile(std::string_view page) const {
    std::string file =
        context_.files.ProgramFolder() + kHelpFolder + '\\' + std::string(page.substr(0, page.find('#')));
    std::ranges::replace(file, '/', '\\');  // No byte of a double-byte character is a slash.
    return file;
}

bool HelpViewer::Open(std::string_view page) {
    const auto folder = context_.files.ToHost(context_.files.ProgramFolder() + kHelpFolder);
    if (!folder) return false;
    // The empty last part ends the folder in a slash. Without it, resolved() would put the page in
    // place of "help" instead of inside it.
    const QUrl address = QUrl::fromLocalFile(QString::fromStdString(*folder / "")).resolved(QUrl(ToQString(page)));
    const QFileInfo file(address.toLocalFile());
    // Checked before the window is raised, so a missing page leaves the shown one as it is.
    // toLocalFile() has dropped the anchor, which setSource() still gets.
    if (!file.isFile() || !file.isReadable()) return false;
    BringToFront(*this);
    browser_->setSource(address);
    browser_->setFocus();
    return true;
}

}  // namespace zelvor
