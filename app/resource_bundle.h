// Zelvor.rcc, the optional bundle whose texts, captions and pictures replace the built-in ones. It is made with
// `rcc --binary --no-compress` and may hold:
//
//     texts.json            {"23758": "Quit?"}             by the numbers of resources/texts.def
//     captions.json         {"参照(&B)": "&Browse"}        by the built-in wording
//     pictures/banner.png                                  by the names in pictures.cpp
#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QPixmap>
#include <QString>
#include <string_view>

#include "resources/texts.h"

namespace zelvor {

class ResourceBundle {
public:
    // Replaces nothing.
    ResourceBundle() = default;
    // From the bytes of the file. What is damaged replaces nothing.
    explicit ResourceBundle(std::string_view image);

    void ReplaceTexts(Texts& texts) const;
    [[nodiscard]] QString Caption(const QString& built_in) const;
    // Null when the bundle has none.
    [[nodiscard]] QPixmap Picture(const QString& name) const;

private:
    QHash<QString, QByteArray> files_;  // by their names, without folders
    QJsonObject captions_;
};

}  // namespace zelvor
