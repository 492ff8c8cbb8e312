#include "ui/CFancyImage.h"

#include "ui/CFancyToolTip.h"
#include "ui/DialogBackground.h"
#include "ui/KeyboardFocusMarks.h"
#include "ui/NamedPictures.h"
#include "platform/UiColors.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

CFancyImage::CFancyImage(QWidget* parent) : QAbstractButton(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    for (QTimer* timer : {&m_showTimer, &m_leaveTimer, &m_autoHideTimer})
        timer->setSingleShot(true);
    connect(&m_showTimer, &QTimer::timeout, this, &CFancyImage::OnShowTimer);
    connect(&m_leaveTimer, &QTimer::timeout, this, &CFancyImage::OnLeaveTimer);
    connect(&m_autoHideTimer, &QTimer::timeout, this, &CFancyImage::OnAutoHideTimer);
}

CFancyImage::~CFancyImage()
{
    DestroyPopup();
}

void CFancyImage::LoadResourceImages(const QString& normalName, const QString& hoverName)
{
    m_normal.Clear();
    m_hoverPicture.Clear();
    LoadNamedPicture(normalName, m_normal, NamedAnyType);
    if (!hoverName.isEmpty())
        LoadNamedPicture(hoverName, m_hoverPicture, NamedPng | NamedGif);
    update();
}

void CFancyImage::SetScaleMode(int mode)
{
    m_scaleMode = mode;
    update();
}

void CFancyImage::SetHeightPercentage(int percent)
{
    m_scaleMode = HeightPercentageMode;
    m_heightPercentage = percent;
    update();
}

void CFancyImage::SetAlignment(int alignment)
{
    m_alignment = alignment;
    update();
}

void CFancyImage::SetBackgroundColor(unsigned int rgb)
{
    m_ownBackground = true;
    m_backgroundRgb = rgb;
    update();
}

void CFancyImage::SetHandCursor(bool on)
{
    if (on)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void CFancyImage::SetTooltip(const QString& text, int delayMs, int autoHideMs)
{
    m_tooltipText = text;
    m_delay = delayMs;
    m_autoHide = autoHideMs;
    m_tooltipEnabled = true;
}

void CFancyImage::EnableTooltip()
{
    m_tooltipEnabled = true;
}

void CFancyImage::SetBalloonTooltip(bool on)
{
    m_balloon = on;
}

QRect CFancyImage::PictureRect(int mode, int alignment, int heightPercentage, const QSize& picture,
                               const QSize& control)
{
    const int W = control.width(), H = control.height();
    const int w = picture.width(), h = picture.height();
    if (w <= 0 || h <= 0)
        return {};
    const double r = static_cast<double>(w) / h;
    switch (mode) {
    case FitMode:
        if (r > static_cast<double>(W) / H)
            return QRect(0, 0, W, static_cast<int>(W / r));
        return QRect(0, 0, static_cast<int>(H * r), H);
    case HeightPercentageMode: {
        const int height = static_cast<int>(heightPercentage / 100.0 * H);
        const int width = static_cast<int>(height * r);
        return QRect((W - width) / 2, (H - height) / 2, width, height);
    }
    default: {
        int x = (alignment == 1 || alignment == 2) ? (W - w) / 2 : 0;
        const int y = (alignment == 1 || alignment == 4) ? (H - h) / 2 : 0;
        if (alignment == 8)
            x = W - w;
        return QRect(x, y, w, h);
    }
    }
}

void CFancyImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_ownBackground ? ColorFromRgb(m_backgroundRgb) : DialogBackgroundOf(this));
    const Picture& shown = (m_hover && m_hoverPicture.IsValid()) ? m_hoverPicture : m_normal;
    if (shown.IsValid()) {
        const QRect place = PictureRect(m_scaleMode, m_alignment, m_heightPercentage, shown.GetSize(), size());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(place, shown.GetImage());
    }
    DrawFocusMark(painter, *this, rect());
}

void CFancyImage::SetHover(bool hover)
{
    if (m_hover == hover)
        return;
    m_hover = hover;
    update();
}

void CFancyImage::enterEvent(QEnterEvent* event)
{
    m_lastMouse = event->globalPosition().toPoint();
    SetHover(true);
    if (m_tooltipEnabled && !m_tooltipShown && !m_autoHidden)
        m_showTimer.start(m_delay);
}

void CFancyImage::mouseMoveEvent(QMouseEvent* event)
{
    // Every move restarts the delay: the popup comes once the mouse rests.
    m_lastMouse = event->globalPosition().toPoint();
    SetHover(true);
    if (m_tooltipEnabled && !m_tooltipShown && !m_autoHidden)
        m_showTimer.start(m_delay);
    QAbstractButton::mouseMoveEvent(event);
}

void CFancyImage::leaveEvent(QEvent* event)
{
    SetHover(false);
    m_autoHidden = false;
    if (m_tooltipEnabled) {
        m_showTimer.stop();
        m_autoHideTimer.stop();
        m_leaveTimer.start(100);
    }
    QAbstractButton::leaveEvent(event);
}

void CFancyImage::OnShowTimer()
{
    const QPoint anchor = m_balloon ? mapToGlobal(rect().center()) : m_lastMouse;
    // A tooltip with nothing to say shows no empty box.
    if (m_tooltipText.isEmpty())
        return;
    if (!m_tooltipShown) {
        if (!m_toolTip)
            m_toolTip = new CFancyToolTip();
        m_toolTip->SetText(m_tooltipText);
        m_toolTip->Show(this, -1, anchor.x(), anchor.y(), m_balloon);
    }
    m_tooltipShown = true;
    if (m_autoHide != -1)
        m_autoHideTimer.start(m_autoHide);
}

void CFancyImage::DestroyPopup()
{
    delete m_toolTip;
    m_toolTip = nullptr;
    m_tooltipShown = false;
}

void CFancyImage::OnLeaveTimer()
{
    DestroyPopup();
}

void CFancyImage::OnAutoHideTimer()
{
    // Hidden until the mouse has left the control once.
    m_autoHidden = true;
    DestroyPopup();
}
