#pragma once
// The state of the delete-entries checklist, free of widgets: the offered
// titles with their ticks, the keyboard cursor and the first shown entry,
// and how the wheel, the scroll bar and the keys move them. Nine rows show
// entries firstRow .. firstRow + 8.
#include <QList>
#include <vector>

class DeleteChecklistState
{
public:
    static constexpr int kRows = 9;

    // Scroll-bar codes as the bar's owner hears them.
    enum ScrollCode { LineUp = 0, LineDown = 1, PageUp = 2, PageDown = 3, ThumbPosition = 4, ThumbTrack = 5 };

    void AddEntries(const QList<int>& movies);
    int Count() const { return static_cast<int>(m_entries.size()); }
    int Entry(int position) const { return m_entries[position]; }
    bool Ticked(int position) const { return m_ticked[position]; }
    void SetTicked(int position, bool on) { m_ticked[position] = on; }
    // Ticks every entry but the locked ones, or clears every tick.
    void SetAll(bool on);
    int TickedCount() const;
    // The movies of the ticked entries, in list order.
    QList<int> CheckedEntries() const;

    int FirstRow() const { return m_firstRow; }
    int CursorRow() const { return m_cursorRow; }
    // The entry shown in the row (0..8), -1 for an empty row.
    int EntryOfRow(int row) const;

    // Each returns true when the cursor or the first row changed.
    bool Wheel(int notches); // positive: down
    bool Scroll(int code, int position);
    bool Key(int qtKey);

private:
    int LastFullPage() const { return std::max(Count() - kRows, 0); }
    bool SetFirst(int first);

    std::vector<int> m_entries;
    std::vector<bool> m_ticked;
    int m_cursorRow = 0;
    int m_firstRow = 0;
};
