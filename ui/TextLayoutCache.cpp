#include "ui/TextLayoutCache.h"

#include "platform/TwoGenerationHash.h"

#include <QFontMetrics>
#include <QHash>
#include <QPaintDevice>

namespace {

constexpr int kKeptFonts = 8;
constexpr int kKeptTexts = 4096;

// A font told apart by what changes its glyphs, and the resolution.
struct FontKey
{
    QString family;
    qint64 size = 0; // point size in thousandths, or pixel size negated
    int weight = 0;
    bool italic = false;
    int dpi = 0;
    bool operator==(const FontKey&) const = default;
};

size_t qHash(const FontKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.family, key.size, key.weight, key.italic, key.dpi);
}

FontKey KeyOf(const QFont& font, int dpi)
{
    const qint64 size = font.pointSizeF() > 0 ? qint64(font.pointSizeF() * 1000) : -qint64(font.pixelSize());
    return {font.family(), size, int(font.weight()), font.italic(), dpi};
}

// The entry of the font in a per-thread table of a few fonts.
template<typename Value>
TwoGenerationHash<QString, Value>& TextsOf(QHash<FontKey, TwoGenerationHash<QString, Value>>& table,
                                           const FontKey& key)
{
    auto kept = table.find(key);
    if (kept == table.end()) {
        if (table.size() >= kKeptFonts)
            table.clear();
        kept = table.insert(key, TwoGenerationHash<QString, Value>(kKeptTexts));
    }
    return kept.value();
}

} // namespace

int CachedTextWidth(const QFont& font, const QPaintDevice* device, const QString& text)
{
    return CachedTextMeasure(font, device).Width(text);
}

CachedTextMeasure::CachedTextMeasure(const QFont& font, const QPaintDevice* device)
    : m_font(font), m_device(device), m_dpi(device ? device->logicalDpiY() : 0)
{
}

int CachedTextMeasure::Width(const QString& text) const
{
    thread_local QHash<FontKey, TwoGenerationHash<QString, int>> table;
    TwoGenerationHash<QString, int>& widths = TextsOf(table, KeyOf(m_font, m_dpi));
    if (const int* found = widths.Find(text))
        return *found;
    const int width = QFontMetrics(m_font, const_cast<QPaintDevice*>(m_device)).horizontalAdvance(text);
    widths.Insert(text, width);
    return width;
}

int CachedTextMeasure::Height() const
{
    thread_local QHash<FontKey, int> heights;
    const FontKey key = KeyOf(m_font, m_dpi);
    const auto found = heights.constFind(key);
    if (found != heights.constEnd())
        return found.value();
    if (heights.size() >= kKeptFonts)
        heights.clear();
    const int height = QFontMetrics(m_font, const_cast<QPaintDevice*>(m_device)).height();
    heights.insert(key, height);
    return height;
}

QStaticText CachedTextLayout(const QFont& font, const QString& text)
{
    thread_local QHash<FontKey, TwoGenerationHash<QString, QStaticText>> table;
    TwoGenerationHash<QString, QStaticText>& layouts = TextsOf(table, KeyOf(font, 0));
    if (const QStaticText* found = layouts.Find(text))
        return *found;
    QStaticText laidOut(text);
    laidOut.setTextFormat(Qt::PlainText);
    laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
    laidOut.prepare(QTransform(), font);
    return layouts.Insert(text, laidOut);
}
