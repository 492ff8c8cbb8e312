/*
 * Keeps one process-wide list of monitor rectangles and work areas and answers which monitor holds
 * a point, a rectangle or a window. EnumerateMonitors fills the list from the screens and hooks
 * the screen signals, which rebuild it later. The free query functions each take a copy of the
 * list under the mutex and work on that copy, so a rebuild cannot change it halfway through a
 * query.
 */
#include "ui/MonitorList.h"

#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QScreen>
#include <QWidget>
#include <stdexcept>

int MonitorList::IndexAtPoint(int x, int y) const
{
    // Where rectangles overlap, as with mirrored screens, the lowest index wins.
    for (int i = 0; i < Count(); ++i)
        if (m_entries[i].monitor.contains(x, y))
            return i;
    return -1;
}

int MonitorList::IndexOfRect(const QRect& rect) const
{
    // Centre as ((right - left) div 2 + left), right being exclusive.
    const int right = rect.left() + rect.width();
    // The edges are rebuilt from the size because QRect::right() is the last column inside. A 1920
    // wide rectangle at 0 gives right 1920 and centre 960.
    const int bottom = rect.top() + rect.height();
    return IndexAtPoint((right - rect.left()) / 2 + rect.left(), (bottom - rect.top()) / 2 + rect.top());
}

int MonitorList::DefaultIndex() const
{
    const int index = IndexAtPoint(0, 0);
    // The result is -1 only for an empty list.
    return index >= 0 || m_entries.isEmpty() ? index : 0;
}

const MonitorEntry& MonitorList::Entry(int index) const
{
    if (index == -1)
        index = DefaultIndex();
    // An empty list throws for -1 too, since DefaultIndex then leaves the index at -1.
    if (index < 0 || index >= Count())
        throw std::out_of_range("no monitor of that index");
    return m_entries[index];
}

QRect MonitorList::MonitorRect(int index) const
{
    return Entry(index).monitor;
}

QRect MonitorList::WorkArea(int index) const
{
    return Entry(index).workArea;
}

namespace {

QMutex listMutex;

MonitorList& SharedList()
{
    static MonitorList list;
    return list;
}

MonitorList ListFromScreens()
{
    QVector<MonitorEntry> entries;
    for (const QScreen* screen : QGuiApplication::screens())
        entries.push_back({screen->geometry(), screen->availableGeometry()});
    return MonitorList(entries);
}

void Rebuild()
{
    SetMonitorList(ListFromScreens());
}

} // namespace

void EnumerateMonitors()
{
    // Screens exist only under a GUI application; without one the list stays as it was.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    Rebuild();
    // A display plugged or unplugged while the program runs changes the
    // list at once, so no window is placed on a display that is gone.
    static bool watching = false;
    // Further calls rebuild the list but do not connect the signals a second time.
    if (!watching) {
        watching = true;
        QObject::connect(qApp, &QGuiApplication::screenAdded, qApp, [](QScreen*) { Rebuild(); });
        QObject::connect(qApp, &QGuiApplication::screenRemoved, qApp, [](QScreen*) { Rebuild(); });
    }
}

void FreeMonitorList()
{
    SetMonitorList(MonitorList());
}

void SetMonitorList(const MonitorList& list)
{
    QMutexLocker lock(&listMutex);
    SharedList() = list;
}

MonitorList CurrentMonitorList()
{
    QMutexLocker lock(&listMutex);
    return SharedList();
}

int GetMonitorIndexAtPoint(int x, int y)
{
    return CurrentMonitorList().IndexAtPoint(x, y);
}

int GetMonitorIndexOfWindow(const QWidget* window)
{
    return CurrentMonitorList().IndexOfRect(window->frameGeometry());
}

int GetDefaultMonitorIndex()
{
    return CurrentMonitorList().DefaultIndex();
}

void GetMonitorRect(int index, QRect& rect)
{
    rect = CurrentMonitorList().MonitorRect(index);
}

void GetMonitorWorkArea(int index, QRect& rect)
{
    rect = CurrentMonitorList().WorkArea(index);
}

int GetMonitorWidth(int index)
{
    return CurrentMonitorList().MonitorRect(index).width();
}
