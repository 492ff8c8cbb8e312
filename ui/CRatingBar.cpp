#include "ui/CRatingBar.h"

#include "app/SettingsStore.h"
#include "ui/ControlIds.h"
#include "ui/DialogBackground.h"
#include "ui/NamedPictures.h"
#include "platform/UiColors.h"

#include <QMouseEvent>
#include <QPainter>

CRatingBar::CRatingBar(QWidget* parent)
    : QAbstractButton(parent),
      m_snapToFive(GetSettingInt(QStringLiteral("Settings"), QStringLiteral("RoundPersonalRatings"), 1) != 0)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CRatingBar::SetValue(int value)
{
    m_value = value;
    update();
}

void CRatingBar::SetEditable(bool on)
{
    m_editable = on;
    if (on)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void CRatingBar::SetBackgroundColor(unsigned int rgb)
{
    m_ownBackground = true;
    m_backgroundRgb = rgb;
    update();
}

void CRatingBar::SetGreenStyle(bool on)
{
    m_green = on;
    m_orange = false;
    m_fullStar = QImage();
    m_greyStar = QImage();
    update();
}

void CRatingBar::SetOrangeStyle(bool on)
{
    m_orange = on;
    m_green = false;
    m_fullStar = QImage();
    m_greyStar = QImage();
    update();
}

void CRatingBar::LoadStars()
{
    if (!m_greyStar.isNull())
        return;
    m_greyStar = NamedPictureImage(QStringLiteral("IDP_GRAYSTAR"));
    m_fullStar = NamedPictureImage(m_green ? QStringLiteral("IDP_GREENSTAR")
                                   : m_orange ? QStringLiteral("IDP_ORANGESTAR")
                                              : QStringLiteral("IDP_GOLDSTAR"));
}

int CRatingBar::StarWidth()
{
    LoadStars();
    return m_fullStar.width();
}

int CRatingBar::ValueAt(int p, int starWidth, bool snapToFive)
{
    int value = static_cast<int>((p + 1.0) / (starWidth + 1.0) * 10.0);
    if (snapToFive)
        value = static_cast<int>(value / 5.0 + 0.5) * 5;
    return qBound(0, value, 100);
}

int CRatingBar::PartialColumns(int value, int starWidth)
{
    return static_cast<int>(starWidth * (value / 10.0 - value / 10));
}

void CRatingBar::Draw(QPainter& painter, int x, int y, int width, int height, const QWidget* window)
{
    LoadStars();
    if (width == 0) {
        width = this->width();
        height = this->height();
    }
    const QColor background = m_ownBackground ? ColorFromRgb(m_backgroundRgb) : DialogBackgroundOf(window ? window : this);
    painter.save();
    painter.translate(x, y);
    painter.fillRect(QRect(0, 0, width, height), background);
    const int w = m_fullStar.width(), h = m_fullStar.height();
    const int top = (height - h) / 2;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i = 0; i < 10; ++i)
        painter.drawImage(QRect(i * (w + 1), top, w, h), i < m_value / 10 ? m_fullStar : m_greyStar);
    if (m_value % 10 != 0) {
        // The full star's left columns over the grey star.
        const int columns = PartialColumns(m_value, w);
        const int left = (w + 1) * (m_value / 10);
        painter.setClipRect(QRect(left, top, columns, h));
        painter.fillRect(QRect(left, top, columns, h), background);
        painter.drawImage(QRect(left, top, w, h), m_fullStar);
    }
    painter.restore();
}

void CRatingBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Draw(painter, 0, 0, 0, 0);
}

void CRatingBar::PressAt(int p)
{
    if (m_editable) {
        m_value = ValueAt(p, StarWidth(), m_snapToFive);
        repaint();
    }
    emit ratingPressed(ControlIdOf(this));
}

void CRatingBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        PressAt(static_cast<int>(event->position().x()));
    QAbstractButton::mousePressEvent(event);
}

void CRatingBar::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        PressAt(static_cast<int>(event->position().x()));
    QAbstractButton::mouseMoveEvent(event);
}
