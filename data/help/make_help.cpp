// make_help HELP.txt FOLDER: writes the help pages. The data file explains warning and error numbers; the engine's
// tables say which page each number belongs on. A number that is not explained fails the build.
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include "data/help/markup.h"
#include "engine/diagnostics.h"
#include "platform/cp932.h"
#include "platform/host_file.h"

namespace zelvor::help {
namespace {

// A section in the data file names `key` to limit itself to one family, and the key also ends the
// name of that family's list, as in list-cj. `series3` selects the engine's tables and page names
// for it.
struct Family {
    std::string_view key;
    std::string_view name;
    bool series3;
};
constexpr Family kFamilies[] = {{"c", "Cシリーズ", false}, {"cj", "CS/CJシリーズ", true}};

// "@kind key key : title" and the lines below it.
struct Section {
    std::string kind;
    std::vector<std::string> keys;
    std::string title;
    std::string body;

    [[nodiscard]] bool Has(std::string_view key) const { return std::ranges::count(keys, key) > 0; }
};

struct Diagnostic {
    uint16_t number;
    std::string label;
    std::string name;
    std::string page;
};

struct Page {
    std::string title;
    std::string body;
    std::vector<std::string> topics;  // a link to each topic on the page
};

// Lines before the first header are dropped, and so are lines that start with "//". "@topic c 12
// 13 : Title" gives the kind topic, the keys c, 12 and 13, and the title. Without " : " the title
// stays empty, and a line that only resembles a header joins the body above it.
std::vector<Section> ReadSections(std::istream& file) {
    static const std::regex kHeader(R"(@(\w+) (.+?)(?: : (.+))?)");
    std::vector<Section> sections;
    for (std::string line; std::getline(file, line);) {
        if (std::smatch header; std::regex_match(line, header, kHeader)) {
            std::istringstream keys(header[2]);
            sections.push_back({header[1], {std::istream_iterator<std::string>(keys), {}}, header[3]});
        } else if (!sections.empty() && !line.starts_with("//")) {
            sections.back().body += line + '\n';
        }
    }
    return sections;
}

// Tries every number from 1 to 65535. The loop ends when the 16-bit counter wraps round to 0, so
// it must stay that wide. A number known as an error is not looked up as a warning.
std::vector<Diagnostic> ListDiagnostics(const Family& family) {
    const Texts texts;
    std::vector<Diagnostic> all;
    for (uint16_t number = 1; number != 0; ++number) {
        if (const auto error = LookupErrorText(number, family.series3, texts)) {
            all.push_back({number, fmt::format("エラー No.{}", number), cp932::ToUtf8(error->name),
                           HelpPageName(error->help_topic, family.series3)});
        } else if (const auto warning = LookupWarningText(number, family.series3)) {
            // A warning has no name, and the empty string later makes AddTopics print its label
            // alone.
            all.push_back({number, fmt::format("警告{} No.{}", warning->level, number), "",
                           HelpPageName(warning->help_topic, family.series3)});
        }
    }
    return all;
}

// Construction gathers the texts and the pages in memory, still with their {names}. Write then
// expands and renders them, so a page may use a text that stands anywhere in the data file.
// Problems collect in a set, which reports a repeated one once and lets a single run show them
// all.
class Book {
public:
    explicit Book(std::vector<Section> sections) : sections_(std::move(sections)) {
        // The generated lists and pages come first, so a text or page section of the same name
        // replaces them. FindTopic reads `sections_`, which is therefore filled in the initializer
        // list.
        for (const auto& family : kFamilies) AddTopics(family);
        for (const auto& section : sections_) {
            const auto& key = section.keys.at(0);
            // The trailing newlines go because a text may stand in the middle of a line.
            // "a\nb\n\n" becomes "a\nb"; for a body of newlines only, npos + 1 is 0 and the text
            // is empty.
            if (section.kind == "text") texts_[key] = section.body.substr(0, section.body.find_last_not_of('\n') + 1);
            if (section.kind == "page") pages_[key] = {section.title, "# " + section.title + '\n' + section.body};
        }
    }

    // Writes every page and returns what is wrong with the data file or went wrong.
    [[nodiscard]] std::set<std::string> Write(const std::filesystem::path& folder) {
        for (const auto& [name, page] : pages_) {
            std::string markup = "{navigation}\n";
            // A list of contents is of use only from two topics on. Pages written out in the data
            // file have no entries here.
            if (page.topics.size() > 1) markup += fmt::format("{}\n", fmt::join(page.topics, "\n"));
            // The prefix climbs one folder, so a page name may hold at most one slash for its
            // links to work.
            const bool nested = name.find('/') != name.npos;
            std::error_code ignored;  // shows when the file is written
            std::filesystem::create_directories((folder / name).parent_path(), ignored);
            std::ofstream file(folder / name, std::ios::binary);
            // The flush brings out a failed write before the stream is tested; without it the
            // error could appear only when the file closes.
            file << RenderPage(page.title, Expand(markup + page.body), nested ? "../" : "") << std::flush;
            if (!file) problems_.insert("cannot write " + name);
        }
        return problems_;
    }

private:
    // A topic that names the family holds over one that is for both.
    [[nodiscard]] const Section* FindTopic(uint16_t number, const Family& family) const {
        const Section* found = nullptr;
        for (const auto& section : sections_) {
            if (section.kind != "topic" || !section.Has(std::to_string(number))) continue;
            if (section.Has(family.key)) return &section;
            // Reached by topics that do not name this family. One that names another family is
            // passed over, and of several that name none the last in the file holds.
            if (std::ranges::none_of(kFamilies, [&](const auto& f) { return section.Has(f.key); })) found = &section;
        }
        return found;
    }

    void AddTopics(const Family& family) {
        // Groups the numbers that share a topic on one page, so that its text appears there once
        // with all their labels. The pointers lead into one vector, so the topics of a page follow
        // the order of the data file.
        std::map<std::pair<std::string, const Section*>, std::vector<std::string>> labels_by_place;
        auto& list = texts_[fmt::format("list-{}", family.key)] = "| 番号 | 表示名 | 説明\n";
        for (const auto& [number, label, name, page] : ListDiagnostics(family)) {
            const auto* topic = FindTopic(number, family);
            if (!topic) {
                problems_.insert(fmt::format("no topic for {} {}", family.key, number));
                continue;
            }
            labels_by_place[{page, topic}].push_back(name.empty() ? label : fmt::format("{} `{}`", label, name));
            list += fmt::format("| {} | {} | {}\n", label, name, Link(page, *topic));
        }
        for (const auto& [place, labels] : labels_by_place) {
            const auto& [name, topic] = place;
            auto& page = pages_[name];
            // The first topic placed on a page gives it its title; later ones only add to the
            // body.
            if (page.title.empty()) page.title = fmt::format("{}: {}", family.name, topic->title);
            page.topics.push_back("- " + Link(name, *topic));
            page.body += fmt::format("---\n## {}{}\n{}: {}\n{}", Anchors(*topic), topic->title, family.name,
                                     fmt::join(labels, " ／ "), TopicBody(*topic));
        }
    }

    // One for each of the topic's numbers, so that the program can open a page at the number of a status line.
    [[nodiscard]] static std::string Anchors(const Section& topic) {
        std::string anchors;
        for (const auto& key : topic.keys) {
            // Family keys get no anchor. The keys c, 12 and 13 give "(#no12) (#no13) ", and the
            // space after each is part of what the renderer recognises.
            if (key.find_first_not_of("0123456789") == key.npos) anchors += fmt::format("(#no{}) ", key);
        }
        return anchors;
    }

    [[nodiscard]] static std::string Link(const std::string& page, const Section& topic) {
        // The link goes to the last key, so a topic must list its family before its numbers;
        // otherwise no anchor matches.
        return fmt::format("[{}]({}#no{})", topic.title, page, topic.keys.back());
    }

    // "命令: a / 変換: b / 対処: c" becomes three headed paragraphs.
    [[nodiscard]] std::string TopicBody(const Section& topic) {
        constexpr std::pair<std::string_view, std::string_view> kFields[] = {
            {"\n命令: ", "\n### 変換元の命令\n"},
            {"\n変換: ", "\n### 変換結果\n"},
            {"\n対処: ", "\n### 確認・修正すること\n"}};
        const auto written = kFields[1].first;
        const auto remedy = kFields[2].first;
        // Each mark starts with a newline so that it is found only at the start of a line. The
        // added one lets the first line match too.
        auto body = '\n' + topic.body;
        if (body.find(written) == body.npos && body.find(remedy) != body.npos) {
            // A topic with a remedy but no result gets the shared text named placeholder, which
            // Expand fills in later. With both missing, both are reported below.
            body.insert(body.find(remedy), fmt::format("{}{{placeholder}}", written));
        }
        for (const auto& [mark, heading] : kFields) {
            if (const auto at = body.find(mark); at != body.npos) {
                body.replace(at, mark.size(), heading);
            } else {
                problems_.insert(fmt::format("topic {} lacks {}", topic.keys.back(), mark.substr(1)));
            }
        }
        return body;
    }

    // Puts the shared texts in place of their {names}.
    [[nodiscard]] std::string Expand(const std::string& markup) {
        static const std::regex kName(R"(\{([\w-]+)\})");
        std::string expanded;
        // One pass over the markup: what is inserted is not searched again, so a {name} inside a
        // shared text stays as it is. An unknown name is reported and leaves nothing in its place.
        auto rest = markup.begin();
        for (std::smatch match; std::regex_search(rest, markup.end(), match, kName); rest = match[0].second) {
            if (!texts_.contains(match[1])) problems_.insert("no text " + match.str());
            expanded += match.prefix().str() + (texts_.contains(match[1]) ? texts_[match[1]] : "");
        }
        return expanded.append(rest, markup.end());
    }

    std::vector<Section> sections_;
    std::map<std::string, std::string> texts_;
    std::map<std::string, Page> pages_;
    std::set<std::string> problems_;
};

}  // namespace
}  // namespace zelvor::help

int main(int argc, char** argv) {
    zelvor::platform::LetOversizedWritesFail();
    std::ifstream file(argc == 3 ? argv[1] : "");
    if (!file) {
        fmt::print(stderr, "usage: make_help HELP.txt FOLDER\n");
        return 2;
    }
    // The pages are written even when there are problems; the exit code is what fails the build.
    const auto problems = zelvor::help::Book(zelvor::help::ReadSections(file)).Write(argv[2]);
    for (const auto& problem : problems) fmt::print(stderr, "{}: {}\n", argv[1], problem);
    return problems.empty() ? 0 : 1;
}
