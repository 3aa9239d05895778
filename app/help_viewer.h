#pragma once

#include <QDialog>
#include <QTextBrowser>
#include <optional>
#include <string>
#include <string_view>

#include "app/app_context.h"

namespace zelvor {

// The page that explains a line of the conversion status list; nothing unless it is a known error or warning. An error
// goes by the series of the listed result, a warning by that of the source read last.
[[nodiscard]] std::optional<std::string> HelpPageOfLine(std::string_view line, bool result_is_series3,
                                                        const AppContext& context);

// Shows the pages of the folder "help" beside the program, in a window of its own.
class HelpViewer : public QDialog {
public:
    explicit HelpViewer(const AppContext& context);

    // "1.html", "3/3-024.htm#no1000". False when there is no such page.
    [[nodiscard]] bool Open(std::string_view page);
    // Where a page is looked for: "C:\zelvor\help\3\3-024.htm".
    [[nodiscard]] std::string PageFile(std::string_view page) const;

private:
    AppContext context_;
    QTextBrowser* browser_ = new QTextBrowser;
};

}  // namespace zelvor
