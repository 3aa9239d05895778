// The built-in pictures. They are drawn, so that they are sharp at any scale. Dialogs ask AppContext::Picture.
#pragma once

#include <QPixmap>
#include <QString>

namespace zelvor {

enum class PictureId {
    Icon,
    Banner,
    Splash,
    // 16 by 16, for buttons, lists and trees
    FolderUp,
    ListView,
    DetailView,
    Folder,
    Project,
    Rack,
    Unit,
};

// What a resource bundle calls it.
[[nodiscard]] QString PictureName(PictureId id);

[[nodiscard]] QPixmap DrawPicture(PictureId id);

}  // namespace zelvor
