#include "tests/ui/support/ControlHarness.h"

#include "platform/picture/Picture.h"
#include "tests/support/TempTree.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>

namespace ui_test {

QString WritePictureFile(const TempTree& tree, const QString& name, const QImage& image, bool jpeg)
{
    Picture picture(image);
    const QString path = tree.path(name);
    if (!(jpeg ? picture.SaveJpeg(path, 90) : picture.SavePng(path)))
        qWarning("could not write %s", qPrintable(path));
    return path;
}

QImage Grab(QWidget* control)
{
    QImage image(control->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    control->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image.convertToFormat(QImage::Format_ARGB32);
}

unsigned int RgbAt(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFFu;
}

bool AnyPixelOtherThan(const QImage& image, const QRect& area, unsigned int rgb)
{
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (RgbAt(image, x, y) != rgb)
                return true;
    return false;
}

void WaitUntilExposed(QWidget* window)
{
    (void)QTest::qWaitForWindowExposed(window);
}

void SendEnter(QWidget* control, const QPoint& at)
{
    const QPointF global = control->mapToGlobal(QPointF(at));
    const QPointF local(at);
    QEnterEvent event(local, local, global);
    QApplication::sendEvent(control, &event);
}

void SendLeave(QWidget* control)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(control, &event);
}

void SendMove(QWidget* control, const QPoint& at, Qt::MouseButtons held)
{
    const QPointF global = control->mapToGlobal(QPointF(at));
    QMouseEvent event(QEvent::MouseMove, QPointF(at), global, Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(control, &event);
}

} // namespace ui_test
