#include "ui/CFancyProgressBar.h"

#include "ui/NamedPictures.h"
#include "platform/UiColors.h"
#include "platform/UiThread.h"

#include <QPainter>

CFancyProgressBar::CFancyProgressBar(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_busyTile = NamedPictureImage(QStringLiteral("IDP_BARBER_POLE"));
    m_timer.setSingleShot(true);
    m_timer.setInterval(25);
    connect(&m_timer, &QTimer::timeout, this, &CFancyProgressBar::OnTick);
    m_timer.start(); // a bar made by the program starts busy
}

void CFancyProgressBar::OnTick()
{
    // One tick at a time: a slow paint never queues further ticks.
    repaint();
    if (m_busy)
        m_timer.start();
}

void CFancyProgressBar::SetBusy(bool busy)
{
    RunOnUiThread([&] {
        m_busy = busy;
        if (busy) {
            m_timer.start();
        } else {
            m_filledTile = NamedPictureImage(QStringLiteral("IDP_BARBER_BLUE"));
            m_emptyTile = NamedPictureImage(QStringLiteral("IDP_BARBER_GRAY"));
            m_timer.stop();
            repaint();
        }
    });
}

void CFancyProgressBar::SetRange(int minimum, int maximum)
{
    RunOnUiThread([&] {
        m_minimum = minimum;
        m_maximum = maximum;
        repaint();
    });
}

void CFancyProgressBar::SetPos(int position)
{
    RunOnUiThread([&] {
        m_position = position;
        repaint();
    });
}

void CFancyProgressBar::SetCornerColor(unsigned int rgb)
{
    RunOnUiThread([&] {
        m_cornerRgb = rgb;
        repaint();
    });
}

int CFancyProgressBar::BusyTileWidth(int barHeight)
{
    return static_cast<int>((barHeight - 2) / 20.0 * 40 + 4);
}

int CFancyProgressBar::FillWidth(int position, int minimum, int maximum, int barWidth)
{
    if (maximum == minimum)
        return 0;
    const float fraction = static_cast<float>(position) / static_cast<float>(maximum - minimum);
    return qBound(0, static_cast<int>(fraction * static_cast<float>(barWidth)), barWidth);
}

void CFancyProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width(), h = height();
    painter.fillRect(rect(), ColorFromRgb(DarkBackgroundRgb));
    int fill = -1;
    if (m_busy) {
        const int tileHeight = h - 2;
        const int tile = BusyTileWidth(h);
        if (++m_offset > tile)
            m_offset = 0;
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!m_busyTile.isNull() && tile > 0)
            for (int i = 0; i <= w / tile + 1; ++i)
                painter.drawImage(QRect(m_offset - tile + i * tile, 1, tile, tileHeight), m_busyTile);
    } else {
        // The tiles are as wide as they are made and as high as the bar's
        // inside.
        fill = FillWidth(m_position, m_minimum, m_maximum, w);
        for (int i = 0; i <= fill / 40 && !m_filledTile.isNull(); ++i)
            painter.drawImage(QRect(i * 40, 1, 40, h - 2), m_filledTile);
        for (int i = 0; i <= (w - fill) / 40 && !m_emptyTile.isNull(); ++i)
            painter.drawImage(QRect(fill + i * 40, 1, 40, h - 2), m_emptyTile);
    }
    painter.setPen(ColorFromRgb(0xB8B8B8));
    painter.drawLine(1, 0, w - 2, 0);
    painter.setPen(ColorFromRgb(0xAEAEAE));
    painter.drawLine(0, 1, 0, h - 2);
    painter.drawLine(w - 1, 1, w - 1, h - 2);
    painter.setPen(ColorFromRgb(0xC2C2C2));
    painter.drawLine(1, h - 1, w - 2, h - 1);
    if (fill >= 0)
        painter.drawLine(fill, 1, fill, h - 2);
    painter.setPen(ColorFromRgb(m_cornerRgb));
    painter.drawPoint(0, 0);
    painter.drawPoint(w - 1, 0);
    painter.drawPoint(0, h - 1);
    painter.drawPoint(w - 1, h - 1);
}
