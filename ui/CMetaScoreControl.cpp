/*
 * Draws a score as a number on a coloured box and opens a web address on a left press. Draw does
 * all the painting, for the widget itself through paintEvent as well as for a caller's painter.
 */
#include "ui/CMetaScoreControl.h"

#include "app/LanguageTable.h"
#include "ui/ControlFonts.h"
#include "ui/DialogBackground.h"
#include "ui/ToolTipText.h"
#include "platform/UiColors.h"
#include "ui/WebLinks.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

CMetaScoreControl::CMetaScoreControl(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(PointFont(QStringLiteral("Arial"), 12, true));
    setToolTip(PlainToolTip(LanguageTable::Instance().GetText(3234, true)));
}

void CMetaScoreControl::SetScore(int score)
{
    m_score = score;
    update();
}

void CMetaScoreControl::SetUrl(const QString& url)
{
    m_url = url;
    if (url.isEmpty())
        unsetCursor();
    else
        setCursor(Qt::PointingHandCursor);
}

unsigned int CMetaScoreControl::BoxColor(int score)
{
    if (score < 40)
        return 0xF40000;
    if (score <= 60)
        return 0xFACB14;
    return 0x73CC20;
}

void CMetaScoreControl::Draw(QPainter& painter, int x, int y, int width, int height, const QWidget* window)
{
    // Width 0 stands for the widget's own size, as paintEvent passes it; the height argument is
    // then ignored.
    if (width == 0) {
        width = this->width();
        height = this->height();
    }
    // The shift, font and pen must not leak into the caller's painter, hence the pair of save and
    // restore.
    painter.save();
    painter.translate(x, y);
    const QRect area(0, 0, width, height);
    if (m_score == 0) {
        // The background comes from the window painted into, when one is given.
        painter.fillRect(area, DialogBackgroundOf(window ? window : this));
    } else {
        painter.fillRect(area, ColorFromRgb(BoxColor(m_score)));
        const QString text = QString::number(m_score);
        const QFontMetrics metrics(font());
        painter.setFont(font());
        painter.setPen(Qt::white);
        const int textWidth = metrics.horizontalAdvance(text);
        painter.drawText(QRect((width - textWidth) / 2, (height - metrics.height()) / 2 + 1, textWidth,
                               metrics.height()),
                         Qt::AlignLeft | Qt::TextSingleLine | Qt::TextDontClip, text);
    }
    painter.restore();
}

void CMetaScoreControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Draw(painter, 0, 0, 0, 0);
}

void CMetaScoreControl::mousePressEvent(QMouseEvent* event)
{
    // QWidget's handler is never called, so other buttons and presses without an address are kept
    // from the owner too.
    if (event->button() == Qt::LeftButton && !m_url.isEmpty())
        OpenWebAddress(m_url);
}
