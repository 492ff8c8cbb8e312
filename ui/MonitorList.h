#pragma once
// The display monitors: each monitor's rectangle and work area (the part
// without panels and docks), in the order the system lists them. Index -1
// stands for the default monitor, the one holding the point (0, 0).
#include <QRect>
#include <QVector>

class QWidget;

struct MonitorEntry
{
    QRect monitor;
    QRect workArea;
};

class MonitorList
{
public:
    MonitorList() = default;
    explicit MonitorList(QVector<MonitorEntry> entries) : m_entries(std::move(entries)) {}

    int Count() const { return static_cast<int>(m_entries.size()); }
    // The first monitor whose rectangle holds the point (left and top edges
    // belong to it, right and bottom edges do not); -1 when none does.
    int IndexAtPoint(int x, int y) const;
    // The monitor holding the centre of the rectangle.
    int IndexOfRect(const QRect& rect) const;
    // The monitor holding (0, 0); the first one when none does.
    int DefaultIndex() const;
    // -1 means the default monitor; any other index must exist (else
    // std::out_of_range).
    QRect MonitorRect(int index) const;
    QRect WorkArea(int index) const;

private:
    const MonitorEntry& Entry(int index) const;
    QVector<MonitorEntry> m_entries;
};

// The process-wide list. EnumerateMonitors builds it from the screens and
// keeps it current when screens are added or removed.
void EnumerateMonitors();
void FreeMonitorList();
// Replaces the list (tests).
void SetMonitorList(const MonitorList& list);
MonitorList CurrentMonitorList();

int GetMonitorIndexAtPoint(int x, int y);
int GetMonitorIndexOfWindow(const QWidget* window);
int GetDefaultMonitorIndex();
void GetMonitorRect(int index, QRect& rect);
void GetMonitorWorkArea(int index, QRect& rect);
int GetMonitorWidth(int index);
