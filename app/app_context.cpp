/*
 * The bundle's picture wins; a null one there means that the picture is drawn.
 */
#include "app/app_context.h"

namespace zelvor {

QPixmap AppContext::Picture(PictureId id) const {
    const QPixmap replacement = bundle.Picture(PictureName(id));
    return replacement.isNull() ? DrawPicture(id) : replacement;
}

}  // namespace zelvor
