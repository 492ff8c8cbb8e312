/*
 * Draws the three pictures of the export choice in code and paints the large button that shows one
 * of them. ExportChoicePicture makes a pixmap for a format number, and the dialog hands it to a
 * button with SetPicture. The enter and leave events only flip m_hovered and ask for a repaint;
 * paintEvent then works out the whole look from that flag, the focus, the enabled state and the
 * widget's height.
 */
#include "exchange/widgets/CExportButton.h"

#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// Side of the pixmap and of the square kept for it in the button. The drawing functions below use
// fixed coordinates on a 100 by 100 field, so a change here alone would not scale them.
constexpr int kPictureSize = 100;
const QColor kHoverFill(239, 249, 255);
const QColor kHoverFrame(218, 242, 252);
const QColor kHoverText(90, 96, 214);

void DrawGlobe(QPainter& p)
{
    const QRectF ball(12, 12, 76, 76);
    QRadialGradient sea(ball.center() - QPointF(12, 12), 60);
    sea.setColorAt(0, QColor(120, 190, 250));
    sea.setColorAt(1, QColor(30, 100, 190));
    p.setBrush(sea);
    p.setPen(QPen(QColor(20, 70, 140), 2));
    p.drawEllipse(ball);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(230, 245, 255, 200), 1.6));
    p.drawEllipse(QRectF(32, 12, 36, 76));
    p.drawLine(QPointF(50, 12), QPointF(50, 88));
    p.drawLine(QPointF(12, 50), QPointF(88, 50));
    p.drawLine(QPointF(18, 31), QPointF(82, 31));
    p.drawLine(QPointF(18, 69), QPointF(82, 69));
    // An address bar under the globe: "a page on the web".
    p.setPen(QPen(QColor(90, 96, 214), 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(58, 70, 36, 20), 4, 4);
    p.setPen(QPen(QColor(90, 96, 214), 1.5));
    p.drawText(QRectF(58, 70, 36, 20), Qt::AlignCenter, QStringLiteral("</>"));
}

void DrawPage(QPainter& p, const QColor& fold)
{
    QPainterPath page;
    page.moveTo(22, 8);
    page.lineTo(66, 8);
    page.lineTo(80, 22);
    page.lineTo(80, 92);
    page.lineTo(22, 92);
    page.closeSubpath();
    p.setPen(QPen(QColor(110, 110, 120), 2));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.setBrush(fold);
    // The triangle fills exactly the corner that the path cuts off between (66, 8) and (80, 22).
    p.drawPolygon(QPolygonF({QPointF(66, 8), QPointF(66, 22), QPointF(80, 22)}));
}

void DrawText(QPainter& p)
{
    DrawPage(p, QColor(220, 220, 230));
    p.setPen(QPen(QColor(70, 70, 80), 3, Qt::SolidLine, Qt::RoundCap));
    const int lengths[] = {40, 46, 34, 46, 28, 42, 38};
    // Seven lines, one for each entry of lengths, at y 32 to 80; the longest ends at x 76, inside
    // the page's right edge at 80.
    for (int i = 0; i < 7; ++i)
        p.drawLine(QPointF(30, 32 + i * 8), QPointF(30 + lengths[i], 32 + i * 8));
}

void DrawTable(QPainter& p)
{
    DrawPage(p, QColor(200, 235, 200));
    const QRectF grid(28, 30, 46, 54);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 150, 70));
    p.drawRect(QRectF(grid.left(), grid.top(), grid.width(), 9));
    p.setPen(QPen(QColor(60, 150, 70), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(grid);
    // Six rows of 9 make up the grid's height of 54, so five inner lines are enough; the first
    // closes the filled heading row.
    for (int row = 1; row < 6; ++row)
        p.drawLine(QPointF(grid.left(), grid.top() + row * 9), QPointF(grid.right(), grid.top() + row * 9));
    for (int column = 1; column < 3; ++column)
        p.drawLine(QPointF(grid.left() + column * grid.width() / 3, grid.top()),
                   QPointF(grid.left() + column * grid.width() / 3, grid.bottom()));
}

} // namespace

QPixmap ExportChoicePicture(int format)
{
    QPixmap picture(kPictureSize, kPictureSize);
    // A new pixmap has undefined content, and the clear ground lets the dialog's colour show
    // around the drawing.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    switch (format) {
    case 0: DrawGlobe(p); break;
    case 1: DrawText(p); break;
    default: DrawTable(p); break;
    }
    return picture;
}

CExportButton::CExportButton(const QString& caption, QWidget* parent) : QAbstractButton(parent)
{
    setText(caption);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

QSize CExportButton::sizeHint() const
{
    const int margin = 6;
    // With a caption 200 pixels wide this gives 12 + 100 + 200 + 12 = 324 by 112.
    return {2 * margin + kPictureSize + fontMetrics().horizontalAdvance(text()) + 2 * margin,
            kPictureSize + 2 * margin};
}

void CExportButton::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void CExportButton::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void CExportButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect area = rect();
    // Keyboard focus alone gives the frame without the fill, and the caption stays black.
    if (m_hovered || hasFocus()) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kHoverFrame, 1));
        p.setBrush(m_hovered ? kHoverFill : QColor(Qt::transparent));
        // The half pixel inset puts the one pixel pen on pixel centres, so the frame is sharp and
        // not cut at the edge.
        p.drawRoundedRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        p.setRenderHint(QPainter::Antialiasing, false);
    }
    // Taken from the real height, so the picture stays centred: 6 at the hinted height of 112, 0
    // when the button is lower than the picture.
    const int margin = std::max(0, (area.height() - kPictureSize) / 2);
    // A choice that cannot be made shows faded.
    if (!isEnabled())
        p.setOpacity(0.35);
    if (!m_picture.isNull())
        p.drawPixmap(QRect(margin, margin, kPictureSize, kPictureSize), m_picture);
    // Only the picture fades; a disabled caption takes its grey from the palette instead.
    p.setOpacity(1.0);
    p.setPen(!isEnabled() ? palette().color(QPalette::Disabled, QPalette::WindowText)
                          : m_hovered ? kHoverText : QColor(Qt::black));
    p.setFont(font());
    const int textLeft = 2 * margin + kPictureSize;
    p.drawText(QRect(textLeft, 0, area.width() - textLeft, area.height()), Qt::AlignLeft | Qt::AlignVCenter,
               text());
}
