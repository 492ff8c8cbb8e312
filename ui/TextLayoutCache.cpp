#include "ui/TextLayoutCache.h"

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
QHash<QString, Value>& TextsOf(QHash<FontKey, QHash<QString, Value>>& table, const FontKey& key)
{
    auto kept = table.find(key);
    if (kept == table.end()) {
        if (table.size() >= kKeptFonts)
            table.clear();
        kept = table.insert(key, {});
    }
    if (kept.value().size() >= kKeptTexts)
        kept.value().clear();
    return kept.value();
}

} // namespace

int CachedTextWidth(const QFont& font, const QPaintDevice* device, const QString& text)
{
    thread_local QHash<FontKey, QHash<QString, int>> table;
    const int dpi = device ? device->logicalDpiY() : 0;
    QHash<QString, int>& widths = TextsOf(table, KeyOf(font, dpi));
    const auto found = widths.constFind(text);
    if (found != widths.constEnd())
        return found.value();
    const int width = QFontMetrics(font, const_cast<QPaintDevice*>(device)).horizontalAdvance(text);
    widths.insert(text, width);
    return width;
}

QStaticText CachedTextLayout(const QFont& font, const QString& text)
{
    thread_local QHash<FontKey, QHash<QString, QStaticText>> table;
    QHash<QString, QStaticText>& layouts = TextsOf(table, KeyOf(font, 0));
    auto found = layouts.find(text);
    if (found == layouts.end()) {
        QStaticText laidOut(text);
        laidOut.setTextFormat(Qt::PlainText);
        laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
        laidOut.prepare(QTransform(), font);
        found = layouts.insert(text, laidOut);
    }
    return found.value();
}
