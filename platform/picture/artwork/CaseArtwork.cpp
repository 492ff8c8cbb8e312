/*
 * Draws the movie case frames and the glow for a selected case. DrawCaseArt takes sizes and
 * colours from StyleOf, paints the frame and lettering on a transparent canvas, and then cuts the
 * window out, so anything painted earlier inside the window is lost. Steelbook corners are cut
 * last, pixel by pixel, once the painter has ended. The VHS notch has its own function, and the
 * glow is computed for each pixel from its distance to the case edge.
 */
#include "platform/picture/artwork/CaseArtwork.h"

#include "platform/picture/artwork/Canvas.h"
#include "platform/picture/artwork/Lettering.h"

#include <QLinearGradient>
#include <QtMath>
#include <iterator>

namespace {

// Measures are in pixels of the finished picture. A null logo means no lettering in the top band.
struct CaseStyle
{
    int width;
    int height;
    QRect window;       // transparent part
    unsigned int frame; // main colour of the frame
    unsigned int frameDark;
    const char* logo;   // lettering in the top band, or none
    unsigned int logoColour;
};

CaseStyle StyleOf(CaseArt art)
{
    switch (art) {
    case CaseArt::DvdBox:
        // QRect built from two points includes both of them, so this window covers x 2 to 112 and
        // y 5 to 157, which is 111 x 153 pixels.
        return {116, 161, QRect(QPoint(2, 5), QPoint(112, 157)), 0x2A2A2A, 0x121212, nullptr, 0};
    case CaseArt::BluRayBox:
        return {118, 156, QRect(QPoint(0, 14), QPoint(114, 150)), 0x2C78D0, 0x124E98, "BLU-RAY", 0xFFFFFF};
    case CaseArt::UltraHdBox:
        return {118, 156, QRect(QPoint(0, 13), QPoint(115, 150)), 0x2A2A2A, 0x0A0A0A, "4K ULTRA HD", 0xFFFFFF};
    case CaseArt::ThreeDBox:
        return {118, 156, QRect(QPoint(0, 14), QPoint(116, 153)), 0x2C78D0, 0x124E98, "3D BLU-RAY", 0xFFFFFF};
    case CaseArt::HdDvdBox:
        return {118, 156, QRect(QPoint(0, 14), QPoint(114, 148)), 0xB02A30, 0x6E1014, "HD DVD", 0xFFFFFF};
    case CaseArt::TvSeriesBox:
        return {116, 161, QRect(QPoint(0, 14), QPoint(113, 156)), 0xC0353A, 0x7A1418, "TV SERIES", 0xFFFFFF};
    case CaseArt::CollectionBox:
        return {116, 161, QRect(QPoint(0, 12), QPoint(113, 157)), 0xF0C050, 0xB07E1A, "COLLECTION", 0x4A3208};
    case CaseArt::Steelbook:
        return {118, 142, QRect(QPoint(2, 2), QPoint(115, 139)), 0xD4D4D4, 0x7E7E7E, nullptr, 0};
    case CaseArt::DvdSteelbook:
        return {118, 161, QRect(QPoint(2, 2), QPoint(115, 159)), 0xD4D4D4, 0x7E7E7E, nullptr, 0};
    case CaseArt::CdCase:
        return {118, 105, QRect(QPoint(12, 2), QPoint(115, 102)), 0xE6E6E6, 0xA8A8A8, nullptr, 0};
    case CaseArt::VhsCase:
        return {90, 161, QRect(QPoint(6, 26), QPoint(83, 127)), 0x262626, 0x0E0E0E, nullptr, 0};
    case CaseArt::VhsGap:
        break;
    }
    // DrawCaseArt handles VhsGap before asking for a style, so this mainly gives the function a
    // result for every value. A new case without its own branch would get this small frame with no
    // window.
    return {10, 38, QRect(), 0x101010, 0x000000, nullptr, 0};
}

// Mirrors the profile into all four corners. Row 0 has 8, so on a 118-pixel width it clears x 0 to
// 7 and 110 to 117, at the top and the bottom. The image needs an alpha channel for pixel value 0
// to be transparent.
void ClearSteelbookCorners(QImage& image)
{
    const int last = image.width() - 1;
    const int bottom = image.height() - 1;
    for (int row = 0; row < static_cast<int>(std::size(SteelbookCornerProfile)); ++row)
        for (int i = 0; i < SteelbookCornerProfile[row]; ++i) {
            image.setPixel(i, row, 0);
            image.setPixel(last - i, row, 0);
            image.setPixel(i, bottom - row, 0);
            image.setPixel(last - i, bottom - row, 0);
        }
}

QImage DrawVhsGap()
{
    QImage image = NewCanvas(10, 38);
    SmoothPainter painter(&image);
    // The boxes are 20 wide on a canvas of 10, so their right part is cut off: only the left
    // corners look round and the right edge stays straight.
    FillRounded(painter, QRectF(0, 0, 20, 38), 9, Rgb(0x101010));
    FillRounded(painter, QRectF(3, 4, 20, 30), 6, Rgb(0x303030));
    return image;
}

} // namespace

QImage DrawCaseArt(CaseArt art)
{
    if (art == CaseArt::VhsGap)
        return DrawVhsGap();
    const CaseStyle style = StyleOf(art);
    QImage image = NewCanvas(style.width, style.height);
    SmoothPainter painter(&image);

    // The frame: a rounded box with a light top edge.
    QLinearGradient shade(0, 0, style.width, style.height);
    shade.setColorAt(0, Rgb(style.frame));
    shade.setColorAt(1, Rgb(style.frameDark));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    // Steelbooks start with square corners because the profile shapes them at the end.
    const bool steel = art == CaseArt::Steelbook || art == CaseArt::DvdSteelbook;
    painter.drawRoundedRect(QRectF(0, 0, style.width, style.height), steel ? 0 : 3, steel ? 0 : 3);

    if (art == CaseArt::CdCase) {
        // The hinge: a dark spine with ridges.
        painter.fillRect(QRect(0, 0, 12, style.height), Rgb(0x202020));
        // For the height of 105 this draws 16 ridges, at y 6 to 96. The window starts at x 12, so
        // clearing it leaves the spine alone.
        for (int y = 6; y < style.height - 4; y += 6)
            painter.fillRect(QRect(3, y, 6, 2), Rgb(0x3A3A3A));
    }
    if (style.logo) {
        // The band is the strip above the window. For BluRayBox it is 14 high, so the lettering
        // box starts at (21.24, 3.08) and measures 75.52 x 7.84, centred across the width.
        const int band = style.window.top();
        DrawLettering(painter, QString::fromLatin1(style.logo),
                      QRectF(style.width * 0.18, band * 0.22, style.width * 0.64, band * 0.56),
                      Rgb(style.logoColour), 0.2);
    }
    if (art == CaseArt::VhsCase)
        DrawLettering(painter, QStringLiteral("VHS"), QRectF(27, 136, 36, 14), Rgb(0xE0E0E0), 0.22);

    // The window: cleared, then a faint gloss along its left edge.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(style.window, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QLinearGradient gloss(style.window.left(), 0, style.window.left() + 10, 0);
    gloss.setColorAt(0, Rgb(0xFFFFFF, 60));
    gloss.setColorAt(1, Rgb(0xFFFFFF, 0));
    painter.fillRect(QRect(style.window.left(), style.window.top(), 10, style.window.height()), gloss);
    painter.end();

    if (steel)
        ClearSteelbookCorners(image);
    return image;
}

// The glow is strongest on the case edge and fades both ways. Halfway down the left side, x 8 lies
// on the edge and gets alpha 255, x 5 lies 3 pixels outside and gets 113, and x 11 lies 3 inside
// and gets 63.
QImage DrawSelectionGlowArt(unsigned int rgb)
{
    constexpr int Width = 135;
    constexpr int Height = 184;
    constexpr double Left = (Width - 118) / 2.0;
    constexpr double Top = (Height - 161) / 2.0;
    constexpr double Reach = 9.0;  // fade outside the case area
    constexpr double Inside = 6.0; // fade inside it
    QImage image(Width, Height, QImage::Format_ARGB32);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // Both distances are 0 inside the case area. Beyond a corner both count, which rounds
            // the ring there.
            const double dx = qMax(0.0, qMax(Left - px, px - (Left + 118)));
            const double dy = qMax(0.0, qMax(Top - py, py - (Top + 161)));
            double strength;
            if (dx > 0 || dy > 0) {
                strength = 1.0 - qSqrt(dx * dx + dy * dy) / Reach;
            } else {
                const double depth = qMin(qMin(px - Left, Left + 118 - px), qMin(py - Top, Top + 161 - py));
                strength = 1.0 - depth / Inside;
            }
            // Clamp before squaring: a negative strength would turn positive and light up pixels
            // far from the edge.
            strength = qBound(0.0, strength, 1.0);
            const int alpha = static_cast<int>(255 * strength * strength);
            image.setPixel(x, y, qRgba(static_cast<int>((rgb >> 16) & 0xFF),
                                       static_cast<int>((rgb >> 8) & 0xFF),
                                       static_cast<int>(rgb & 0xFF), alpha));
        }
    return image;
}
