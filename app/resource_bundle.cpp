#include "app/resource_bundle.h"

#include <QJsonDocument>
#include <cstdint>
#include <tuple>

#include "app/qt_text.h"

namespace zelvor {
namespace {

// QResource trusts every offset in a bundle, so the file is read here. Numbers are big-endian.
//
//     header   "qres", version, offsets of the nodes, the contents and the names: 4 bytes each
//     node     name offset (4), flags (2); a folder: child count (4), first child (4); a file: locale (4),
//              content offset (4); from version 2 on a time (8)
//     name     length (2), hash (4), UTF-16
//     content  length (4), bytes
class RccReader {
public:
    explicit RccReader(std::string_view image) : image_(image) {}

    [[nodiscard]] QHash<QString, QByteArray> Files() const {
        if (!image_.starts_with("qres")) return {};
        const uint64_t node_size = Number(4, 4) >= 2 ? 22 : 14;
        QHash<QString, QByteArray> files;
        // A folder's children follow it, so one pass meets every node.
        for (uint64_t index = 0, count = 1; index < std::min(count, kMaxNodes); ++index) {
            const uint64_t node = Number(8, 4) + index * node_size;
            const uint64_t flags = Number(node + 4, 2);
            if (flags == kFolder) count += Number(node + 6, 4);
            if (flags == kPlainFile) files.insert(Name(Number(node, 4)), Content(Number(node + 10, 4)));
        }
        return files;
    }

private:
    static constexpr uint64_t kPlainFile = 0;
    static constexpr uint64_t kFolder = 2;
    static constexpr uint64_t kMaxNodes = 256;

    // Empty unless all of them lie in the file.
    [[nodiscard]] std::string_view Bytes(uint64_t offset, uint64_t size) const {
        return offset + size <= image_.size() ? image_.substr(offset, size) : std::string_view();
    }

    [[nodiscard]] uint64_t Number(uint64_t offset, uint64_t size) const {
        uint64_t number = 0;
        for (const char byte : Bytes(offset, size)) number = number << 8 | static_cast<uint8_t>(byte);
        return number;
    }

    [[nodiscard]] QString Name(uint64_t offset) const {
        const uint64_t start = Number(16, 4) + offset;
        QString name;
        for (uint64_t i = 0, length = Number(start, 2); i < length; ++i) {
            name += QChar(static_cast<char16_t>(Number(start + 6 + 2 * i, 2)));
        }
        return name;
    }

    [[nodiscard]] QByteArray Content(uint64_t offset) const {
        const uint64_t start = Number(12, 4) + offset;
        return QByteArrayView(Bytes(start + 4, Number(start, 4))).toByteArray();
    }

    std::string_view image_;
};

}  // namespace

ResourceBundle::ResourceBundle(std::string_view image)
    : files_(RccReader(image).Files()), captions_(QJsonDocument::fromJson(files_.value("captions.json")).object()) {}

void ResourceBundle::ReplaceTexts(Texts& texts) const {
    const QJsonObject wordings = QJsonDocument::fromJson(files_.value("texts.json")).object();
    for (auto entry = wordings.begin(); entry != wordings.end(); ++entry) {
        // A text that is refused keeps its built-in wording.
        if (entry->isString()) std::ignore = texts.Replace(entry.key().toUShort(), ToCp932(entry->toString()));
    }
}

QString ResourceBundle::Caption(const QString& built_in) const { return captions_[built_in].toString(built_in); }

QPixmap ResourceBundle::Picture(const QString& name) const {
    return QPixmap::fromImage(QImage::fromData(files_.value(name + ".png"), "PNG"));
}

}  // namespace zelvor
