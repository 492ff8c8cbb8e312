// The main window's place on the screen: restored from the settings at
// start (kept on a screen that is there), saved at the end.
#include "mainwindow/dialog/MainDialog.h"

#include "app/SettingsStore.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {

const QString kSettings = QStringLiteral("Settings");

} // namespace

void MainDialog::RestorePlacement()
{
    // A value missing from the settings reads as 0, so on a start with no stored size the test
    // below fails and the window keeps the geometry it already has.
    const QRect stored(GetSettingInt(kSettings, QStringLiteral("x pos"), 0),
                       GetSettingInt(kSettings, QStringLiteral("y pos"), 0),
                       GetSettingInt(kSettings, QStringLiteral("cx"), 0),
                       GetSettingInt(kSettings, QStringLiteral("cy"), 0));
    if (stored.width() > 0 && stored.height() > 0)
        setGeometry(PlacementOnScreen(stored, minimumSize(), AvailableAreaFor(stored)));
}

// The first of the top left, top right and bottom left corners that lies on a connected screen
// decides the screen; when none does, the primary screen is used.
QRect MainDialog::AvailableAreaFor(const QRect& stored)
{
    for (const QPoint corner : {stored.topLeft(), QPoint(stored.right(), stored.top()),
                                QPoint(stored.left(), stored.bottom())}) {
        if (QScreen* screen = QGuiApplication::screenAt(corner))
            return screen->availableGeometry();
    }
    QScreen* primary = QGuiApplication::primaryScreen();
    // An empty rectangle makes PlacementOnScreen hand back the stored placement unchanged.
    return primary ? primary->availableGeometry() : QRect();
}

// Shrinks the size to the area first, then moves the window inside it. With an area of 1920 x 1040
// at 0,0, a window stored at x 1500 and 800 wide would end at 2300, so its left becomes 1120.
QRect MainDialog::PlacementOnScreen(const QRect& stored, const QSize& minimum, const QRect& area)
{
    if (area.isEmpty())
        return stored;
    // The minimum is applied last, so it wins even over an area that is smaller.
    const int width = std::max(std::min(stored.width(), area.width()), minimum.width());
    const int height = std::max(std::min(stored.height(), area.height()), minimum.height());
    int left = std::max(stored.x(), area.left());
    // Left plus width is used because QRect::right() is one less. The max keeps the left edge in
    // the area when the window is wider than it.
    if (left + width > area.left() + area.width())
        left = std::max(area.left(), area.left() + area.width() - width);
    int top = std::max(stored.y(), area.top());
    if (top + height > area.top() + area.height())
        top = std::max(area.top(), area.top() + area.height() - height);
    return QRect(left, top, width, height);
}

void MainDialog::SavePlacement()
{
    // A maximised or minimised window keeps the stored position and size.
    if (isMaximized() || isMinimized()) {
        SetSettingInt(kSettings, QStringLiteral("WindowState"), isMaximized() ? 1 : 2);
        return;
    }
    // geometry() leaves out the window frame, which matches the setGeometry call in
    // RestorePlacement.
    const QRect placement = geometry();
    SetSettingInt(kSettings, QStringLiteral("WindowState"), 0);
    SetSettingInt(kSettings, QStringLiteral("x pos"), placement.x());
    SetSettingInt(kSettings, QStringLiteral("y pos"), placement.y());
    SetSettingInt(kSettings, QStringLiteral("cx"), placement.width());
    SetSettingInt(kSettings, QStringLiteral("cy"), placement.height());
}

