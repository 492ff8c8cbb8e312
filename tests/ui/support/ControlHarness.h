#pragma once
// Helpers of the control tests: a control placed on a stand-in dialog with
// a known background, its picture as painted, and the mouse events that
// QTest does not send to an offscreen window (entering, leaving, moving
// with a button held).
#include "ui/DialogBackground.h"
#include "platform/UiColors.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

class TempTree;

namespace ui_test {

// Writes the image as a JPEG (quality 90) or PNG file of that name in the
// tree and returns its path.
QString WritePictureFile(const TempTree& tree, const QString& name, const QImage& image, bool jpeg);

// The control painted on its own.
QImage Grab(QWidget* control);
// The colour of one pixel as 0xRRGGBB.
unsigned int RgbAt(const QImage& image, int x, int y);
// True when a pixel of the rectangle differs from the colour.
bool AnyPixelOtherThan(const QImage& image, const QRect& area, unsigned int rgb);

// Waits until the window is on the (offscreen) screen, so repaint() paints.
void WaitUntilExposed(QWidget* window);

void SendEnter(QWidget* control, const QPoint& at = QPoint(2, 2));
void SendLeave(QWidget* control);
void SendMove(QWidget* control, const QPoint& at, Qt::MouseButtons held = Qt::NoButton);

// A control of the given size on a shown parent whose background is the
// colour (the parent colour that controls take when they have none).
template <typename Control>
class Hosted
{
public:
    explicit Hosted(const QSize& size, unsigned int backgroundRgb = DarkBackgroundRgb)
    {
        SetDialogBackground(&m_host, ColorFromRgb(backgroundRgb));
        m_host.setGeometry(QRect(QPoint(100, 100), size + QSize(20, 20)));
        m_control = new Control(&m_host);
        m_control->setGeometry(QRect(QPoint(10, 10), size));
        m_host.show();
        WaitUntilExposed(&m_host);
    }

    Control* operator->() const { return m_control; }
    Control* get() const { return m_control; }
    QWidget* host() { return &m_host; }
    QImage Image() const { return Grab(m_control); }

private:
    QWidget m_host;
    Control* m_control = nullptr;
};

} // namespace ui_test
