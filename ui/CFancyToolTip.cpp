/*
 * Turns a text or a movie index into a small popup near a screen point. Show settles the text and
 * font before it measures and places the popup, and paintEvent later draws from the values saved
 * there. The paddings in PopupGeometry and the text boxes in paintEvent are two halves of one
 * layout and must change together. The title provider is shared by all tooltips.
 */
#include "ui/CFancyToolTip.h"

#include "collection/MovieStore.h"
#include "collection/TitleTexts.h"
#include "ui/ControlFonts.h"
#include "platform/UiColors.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace {

CFancyToolTip::MovieTitleProvider& TitleProvider()
{
    static CFancyToolTip::MovieTitleProvider provider;
    return provider;
}

constexpr int WrapWidth = 200;

// The movie's display title from the collection; empty for an index the
// collection does not have or while the database is loading.
QString StoreMovieTitle(int movieIndex)
{
    // The loading check comes first, so the collection is not asked while the database loads. A
    // negative index is not tested here; Show keeps those out.
    if (LoadingDatabase.load() != 0 || movieIndex >= Store().SlotCount())
        return {};
    return GetDisplayTitle(movieIndex, false);
}

} // namespace

CFancyToolTip::CFancyToolTip(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Passing this as the context ends the connection with the tooltip, which the application
    // object outlives.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            Hide();
    });
}

void CFancyToolTip::SetMovieTitleProvider(MovieTitleProvider provider)
{
    TitleProvider() = std::move(provider);
}

void CFancyToolTip::SetText(const QString& text)
{
    m_text = text;
}

QFont CFancyToolTip::FontFor(bool balloon)
{
    return balloon ? PointFont(QStringLiteral("Segoe UI"), 9, true) : PointFont(QStringLiteral("Segoe UI"), 8);
}

QSize CFancyToolTip::MeasureText(const QString& text, const QFont& font)
{
    return QFontMetrics(font)
        .boundingRect(QRect(0, 0, WrapWidth, 1000), Qt::AlignLeft | Qt::TextWordWrap, text)
        .size();
}

QRect CFancyToolTip::PopupGeometry(const QSize& textSize, const QPoint& anchor, const QRect& workArea,
                                   bool balloon)
{
    const int width = textSize.width() + (balloon ? 24 : 12);
    const int height = textSize.height() + (balloon ? 32 : 8);
    int x = anchor.x();
    int y = anchor.y();
    // The pointer is drawn at the middle of the top edge, so half the width is taken off to put it
    // at the anchor's x.
    if (balloon) {
        x -= width / 2;
        y -= 4;
    }
    const int right = workArea.left() + workArea.width();
    const int bottom = workArea.top() + workArea.height();
    if (x + width > right - 5)
        x = right - width - 8;
    // With bottom 1040, y 1000 and height 30, 1054 is past 1035, so y becomes 943 and the popup's
    // top 967: it now ends 3 pixels above the anchor.
    if (y + height + 24 > bottom - 5)
        y = qMax(3, y - height - 27);
    return QRect(x, y + 24, width, height);
}

bool CFancyToolTip::Show(QWidget* owner, int movieIndex, int x, int y, bool balloon)
{
    m_balloon = balloon;
    m_background = ColorFromRgb(balloon ? 0x228B22 : 0xFFFAF0);
    m_textColour = ColorFromRgb(balloon ? 0xD3E8D3 : 0x2F4F4F);
    // A separate copy, so the fallback title never replaces the set text and a later SetText shows
    // only at the next Show.
    m_shownText = m_text;
    if (m_shownText.isEmpty() && movieIndex >= 0)
        m_shownText = TitleProvider() ? TitleProvider()(movieIndex) : StoreMovieTitle(movieIndex);
    setFont(FontFor(balloon));

    QRect workArea;
    const QScreen* screen = QGuiApplication::screenAt(QPoint(x, y));
    if (!screen)
        screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen)
        workArea = screen->availableGeometry();
    setGeometry(PopupGeometry(MeasureText(m_shownText, font()), QPoint(x, y), workArea, balloon));
    show();
    raise();
    if (owner)
        owner->activateWindow();
    update();
    return true;
}

void CFancyToolTip::Hide()
{
    hide();
}

void CFancyToolTip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width(), h = height();
    QRect textBox;
    if (m_balloon) {
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(0, 8, w, h - 8), 4, 4);
        QPainterPath pointer;
        pointer.moveTo(w / 2.0 - 8, 8);
        pointer.lineTo(w / 2.0, 0);
        pointer.lineTo(w / 2.0 + 8, 8);
        pointer.closeSubpath();
        painter.fillPath(shape.united(pointer), m_background);
        // Both corners count, so 12 to 211 is the 200 pixels used for measuring and the lines
        // break alike. The height padding of 32 is 8 for the pointer and 12 above and below the
        // text.
        textBox = QRect(QPoint(12, 20), QPoint(211, 999));
    } else {
        painter.fillRect(rect(), m_background);
        painter.setPen(ColorFromRgb(0xC0C0C0));
        painter.drawRect(0, 0, w - 1, h - 1);
        textBox = QRect(QPoint(6, 3), QPoint(205, 999));
    }
    painter.setFont(font());
    painter.setPen(m_textColour);
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_shownText);
}
