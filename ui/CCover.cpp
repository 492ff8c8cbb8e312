#include "ui/CCover.h"

#include "ui/DialogBackground.h"
#include "ui/KeyboardFocusMarks.h"
#include "ui/NamedPictures.h"
#include "platform/UiColors.h"

#include <QPainter>

CCover::CCover(QWidget* parent) : QAbstractButton(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CCover::OnPictureChanged()
{
    update();
}

void CCover::SetDisplayMode(int mode, int percentage)
{
    m_mode = mode;
    m_percentage = percentage;
    update();
}

void CCover::SetAlignment(int alignment)
{
    m_alignment = alignment;
    update();
}

void CCover::SetBorder(bool on, bool followsControl)
{
    m_border = on;
    m_borderFollowsControl = followsControl;
}

void CCover::SetRoundedCorners(bool on)
{
    m_roundedCorners = on;
}

void CCover::SetBackgroundColor(unsigned int rgb)
{
    m_ownBackground = true;
    m_backgroundRgb = rgb;
    update();
}

void CCover::ClearBackgroundColor()
{
    m_ownBackground = false;
    update();
}

void CCover::SetHandCursor(bool on)
{
    if (on)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void CCover::Refresh(bool)
{
    update();
}

QRect CCover::DisplayGeometry(int mode, int percentage, int alignment, const QSize& picture,
                              const QSize& control)
{
    const int W = control.width(), H = control.height();
    if (picture.isEmpty())
        return {};
    const double r = static_cast<double>(picture.width()) / picture.height();
    int w = picture.width(), h = picture.height();
    switch (mode) {
    case WidthPercentage:
        w = static_cast<int>(static_cast<double>(W) * percentage / 100);
        h = static_cast<int>(w / r);
        break;
    case Fit:
        h = H;
        w = static_cast<int>(H * r);
        if (w > W) {
            w = W;
            h = static_cast<int>(W / r);
        }
        break;
    case Stretch:
        w = W;
        h = H;
        break;
    case Fill:
        h = H;
        w = static_cast<int>(H * r);
        if (w < W) {
            w = W;
            h = static_cast<int>(W / r);
        }
        break;
    case ControlHeight:
        h = H;
        w = static_cast<int>(H * r);
        break;
    case ControlWidth:
        w = W;
        h = static_cast<int>(W / r);
        break;
    default: // natural size, and modes outside 0 to 6
        break;
    }
    if (alignment == Centred)
        return QRect((W - w) / 2, (H - h) / 2, w, h);
    return QRect(0, 0, w, h);
}

QRect CCover::ShownRect() const
{
    return DisplayGeometry(m_mode, m_percentage, m_alignment, GetImage().GetSize(), size());
}

const QImage& CCover::ShownImage(const QSize& size)
{
    const QImage& held = GetImage().GetImage();
    if (m_shown.isNull() || m_shownSource != held.cacheKey() || m_shownSize != size) {
        // Resized once per picture and size; painting then draws 1:1.
        Picture copy(held);
        if (m_mode != NaturalSize)
            copy.Resample(size.width(), size.height(), ResampleMode::Bilinear);
        m_shown = PaintableImage(copy);
        m_shownSource = held.cacheKey();
        m_shownSize = size;
    }
    return m_shown;
}

void CCover::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintCover(painter);
    DrawFocusMark(painter, *this, rect());
}

void CCover::PaintCover(QPainter& painter)
{
    const QColor background = m_ownBackground ? ColorFromRgb(m_backgroundRgb) : DialogBackgroundOf(this);
    painter.fillRect(rect(), background);
    if (!GetImage().IsValid())
        return;
    const QRect shown = ShownRect();
    if (shown.isEmpty())
        return;
    painter.drawImage(shown.topLeft(), ShownImage(shown.size()));

    const QRect box = m_borderFollowsControl
        ? rect()
        : QRect(qMax(0, shown.x()), qMax(0, shown.y()), qMin(shown.width(), width()),
                qMin(shown.height(), height()));
    if (m_border) {
        painter.setPen(ColorFromRgb(DarkShadowRgb));
        painter.drawRect(box.adjusted(0, 0, -1, -1));
    }
    if (m_roundedCorners) {
        const int right = box.left() + box.width() - 1;
        const int bottom = box.top() + box.height() - 1;
        const QPoint corners[4] = {{box.left(), box.top()}, {right, box.top()}, {box.left(), bottom}, {right, bottom}};
        const QPoint inward[4] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
        for (int c = 0; c < 4; ++c) {
            const QPoint p = corners[c];
            const int dx = inward[c].x(), dy = inward[c].y();
            painter.setPen(background);
            painter.drawPoint(p);
            painter.drawPoint(p + QPoint(dx, 0));
            painter.drawPoint(p + QPoint(0, dy));
            painter.setPen(ColorFromRgb(DarkShadowRgb));
            painter.drawPoint(p + QPoint(dx, dy));
            painter.drawPoint(p + QPoint(0, 2 * dy));
            painter.drawPoint(p + QPoint(2 * dx, 0));
        }
    }
}
