#include "ui/CTagList.h"

#include "collection/MovieStore.h"
#include "collection/TextCollation.h"
#include "ui/ControlFonts.h"
#include "ui/DialogBackground.h"
#include "platform/UiColors.h"

#include <QCollator>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {

CTagList::TagTableProvider& Provider()
{
    static CTagList::TagTableProvider provider;
    return provider;
}

// The collection's tag table (nothing while the database is loading).
CTagList::TagTable StoreTagTable()
{
    CTagList::TagTable table;
    if (LoadingDatabase.load() != 0)
        return table;
    const MovieStore& store = Store();
    const int count = qMin(store.tagIds.size(), qMin(store.tagNames.size(), store.tagColors.size()));
    for (int i = 0; i < count; ++i) {
        table.ids.append(store.tagIds[i]);
        table.names.append(store.tagNames[i]);
        table.colors.append(store.tagColors[i]);
    }
    return table;
}

CTagList::TagTable CurrentTable()
{
    return Provider() ? Provider()() : StoreTagTable();
}

QFont PillFont()
{
    return PointFont(QStringLiteral("Tahoma"), 8, true);
}

} // namespace

void CTagList::SetTagTableProvider(TagTableProvider provider)
{
    Provider() = std::move(provider);
}

CTagList::CTagList(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CTagList::SetTags(const QVector<quint32>& tagIds)
{
    const TagTable table = CurrentTable();
    m_positions.clear();
    for (quint32 id : tagIds) {
        const int position = static_cast<int>(table.ids.indexOf(id));
        if (position >= 0 && position < table.names.size())
            m_positions.append(position);
    }
    const QCollator collator = MakeUserCollator();
    std::stable_sort(m_positions.begin(), m_positions.end(), [&](int a, int b) {
        return collator.compare(table.names[a], table.names[b]) < 0;
    });
    update();
}

QVector<QRect> CTagList::LayoutPills(const QVector<QSize>& textSizes, int width, int height)
{
    QVector<QRect> pills;
    int x = 0, y = 0;
    for (const QSize& text : textSizes) {
        int r = x + text.width() + 12;
        int b = y + text.height() + 5;
        // A pill that does not fit goes to the next line (one that already
        // starts a line stays there and is cut to the control's width).
        if (r > width && x > 0) {
            y += 22;
            b += 22;
            x = 0;
            r = text.width() + 12;
        }
        if (x == 0 && r > width)
            r = width;
        if (b > height)
            break;
        pills.append(QRect(QPoint(x, y), QPoint(r - 1, b - 1)));
        x = r + 4;
    }
    return pills;
}

void CTagList::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor background = DialogBackgroundOf(this);
    painter.fillRect(rect(), background);
    const TagTable table = CurrentTable();
    const QFont font = PillFont();
    const QFontMetrics metrics(font);
    QVector<QSize> sizes;
    QStringList names;
    QVector<unsigned int> colors;
    for (int position : m_positions) {
        if (position >= table.names.size())
            continue;
        names << table.names[position];
        colors << table.colors.value(position);
        sizes << QSize(metrics.horizontalAdvance(names.last()), metrics.height());
    }
    const QVector<QRect> pills = LayoutPills(sizes, width(), height());
    painter.setFont(font);
    for (int i = 0; i < pills.size(); ++i) {
        const QRect& pill = pills[i];
        painter.fillRect(pill, ColorFromColorRef(colors[i]));
        painter.setPen(background);
        painter.drawPoint(pill.topLeft());
        painter.drawPoint(pill.topRight());
        painter.drawPoint(pill.bottomLeft());
        painter.drawPoint(pill.bottomRight());
        const QRect textBox(QPoint(pill.left() + 6, pill.top() + 2), QPoint(pill.right() + 1 - 6 - 1, pill.bottom() + 1 - 3 - 1));
        painter.drawText(textBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                         ElideToFit(metrics, names[i], textBox.width()));
    }
}
