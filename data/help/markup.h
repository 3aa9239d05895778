#pragma once

#include <string>
#include <string_view>

namespace zelvor::help {

// Turns the light markup described at the top of help.txt into HTML that QTextBrowser can show.
// Links are written from the help folder's top; `root` leads there from the page ("" or "../").
[[nodiscard]] std::string RenderPage(std::string_view title, const std::string& markup, std::string_view root);

}  // namespace zelvor::help
