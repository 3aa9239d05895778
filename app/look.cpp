/*
 * Sets the application's font and default locale and installs Qt's Japanese translation if it is
 * found; otherwise Qt's built-in wording stays.
 */
#include "app/look.h"

#include <QLibraryInfo>
#include <QTranslator>

namespace zelvor {

void SetJapaneseLook(QApplication& application) {
    constexpr int kDialogFontPoints = 9;
    QApplication::setFont(QFont(QStringList{"ＭＳ Ｐゴシック", "IPAPGothic"}, kDialogFontPoints));

    QLocale::setDefault(QLocale::Japanese);
    // installTranslator() takes no ownership; the application deletes the translator as its child.
    auto* japanese = new QTranslator(&application);
    if (japanese->load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(japanese);
    }
}

}  // namespace zelvor
