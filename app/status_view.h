#pragma once

#include <QListView>
#include <string>
#include <string_view>

#include "app/app_context.h"

namespace zelvor {

// One of the two status lists. Adding a line only stores it; the view catches up when events are next handled.
class StatusView : public QListView {
public:
    StatusView(const AppContext& context, const char* name, int visible_lines);

    // Takes this many pixels off its height, as far as a few lines stay in view.
    void Shorten(int pixels);

    void Add(std::string_view line);
    void Clear();
    // Empty when none is selected.
    [[nodiscard]] std::string SelectedLine() const;

private:
    class Model;

    Model* model_;
};

}  // namespace zelvor
