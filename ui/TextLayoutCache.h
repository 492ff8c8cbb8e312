#pragma once
// Widths and one-line layouts of short texts (case titles, labels) in a
// font, kept between paints: shaping the same texts again for every item of
// every frame is most of what a picture view's paint costs. Kept per thread
// (a worker may paint its own pictures) for a few fonts, each holding a
// bounded number of texts.
#include <QFont>
#include <QStaticText>
#include <QString>

class QPaintDevice;

// QFontMetrics(font, device).horizontalAdvance(text).
int CachedTextWidth(const QFont& font, const QPaintDevice* device, const QString& text);

// The same for the texts of one drawing: the device's resolution is asked
// once (a widget asks its screen for it, which costs more than the look-up).
class CachedTextMeasure
{
public:
    CachedTextMeasure(const QFont& font, const QPaintDevice* device);
    // QFontMetrics(font, device).horizontalAdvance(text).
    int Width(const QString& text) const;
    // QFontMetrics(font, device).height().
    int Height() const;

private:
    QFont m_font;
    const QPaintDevice* m_device;
    int m_dpi;
};

// The text laid out on one line in the font (plain text), for
// QPainter::drawStaticText with that font set; its size is the line's.
QStaticText CachedTextLayout(const QFont& font, const QString& text);
