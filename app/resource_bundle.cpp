#include "app/resource_bundle.h"

#include <QJsonDocument>
#include <cstdint>
#include <tuple>

#include "app/qt_text.h"

namespace zelvor {
namespace {

// QResource trusts every offset in a bundle, so the file is read here.
class RccReader {
public:
    explicit RccReader(std::string_view image) : image_(image) {}

    [[nodiscard]] QHash<QString, QByteArray> Files() const {
        if (!image_.starts_with("qres")) return {};
        const uint64_t node_size = kNodeSize + (Read(kVersion) >= kFirstVersionWithTimes ? kTimeSize : 0);
        QHash<QString, QByteArray> files;
        // A folder's children follow it, so one pass meets every node.
        for (uint64_t index = 0, count = 1; index < std::min(count, kMaxNodes); ++index) {
            const uint64_t node = Read(kNodes) + index * node_size;
            const uint64_t flags = Read(kFlags, node);
            if (flags == kFolder) count += Read(kChildCount, node);
            if (flags == kPlainFile) files.insert(NameOf(node), ContentOf(node));
        }
        return files;
    }

private:
    // A big-endian number in a record.
    struct Field {
        uint64_t offset;
        uint64_t size;
    };

    // The header: the version, and where the three areas begin.
    static constexpr Field kVersion{4, 4}, kNodes{8, 4}, kContents{12, 4}, kNames{16, 4};
    // A node. Its name and a file's content are offsets in their areas.
    static constexpr Field kName{0, 4}, kFlags{4, 2}, kChildCount{6, 4}, kContent{10, 4};
    static constexpr uint64_t kNodeSize = 14, kTimeSize = 8, kFirstVersionWithTimes = 2;
    static constexpr uint64_t kPlainFile = 0, kFolder = 2;
    // A name, in UTF-16; a content, whose bytes follow its length.
    static constexpr Field kNameLength{0, 2}, kFirstCharacter{6, 2};
    static constexpr Field kContentLength{0, 4};

    static constexpr uint64_t kMaxNodes = 256;

    // Empty unless all of them lie in the file.
    [[nodiscard]] std::string_view Bytes(uint64_t offset, uint64_t size) const {
        return offset + size <= image_.size() ? image_.substr(offset, size) : std::string_view();
    }

    [[nodiscard]] uint64_t Read(Field field, uint64_t record = 0) const {
        uint64_t number = 0;
        for (const char byte : Bytes(record + field.offset, field.size))
            number = number << 8 | static_cast<uint8_t>(byte);
        return number;
    }

    [[nodiscard]] QString NameOf(uint64_t node) const {
        const uint64_t record = Read(kNames) + Read(kName, node);
        QString name;
        for (uint64_t i = 0, length = Read(kNameLength, record); i < length; ++i) {
            name += QChar(static_cast<char16_t>(Read(kFirstCharacter, record + i * kFirstCharacter.size)));
        }
        return name;
    }

    [[nodiscard]] QByteArray ContentOf(uint64_t node) const {
        const uint64_t record = Read(kContents) + Read(kContent, node);
        return QByteArrayView(Bytes(record + kContentLength.size, Read(kContentLength, record))).toByteArray();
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
