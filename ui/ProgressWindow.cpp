#include "ui/ProgressWindow.h"

#include "ui/CFancyButton.h"
#include "ui/CFancyImage.h"
#include "ui/CFancyProgressBar.h"
#include "ui/CHeaderControl.h"
#include "ui/ControlIds.h"
#include "ui/DialogBackground.h"
#include "ui/DialogUnits.h"
#include "platform/UiColors.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include <limits>

namespace {
// Each row ends where the next begins.
constexpr int RowTops[5] = {14, 33, 52, 71, 90};
constexpr int RowHeight = 19;

// The width of the screen the window shows on.
int ScreenWidth(const QWidget* parent)
{
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry().width() : std::numeric_limits<int>::max();
}
} // namespace

ProgressWindow::ProgressWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_picture(new CFancyImage(this)),
      m_bar(new CFancyProgressBar(this)),
      m_abort(new CFancyButton(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetDialogBackground(this, ColorFromRgb(DarkBackgroundRgb));
    const DialogUnits units = DialogUnits::ForDialogFont();
    // The dialog font may be wider than the screen allows: then the rows,
    // the bar and the button's place give up the difference.
    const int narrower = qMax(0, units.X(641) - ScreenWidth(parent));
    const auto rightPart = [&](int x, int y, int width, int height) {
        return units.Rect(x, y, width, height).adjusted(0, 0, -narrower, 0);
    };
    m_fullHeight = units.Y(166);
    setFixedSize(units.X(641) - narrower, m_fullHeight);
    m_picture->setGeometry(units.Rect(17, 12, 133, 116));
    SetControlId(m_picture, PictureId);
    for (int i = 0; i < 5; ++i) {
        m_rows[i] = new CHeaderControl(this);
        m_rows[i]->setGeometry(rightPart(163, RowTops[i], 467, RowHeight));
        SetControlId(m_rows[i], RowIds[i]);
    }
    m_bar->setGeometry(rightPart(163, 119, 467, 10));
    SetControlId(m_bar, ProgressBarId);
    m_abort->setGeometry(units.Rect(516, 135, 114, 24).translated(-narrower, 0));
    m_abort->setAutoDefault(false);
    SetControlId(m_abort, AbortButtonId);
}

void ProgressWindow::ShowAbortBand(bool show)
{
    const int height = show ? m_fullHeight : m_fullHeight - m_abort->height();
    setFixedSize(width(), height);
    m_abort->setVisible(show);
}

void ProgressWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ColorFromRgb(DarkBackgroundRgb));
    // The thin border of a window without a caption.
    painter.setPen(ColorFromRgb(0x555555));
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

void ProgressWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape does not close the window: only the job ends it.
    if (event->key() != Qt::Key_Escape)
        QDialog::keyPressEvent(event);
}
