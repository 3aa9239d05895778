/*
 * Draws the built-in pictures when they are asked for. DrawPicture finds the entry of a PictureId
 * in kPictures, makes a transparent pixmap for the scale of the screen and lets the entry's
 * function paint it in unscaled coordinates. Box, Stroke and Write set the pen, brush or font they
 * need at each call and leave them set, so other direct painter calls must set their own. Drawings
 * are also built from one another: the project picture is the icon made smaller, and the banner
 * and the splash share the rung.
 */
#include "app/pictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <array>

namespace zelvor {
namespace {

constexpr QColor kNavy(0x16, 0x32, 0x5C);
constexpr QColor kBlue(0x2A, 0x6F, 0xB5);
constexpr QColor kPale(0xC9, 0xDD, 0xF2);
constexpr QColor kAmber(0xF5, 0xB8, 0x3D);
constexpr QColor kBrown(0xB9, 0x82, 0x14);
constexpr QColor kGrey(0x6B, 0x76, 0x82);
constexpr QColor kWhite(0xFF, 0xFF, 0xFF);

// The area is left, top, width and height. Without a pen the shape fills just that area; a radius
// of 0 keeps the corners square, as thin lines need.
void Box(QPainter& painter, const QRectF& area, const QBrush& fill, qreal radius = 1) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(area, radius, radius);
}

// The round caps reach half the width beyond the end points. A line of width 4.5 from 10 to 20
// covers 7.75 to 22.25.
void Stroke(QPainter& painter, const QColor& colour, qreal width, const QList<QPointF>& points) {
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(points);
}

// The point is the left end of the baseline, not the upper corner. Without this font Qt takes
// another one, whose text may be wider or narrower, while the positions stay fixed.
void Write(QPainter& painter, QPoint baseline, int pixels, const QColor& colour, const QString& text) {
    QFont font("IPAPGothic");
    font.setPixelSize(pixels);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(baseline, text);
}

// The gradient runs from the origin to `end` in picture coordinates, so `end` has to suit the
// size: {760, 0} goes from left to right, {64, 64} diagonally.
QLinearGradient Backdrop(QPointF end) {
    QLinearGradient gradient({0, 0}, end);
    gradient.setColorAt(0, kNavy);
    gradient.setColorAt(1, kBlue);
    return gradient;
}

// Two contacts and a coil, 160 wide:  --| |--| |--( )--
void DrawRung(QPainter& painter, QPointF left, const QColor& colour) {
    constexpr qreal kWidth = 1.5;
    painter.translate(left);
    // The wire leaves gaps of 10 for the contacts, at 24 to 34 and 62 to 72, and one of 16 for the
    // coil, at 122 to 138. The coil's circle of radius 8 around 130 fills the last one.
    for (const auto& [from, to] : {std::pair{0, 24}, {34, 62}, {72, 122}, {138, 160}}) {
        Stroke(painter, colour, kWidth, {QPointF(from, 0), QPointF(to, 0)});
    }
    for (const qreal x : {24, 34, 62, 72}) Stroke(painter, colour, kWidth, {{x, -6}, {x, 6}});
    for (const qreal x : {0, 160}) Stroke(painter, colour, kWidth, {{x, -14}, {x, 14}});
    // Otherwise the circle would be filled with the brush that the last Box left.
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(130, 0), 8, 8);
    // Moves the origin back, so that the caller can go on in picture coordinates.
    painter.translate(-left);
}

// A contact whose wire leaves as an arrow.
void DrawIcon(QPainter& painter) {
    // Leaves a margin of 2 on each side of the 64. The bars at 20 and 31 are 4.5 wide, so 6.5
    // stays open between them.
    Box(painter, {2, 2, 60, 60}, Backdrop({64, 64}), 12);
    Stroke(painter, kWhite, 4.5, {{10, 32}, {20, 32}});
    Stroke(painter, kWhite, 4.5, {{20, 19}, {20, 45}});
    Stroke(painter, kAmber, 4.5, {{31, 19}, {31, 45}});
    Stroke(painter, kAmber, 4.5, {{31, 32}, {53, 32}});
    Stroke(painter, kAmber, 4.5, {{44, 23}, {53, 32}, {44, 41}});
}

void DrawBanner(QPainter& painter) {
    Box(painter, {0, 0, 760, 56}, Backdrop({760, 0}), 4);
    Write(painter, {18, 38}, 28, kWhite, "Zelvor");
    Write(painter, {122, 36}, 15, kPale, "SYSMAC C / CS / CJ  →  VARNIK-J");
    DrawRung(painter, {580, 28}, kPale);
}

void DrawSplash(QPainter& painter) {
    Box(painter, {0, 0, 480, 260}, Backdrop({480, 260}), 0);
    Write(painter, {40, 92}, 52, kWhite, "Zelvor");
    Write(painter, {42, 126}, 15, kPale, "SYSMAC Cシリーズ/VARNIK-Jシリーズ プログラムコンバータ");
    DrawRung(painter, {44, 196}, kPale);
    // The arrow stands between the rungs, which cover 44 to 204 and 276 to 436, with 20 free on
    // either side.
    Stroke(painter, kWhite, 2, {{224, 196}, {256, 196}});
    Stroke(painter, kWhite, 2, {{248, 188}, {256, 196}, {248, 204}});
    DrawRung(painter, {276, 196}, kAmber);
}

void DrawFolder(QPainter& painter) {
    Box(painter, {1, 2, 7, 5}, kBrown);
    // Painted second, so it hides the lower part of the brown tab and leaves a strip 2 high.
    Box(painter, {1, 4, 14, 10}, kAmber);
}

void DrawFolderUp(QPainter& painter) {
    DrawFolder(painter);
    Stroke(painter, kNavy, 1.5, {{8, 12}, {8, 6.5}});
    Stroke(painter, kNavy, 1.5, {{5.5, 9}, {8, 6.5}, {10.5, 9}});
}

void DrawRows(QPainter& painter, qreal left, qreal text_width) {
    for (const qreal top : {2, 7, 12}) {
        Box(painter, {left, top, 3, 3}, kBlue, 0);
        // The line is 1 high and level with the middle of the 3 by 3 mark. A row is 4 + text_width
        // wide, so the two columns of the list view cover 0 to 7 and 9 to 16.
        Box(painter, {left + 4, top + 1, text_width, 1}, kGrey, 0);
    }
}

void DrawListView(QPainter& painter) {
    for (const qreal left : {0, 9}) DrawRows(painter, left, 3);
}

void DrawDetailView(QPainter& painter) { DrawRows(painter, 1, 10); }

void DrawProject(QPainter& painter) {
    // Brings the 64 of the icon down to 16. It need not be undone, because DrawPicture uses a
    // painter for one drawing.
    painter.scale(0.25, 0.25);
    DrawIcon(painter);
}

void DrawRack(QPainter& painter) {
    Box(painter, {0, 3, 16, 10}, kGrey);
    // The slots are 3 wide and 1.5 apart; the last ends at 14, which leaves 2 on both sides.
    for (const qreal left : {2.0, 6.5, 11.0}) Box(painter, {left, 5, 3, 6}, kPale, 0);
}

void DrawUnit(QPainter& painter) {
    Box(painter, {4, 1, 8, 14}, kBlue);
    Box(painter, {6, 3, 4, 2}, kAmber, 0);
    for (const qreal top : {7, 9, 11}) Box(painter, {6, top, 4, 1}, kPale, 0);
}

struct PictureInfo {
    const char* name;
    void (*draw)(QPainter&);
    // Entries that give no size get this one.
    QSize size{16, 16};
};

// In the order of PictureId.
constexpr auto kPictures = std::to_array<PictureInfo>({
    {"icon", DrawIcon, {64, 64}},
    {"banner", DrawBanner, {760, 56}},
    {"splash", DrawSplash, {480, 260}},
    {"folder-up", DrawFolderUp},
    {"list-view", DrawListView},
    {"detail-view", DrawDetailView},
    {"folder", DrawFolder},
    {"project", DrawProject},
    {"rack", DrawRack},
    {"unit", DrawUnit},
});

// An id beyond the end of the table throws, but entries in the wrong order go unnoticed.
const PictureInfo& InfoOf(PictureId id) { return kPictures.at(static_cast<std::size_t>(id)); }

}  // namespace

QString PictureName(PictureId id) { return InfoOf(id).name; }

QPixmap DrawPicture(PictureId id) {
    const qreal scale = qGuiApp->devicePixelRatio();
    // The pixmap is counted in device pixels: 16 by 16 becomes 24 by 24 at a scale of 1.5. Setting
    // the ratio below lets the drawing keep its 16 by 16 coordinates.
    QPixmap picture(InfoOf(id).size * scale);
    picture.setDevicePixelRatio(scale);
    // A new pixmap has undefined contents, so it must be cleared before anything is drawn.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    InfoOf(id).draw(painter);
    // The painter has to let go of the pixmap before it is returned.
    painter.end();
    return picture;
}

}  // namespace zelvor
