#include "ui/SkinIcons.h"

#include "platform/RegularFileAccess.h"
#include "ui/SkinFiles.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kSize = 48;
// Images of one icon file looked at, at most.
constexpr int kMaxIconImages = 32;

enum class Glyph { Plus, Pencil, Insert, Cross, Play, Magnifier, Funnel, Back, Sort, Printer, Export,
                   Disk, Database, Gear, Grid, Screen, Dice, Bars, Info, Exit, Globe, Tv, Unknown };

struct BuiltIn
{
    int resource;
    Glyph glyph;
    QRgb colour;
};

// The built-in icons by their numbers.
constexpr BuiltIn kBuiltIns[] = {
    {205, Glyph::Plus, 0xff3d9a5b},     {210, Glyph::Pencil, 0xff3b7dc4}, {193, Glyph::Insert, 0xff5a8f3c},
    {200, Glyph::Cross, 0xffc0443a},    {268, Glyph::Play, 0xff2f8f7f},   {144, Glyph::Magnifier, 0xff4a6fa5},
    {269, Glyph::Funnel, 0xffb07a2a},   {290, Glyph::Back, 0xff6d7b88},   {280, Glyph::Sort, 0xff7a5ea8},
    {207, Glyph::Printer, 0xff55626d},  {211, Glyph::Export, 0xff2e86a8}, {131, Glyph::Disk, 0xff6b6f73},
    {286, Glyph::Database, 0xffa8652e}, {208, Glyph::Gear, 0xff5d6970},   {204, Glyph::Grid, 0xff3f7fa8},
    {209, Glyph::Screen, 0xff384a5a},   {250, Glyph::Dice, 0xffb8473f},   {148, Glyph::Bars, 0xff4f8a3f},
    {284, Glyph::Info, 0xff3c78b4},     {198, Glyph::Exit, 0xff9a3b3b},   {202, Glyph::Globe, 0xff2e86a8},
    {283, Glyph::Tv, 0xff384a5a},
};

void DrawGlyph(QPainter& p, Glyph glyph)
{
    const QPen pen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
    case Glyph::Plus:
        p.drawLine(24, 13, 24, 35);
        p.drawLine(13, 24, 35, 24);
        break;
    case Glyph::Pencil:
        p.drawLine(15, 33, 32, 16);
        p.drawLine(15, 33, 14, 35);
        p.drawLine(29, 13, 35, 19);
        break;
    case Glyph::Insert:
        p.drawLine(14, 16, 34, 16);
        p.drawLine(14, 32, 34, 32);
        p.drawLine(24, 19, 24, 29);
        p.drawLine(19, 24, 29, 24);
        break;
    case Glyph::Cross:
        p.drawLine(16, 16, 32, 32);
        p.drawLine(32, 16, 16, 32);
        break;
    case Glyph::Play: {
        QPainterPath path;
        path.moveTo(18, 14);
        path.lineTo(34, 24);
        path.lineTo(18, 34);
        path.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(path);
        break;
    }
    case Glyph::Magnifier:
        p.drawEllipse(QPointF(21, 21), 7.5, 7.5);
        p.drawLine(27, 27, 34, 34);
        break;
    case Glyph::Funnel: {
        QPainterPath path;
        path.moveTo(13, 15);
        path.lineTo(35, 15);
        path.lineTo(27, 25);
        path.lineTo(27, 34);
        path.lineTo(21, 31);
        path.lineTo(21, 25);
        path.closeSubpath();
        p.drawPath(path);
        break;
    }
    case Glyph::Back:
        p.drawLine(14, 24, 34, 24);
        p.drawLine(14, 24, 22, 16);
        p.drawLine(14, 24, 22, 32);
        break;
    case Glyph::Sort:
        p.drawLine(18, 14, 18, 34);
        p.drawLine(18, 34, 13, 29);
        p.drawLine(30, 34, 30, 14);
        p.drawLine(30, 14, 35, 19);
        break;
    case Glyph::Printer:
        p.drawRect(17, 12, 14, 8);
        p.drawRect(12, 20, 24, 11);
        p.drawRect(17, 28, 14, 8);
        break;
    case Glyph::Export:
        p.drawLine(24, 30, 24, 13);
        p.drawLine(24, 13, 18, 19);
        p.drawLine(24, 13, 30, 19);
        p.drawLine(14, 28, 14, 35);
        p.drawLine(14, 35, 34, 35);
        p.drawLine(34, 35, 34, 28);
        break;
    case Glyph::Disk:
        p.drawRoundedRect(12, 17, 24, 14, 3, 3);
        p.drawPoint(30, 24);
        p.drawLine(16, 24, 24, 24);
        break;
    case Glyph::Database:
        p.drawEllipse(QRectF(14, 11, 20, 7));
        p.drawLine(14, 14, 14, 34);
        p.drawLine(34, 14, 34, 34);
        p.drawArc(QRectF(14, 30, 20, 7), 180 * 16, 180 * 16);
        p.drawArc(QRectF(14, 21, 20, 7), 180 * 16, 180 * 16);
        break;
    case Glyph::Gear:
        p.drawEllipse(QPointF(24, 24), 7, 7);
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(24, 24);
            p.rotate(i * 45);
            p.drawLine(0, -10, 0, -13);
            p.restore();
        }
        break;
    case Glyph::Grid:
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                p.drawRect(13 + c * 12, 13 + r * 12, 9, 9);
        break;
    case Glyph::Screen:
    case Glyph::Tv:
        p.drawRoundedRect(11, 13, 26, 18, 2, 2);
        p.drawLine(19, 35, 29, 35);
        break;
    case Glyph::Dice:
        p.drawRoundedRect(13, 13, 22, 22, 4, 4);
        p.setBrush(Qt::white);
        for (const QPointF dot : {QPointF(19, 19), QPointF(24, 24), QPointF(29, 29)})
            p.drawEllipse(dot, 1.2, 1.2);
        break;
    case Glyph::Bars:
        p.drawLine(16, 34, 16, 24);
        p.drawLine(24, 34, 24, 14);
        p.drawLine(32, 34, 32, 19);
        break;
    case Glyph::Info:
        p.drawLine(24, 22, 24, 34);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(24, 15), 1.5, 1.5);
        break;
    case Glyph::Exit:
        p.drawArc(QRectF(13, 14, 22, 22), 120 * 16, 300 * 16);
        p.drawLine(24, 11, 24, 23);
        break;
    case Glyph::Globe:
        p.drawEllipse(QPointF(24, 24), 11, 11);
        p.drawEllipse(QRectF(19, 13, 10, 22));
        p.drawLine(13, 24, 35, 24);
        break;
    case Glyph::Unknown:
        p.drawEllipse(QPointF(24, 24), 6, 6);
        break;
    }
}

} // namespace

QIcon BuiltInToolbarIcon(int iconResource)
{
    Glyph glyph = Glyph::Unknown;
    QColor colour(0x6b, 0x6f, 0x73);
    for (const BuiltIn& entry : kBuiltIns)
        if (entry.resource == iconResource) {
            glyph = entry.glyph;
            colour = QColor::fromRgba(entry.colour);
        }
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 4, 0, kSize - 4);
    fill.setColorAt(0, colour.lighter(125));
    fill.setColorAt(1, colour);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(4, 4, kSize - 8, kSize - 8), 9, 9);
    DrawGlyph(painter, glyph);
    painter.end();
    return QIcon(pixmap);
}

QIcon ToolbarIcon(const QString& skin, const QString& iconFile, int iconResource)
{
    if (const QPixmap pixmap = SkinIconPixmap(skin, iconFile); !pixmap.isNull())
        return QIcon(pixmap);
    return BuiltInToolbarIcon(iconResource);
}

QPixmap SkinIconPixmap(const QString& skin, const QString& iconFile)
{
    const QString path = FindSkinFile(skin, iconFile);
    QByteArray bytes;
    if (path.isEmpty() || !ReadRegularFile(path, MaxSkinIconFileBytes, bytes))
        return {};
    // An icon file holds several sizes: the one nearest to 48 pixels wins,
    // the larger of two equally near.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(64);
    QImage best;
    for (int i = 0; i < kMaxIconImages; ++i) {
        if (i > 0 && !reader.jumpToNextImage())
            break;
        const QImage image = reader.read();
        if (image.isNull())
            break;
        const int distance = qAbs(image.width() - kSize);
        if (best.isNull() || distance < qAbs(best.width() - kSize)
            || (distance == qAbs(best.width() - kSize) && image.width() > best.width()))
            best = image;
    }
    if (best.isNull())
        return {};
    return QPixmap::fromImage(best.scaled(kSize, kSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
