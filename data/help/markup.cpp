/*
 * Turns light markup into a complete HTML page. The body is rendered line by line: the start of a
 * line decides its kind, the rest goes through the inline rules, and table rows are then split
 * into cells. The result is set into a fixed frame together with the title. Nothing is kept
 * between calls except the compiled patterns.
 */
#include "data/help/markup.h"

#include <fmt/format.h>

#include <algorithm>
#include <regex>
#include <sstream>

namespace zelvor::help {
namespace {

// This is a format string, so the braces of the style sheet are doubled. The two single pairs take
// the title and then the body.
constexpr std::string_view kPageFrame = R"(<!DOCTYPE html>
<html lang="ja">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<title>{}</title>
<style>
h1, h2, h3 {{ color: #1f4e79; }}
p, li {{ line-height: 130%; }}
code, pre {{ font-family: "IPAGothic", monospace; }}
pre, th {{ background-color: #e8eef5; color: #000000; }}
table {{ border-collapse: collapse; border-color: #a9b7c6; border-style: solid; margin-top: 6px; margin-bottom: 6px; }}
</style>
</head>
<body>
{}</body>
</html>
)";

// A kind of line. Consecutive lines of one kind share an opening and a closing tag.
struct LineKind {
    std::string_view mark;
    std::string_view before;
    std::string_view after;
    std::string_view open;
    std::string_view close;
};

constexpr std::string_view kTableMark = "| ";
// The last entry matches every line, so it must stay last: the search then always finds a kind,
// and the others get their chance first.
constexpr LineKind kLineKinds[] = {
    {"# ", "<h1>", "</h1>"},
    {"## ", "<h2>", "</h2>"},
    {"### ", "<h3>", "</h3>"},
    {"---", "<hr>", ""},
    {"- ", "<li>", "</li>", "<ul>\n", "</ul>\n"},
    {"+ ", "<li>", "</li>", "<ol>\n", "</ol>\n"},
    {"    ", "", "", "<pre>", "</pre>\n"},
    {kTableMark, "<tr>", "</tr>", "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">\n", "</table>\n"},
    {"", "<p>", "</p>"},
};

std::string Escape(std::string_view text) {
    std::string html;
    for (const char c : text) {
        switch (c) {
        case '&': html += "&amp;"; break;
        case '<': html += "&lt;"; break;
        case '>': html += "&gt;"; break;
        default: html += c;
        }
    }
    return html;
}

std::string RenderInline(std::string_view text, std::string_view root) {
    static const std::regex kCode("`([^`]+)`");
    static const std::regex kStrong(R"(__(.+?)__)");
    static const std::regex kLink(R"(\[([^\]]+)\]\(([^)]+)\))");
    static const std::regex kAnchor(R"(\(#([\w-]+)\) )");
    // Escaping comes first, or it would destroy the tags added here. Links come before anchors so
    // that the target in "[a](#no5) " is not taken for an anchor.
    auto html = std::regex_replace(Escape(text), kCode, "<code>$1</code>");
    html = std::regex_replace(html, kStrong, "<b>$1</b>");
    html = std::regex_replace(html, kLink, fmt::format("<a href=\"{}$2\">$1</a>", root));
    return std::regex_replace(html, kAnchor, "<a name=\"$1\"></a>");
}

std::string RenderCells(const std::string& row, bool heading) {
    static const std::regex kSeparator(R"( \| )");
    // "a | b" becomes two cells, and two separators in a row leave an empty one. The inline rules
    // have already run, so a separator inside code splits the row as well.
    const auto cells = std::regex_replace(row, kSeparator, heading ? "</th><th>" : "</td><td>");
    return fmt::format("<{0}>{1}</{0}>", heading ? "th" : "td", cells);
}

std::string RenderBody(const std::string& markup, std::string_view root) {
    std::string html;
    // Starting from the paragraph kind, which has no closing tag, puts nothing in front of the
    // first line.
    const LineKind* previous = std::end(kLineKinds) - 1;
    std::istringstream lines(markup + "\n\n");  // an empty line closes the last list or table
    for (std::string line; std::getline(lines, line);) {
        const auto* kind = std::ranges::find_if(kLineKinds, [&](const auto& k) { return line.starts_with(k.mark); });
        const bool first = kind != previous;
        if (first) html.append(previous->close).append(kind->open);
        previous = kind;
        // Skipped only after the kind has changed, so an empty line ends a list or table without
        // leaving an empty paragraph.
        if (line.empty()) continue;
        auto content = RenderInline(line.substr(kind->mark.size()), root);
        // The first row after a change of kind is the heading, so an empty line between rows
        // starts a new table with its own heading.
        if (kind->mark == kTableMark) content = RenderCells(content, first);
        html += fmt::format("{}{}{}\n", kind->before, content, kind->after);
    }
    return html;
}

}  // namespace

std::string RenderPage(std::string_view title, const std::string& markup, std::string_view root) {
    return fmt::format(kPageFrame, Escape(title), RenderBody(markup, root));
}

}  // namespace zelvor::help
