/*
 * Moves a frameless window with two timers, a repeating one for the slide and a single-shot one
 * for the stay. Show computes both end positions and starts the slide in; on arrival the stay
 * timer takes over, and closing swaps the positions and runs the same slide again. m_closing tells
 * the two directions apart at the last step.
 */
#include "mainwindow/startup/CNotificationDialog.h"

#include "ui/DialogUnits.h"
#include "ui/NamedPictures.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <cmath>

namespace {

constexpr int kLeft = 15;
constexpr int kGap = 15;
const QColor kBackground(43, 43, 43);
const QColor kTextColour(164, 164, 164);

} // namespace

CNotificationDialog::CNotificationDialog(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setModal(false);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Without tracking, move events come only while a button is held, and the cursor would not
    // change over the close box.
    setMouseTracking(true);
    m_slideTimer.setInterval(StepMs);
    connect(&m_slideTimer, &QTimer::timeout, this, &CNotificationDialog::OnSlideTimer);
    m_stayTimer.setSingleShot(true);
    connect(&m_stayTimer, &QTimer::timeout, this, &CNotificationDialog::OnStayTimer);
}

CNotificationDialog::~CNotificationDialog() = default;

// Follows a quarter of a sine wave, so the box starts fast and slows as it arrives. From 1000 to
// 800, step 5 adds int(0.707 * -200) = -141 and gives 859; step 10 gives 800.
int CNotificationDialog::SlideY(int step, int startY, int endY)
{
    const float angle = float(step) / float(Steps) * float(M_PI) / 2.0f;
    return startY + int(std::sin(angle) * float(endY - startY));
}

QRect CNotificationDialog::CloseBox() const
{
    const int w = width();
    // Both corners are inclusive, so the clickable square is 24 pixels wide and surrounds the 15
    // pixel picture drawn in paintEvent.
    return QRect(QPoint(w - 34, 11), QPoint(w - 11, 34));
}

void CNotificationDialog::Show(QWidget* parent, const QString& text, int stayMs)
{
    // One notification at a time: a new one replaces what is on screen.
    m_slideTimer.stop();
    m_stayTimer.stop();
    if (parent && parent != parentWidget())
        setParent(parent, windowFlags());

    m_text = text;
    m_text.replace(u'|', u'\n');
    m_stayMs = stayMs;
    setFixedSize(DialogUnits::ForDialogFont().Size(TemplateWidth, TemplateHeight));

    const QWidget* anchor = parent ? parent->window() : nullptr;
    QScreen* screen = anchor && anchor->screen() ? anchor->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // bottom() is the last row inside the area, hence the + 1. With a bottom of 1039 a box 200
    // high starts at 1040, just out of view, and rests at 1040 - 15 - 200 = 825.
    m_startY = area.bottom() + 1;
    m_endY = area.bottom() + 1 - kGap - height();
    m_step = 0;
    m_closing = false;
    move(area.left() + kLeft, m_startY);
    show();
    if (parent)
        parent->activateWindow();
    m_slideTimer.start();
}

void CNotificationDialog::StartClosing()
{
    m_stayTimer.stop();
    // A second close during the slide out has to end here: OnStayTimer would swap the positions
    // again and send the box back up.
    if (m_closing)
        return;
    m_slideTimer.stop();
    OnStayTimer();
}

void CNotificationDialog::OnSlideTimer()
{
    move(x(), SlideY(m_step, m_startY, m_endY));
    // Steps 0 to 10 make eleven ticks; the first puts the box at its start and the last exactly at
    // its end.
    if (m_step >= Steps) {
        m_slideTimer.stop();
        if (m_closing) {
            hide();
            done(QDialog::Accepted);
            return;
        }
        if (m_stayMs != -1)
            m_stayTimer.start(m_stayMs);
    }
    ++m_step;
}

void CNotificationDialog::OnStayTimer()
{
    std::swap(m_startY, m_endY);
    m_step = 0;
    m_closing = true;
    m_slideTimer.start();
}

void CNotificationDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    const QImage close = NamedPictureImage(QStringLiteral("IDP_WHITE_CLOSE"), NamedPng);
    if (!close.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(width() - 30, 15, 15, 15), close);
    }
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(13);
    painter.setFont(font);
    painter.setPen(kTextColour);
    painter.drawText(QRect(QPoint(30, 30), QPoint(width() - 30, height() - 30)),
                     Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_text);
}

void CNotificationDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (CloseBox().contains(event->position().toPoint())) {
        StartClosing();
        return;
    }
    m_dragging = true;
    // The grip point relative to the window's corner, so that the window does not jump to the
    // pointer when a drag begins.
    m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void CNotificationDialog::mouseMoveEvent(QMouseEvent* event)
{
    setCursor(CloseBox().contains(event->position().toPoint()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - m_dragOffset);
}

void CNotificationDialog::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
}
