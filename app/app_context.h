#pragma once

#include <QPixmap>
#include <QString>

#include "app/pictures.h"
#include "app/qt_text.h"
#include "app/resource_bundle.h"
#include "engine/global_data.h"
#include "platform/file_system.h"
#include "resources/texts.h"

namespace zelvor {

// What every dialog is given. It only refers to what the application (or a test) owns, so a dialog keeps a copy.
struct AppContext {
    const Texts& texts;
    CGlobalData& global;
    platform::FileSystem& files;
    const ResourceBundle& bundle;

    [[nodiscard]] QString Text(TextId id) const { return ToQString(texts[id]); }

    template <typename... Args>
    [[nodiscard]] QString Format(TextId id, const Args&... args) const {
        return ToQString(texts.Format(id, args...));
    }

    // Every fixed wording of a window and every picture passes through these two, so that the bundle can replace it:
    // new QPushButton(context.Caption("参照(&B)")).
    [[nodiscard]] QString Caption(const QString& built_in) const { return bundle.Caption(built_in); }
    [[nodiscard]] QPixmap Picture(PictureId id) const;
};

}  // namespace zelvor
