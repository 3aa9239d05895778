/*
 * Feeds the image in TEST_BUNDLE_FILE to ResourceBundle and compares the captions, texts and
 * pictures that come out with the built-in ones. One test reads the image whole, the other damages
 * and cuts it at every place.
 */
#include "tests/app/window_test.h"

using namespace zelvor;
using namespace zelvor::test;

class ResourceBundleTest : public QObject {
    Q_OBJECT

    const std::string image_ = platform::ReadHostFile(TEST_BUNDLE_FILE).bytes;

private slots:
    void ReplacesWhatItHoldsAndLeavesTheRest() {
        TestApp app{.bundle = ResourceBundle(image_)};
        app.bundle.ReplaceTexts(app.texts);
        QCOMPARE(app.context.Caption("参照(&B)"), "&Browse");
        QCOMPARE(app.context.Format(TextId::ErrorTotal, 3), "3 errors");
        QCOMPARE(app.context.Picture(PictureId::Banner).toImage().pixelColor(0, 0), QColor(Qt::green));

        // The bundle does not replace these entries, so the built-in text and picture must come
        // back.
        QCOMPARE(app.context.Caption("保存(&S)"), "保存(&S)");
        QCOMPARE(app.context.Picture(PictureId::Folder).size(), QSize(16, 16));
        // The bundle has these three, but as a number, as null and with other conversions.
        QCOMPARE(app.context.Caption("終了(&X)"), "終了(&X)");
        QCOMPARE(app.texts[TextId::ConfirmExit], Texts()[TextId::ConfirmExit]);
        QCOMPARE(app.context.Format(TextId::WarningTotal, 3), "警告合計   3");
    }

    void SurvivesEveryCutAndEveryDamagedByte() {
        QVERIFY(!image_.empty());
        // An image of n bytes gives n damaged copies and n cuts, from the empty image to one byte
        // short. A lost entry has to fall back to the built-in one, so either caption is right.
        for (std::size_t i = 0; i < image_.size(); ++i) {
            std::string damaged = image_;
            damaged[i] = '\xFF';
            for (const std::string& image : {damaged, image_.substr(0, i)}) {
                const ResourceBundle bundle(image);
                Texts texts;
                bundle.ReplaceTexts(texts);
                QVERIFY(QStringList({"&Browse", "参照(&B)"}).contains(bundle.Caption("参照(&B)")));
                QVERIFY(texts.Format(TextId::ErrorTotal, 3).find('3') != std::string::npos);
                QVERIFY(bundle.Picture("banner").width() <= 3);
            }
        }
    }
};

ZELVOR_WINDOW_TEST(ResourceBundleTest)
#include "resource_bundle_test.moc"
