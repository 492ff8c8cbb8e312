#include "ui/LayoutItem.h"

QRect PlaceLayoutItem(const LayoutItem& item, const QRect& current, const QRect* reference,
                      const QSize& client)
{
    const int clientWidth = client.width();
    const int clientHeight = client.height();
    int x = item.x;
    int y = item.y;
    bool xFixed = false;
    bool yFixed = false;

    if (item.x == LayoutCentreInDialog) {
        x = (clientWidth - current.width()) / 2;
        xFixed = true;
    } else if (item.x == LayoutKeepPosition) {
        x = current.left();
        xFixed = true;
    } else if (item.x > 90000) {
        const int v = item.x - LayoutFromEdgeBase;
        x = v >= 0 ? v : clientWidth + v;
        xFixed = true;
    }
    if (item.y == LayoutKeepPosition) {
        y = current.top();
        yFixed = true;
    }

    if (reference) {
        const QRect& r = *reference;
        if (!item.stacked) {
            x = r.left() + item.x;
            y = r.top() + item.y;
        } else {
            if (item.y == LayoutCentreOnReference) {
                y = r.top() + static_cast<int>((r.height() - current.height() + 0.5) / 2);
                yFixed = true;
            } else if (item.y == LayoutTopOfReference) {
                y = r.top();
                yFixed = true;
            }
            if (!xFixed)
                x = r.left() + r.width() + x;
            if (!yFixed)
                y = r.top() + r.height() + y;
        }
    }

    if (!xFixed && x < 0)
        x = clientWidth - current.width() + x;
    if (!yFixed && y < 0)
        y = clientHeight - current.height() + y;

    int width = item.w;
    if (item.w == LayoutKeepSize)
        width = current.width();
    else if (item.w < 0)
        width = clientWidth - x + item.w;
    else if (item.w == LayoutClientWidth)
        width = clientWidth;

    int height = item.h;
    if (item.h == LayoutKeepSize)
        height = current.height();
    else if (item.h == LayoutReferenceHeight && reference)
        height = reference->height();
    else if (item.h < 0)
        height = clientHeight - y + item.h;

    return QRect(x, y, width, height);
}
