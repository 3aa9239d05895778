/*
 * Collects status lines at once but tells the view about them in batches. Add appends to lines_
 * and posts one zero-length timer, and ShowNewLines then announces everything past shown_ as one
 * insertion. The view knows only the first shown_ lines, so shown_ changes only inside an
 * insertion or a reset.
 */
#include "app/status_view.h"

#include <QTimer>
#include <algorithm>
#include <span>
#include <vector>

namespace zelvor {
namespace {

constexpr int kFontPixels = 12;
constexpr int kLineHeight = 15;
constexpr int kFewestLines = 3;
constexpr int kSpareWidth = 8;

QFont ListFont(const AppContext& context) {
    QFont font(QStringList{context.Text(TextId::ListFontName), "IPAGothic"});
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(kFontPixels);
    return font;
}

}  // namespace

class StatusView::Model : public QAbstractListModel {
public:
    explicit Model(StatusView& view) : QAbstractListModel(&view), metrics_(view.font()) {}

    void Add(std::string_view line) {
        // Only the first line after a catch-up posts a timer: a burst of 1000 lines costs one
        // timer and one insertion.
        if (lines_.size() == shown_) QTimer::singleShot(0, this, [this] { ShowNewLines(); });
        lines_.emplace_back(line);
    }

    void Clear() {
        beginResetModel();
        lines_.clear();
        shown_ = 0;
        width_ = 0;
        endResetModel();
    }

    [[nodiscard]] const std::string& Line(const QModelIndex& index) const { return lines_.at(index.row()); }

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : static_cast<int>(shown_); }

    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole) return ToQString(Line(index));
        // All rows report the same size, as setUniformItemSizes requires, and the widest line sets
        // how far the view scrolls.
        if (role == Qt::SizeHintRole) return QSize(width_ + kSpareWidth, kLineHeight);
        return {};
    }

private:
    void ShowNewLines() {
        const auto added = std::span(lines_).subspan(shown_);
        // Happens when Clear ran before the timer fired, or when an earlier timer has already
        // shown the lines.
        if (added.empty()) return;
        // In a fixed-pitch font a byte of code page 932 is one column, so the longest line is the widest.
        const std::string& longest = *std::ranges::max_element(added, {}, &std::string::size);
        width_ = std::max(width_, metrics_.horizontalAdvance(ToQString(longest)));
        // The last row is inclusive: with 3 lines shown and 5 stored, rows 3 to 4 are added.
        beginInsertRows({}, static_cast<int>(shown_), static_cast<int>(lines_.size()) - 1);
        shown_ = lines_.size();
        endInsertRows();
    }

    QFontMetrics metrics_;
    std::vector<std::string> lines_;
    std::size_t shown_ = 0;
    int width_ = 0;
};

StatusView::StatusView(const AppContext& context, const char* name, int visible_lines) {
    setObjectName(name);
    setFont(ListFont(context));
    setFixedHeight(visible_lines * kLineHeight + 2 * frameWidth());
    setUniformItemSizes(true);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollMode(ScrollPerPixel);
    // Needs the font set above, since the model takes its metrics from the view when it is built.
    model_ = new Model(*this);
    setModel(model_);
}

// Three lines of 15 pixels are the floor: 100 less 70 gives 45, not 30.
void StatusView::Shorten(int pixels) { setFixedHeight(std::max(height() - pixels, kFewestLines * kLineHeight)); }

void StatusView::Add(std::string_view line) { model_->Add(line); }

void StatusView::Clear() { model_->Clear(); }

std::string StatusView::SelectedLine() const {
    const QModelIndexList selected = selectedIndexes();
    return selected.empty() ? std::string() : model_->Line(selected.front());
}

}  // namespace zelvor
