#include "editor/model/DeleteChecklistState.h"

#include "collection/RecordOperations.h"

#include <Qt>
#include <algorithm>

void DeleteChecklistState::AddEntries(const QList<int>& movies)
{
    for (int movie : movies) {
        m_entries.push_back(movie);
        m_ticked.push_back(false);
    }
}

void DeleteChecklistState::SetAll(bool on)
{
    for (int i = 0; i < Count(); ++i)
        m_ticked[i] = on && !IsLocked(m_entries[i]);
}

int DeleteChecklistState::TickedCount() const
{
    return static_cast<int>(std::count(m_ticked.begin(), m_ticked.end(), true));
}

QList<int> DeleteChecklistState::CheckedEntries() const
{
    QList<int> checked;
    for (int i = 0; i < Count(); ++i)
        if (m_ticked[i])
            checked.append(m_entries[i]);
    return checked;
}

int DeleteChecklistState::EntryOfRow(int row) const
{
    const int position = m_firstRow + row;
    return position >= 0 && position < Count() ? position : -1;
}

bool DeleteChecklistState::SetFirst(int first)
{
    first = std::max(first, 0);
    if (first == m_firstRow)
        return false;
    m_firstRow = first;
    return true;
}

bool DeleteChecklistState::Wheel(int notches)
{
    bool changed = false;
    for (; notches > 0 && m_firstRow < Count() - kRows; --notches)
        changed |= SetFirst(m_firstRow + 1);
    for (; notches < 0 && m_firstRow > 0; ++notches)
        changed |= SetFirst(m_firstRow - 1);
    return changed;
}

bool DeleteChecklistState::Scroll(int code, int position)
{
    int first = m_firstRow;
    switch (code) {
    case LineUp: first -= 1; break;
    case LineDown: first += 1; break;
    case PageUp: first -= kRows; break;
    case PageDown: first += 5; break;
    case ThumbPosition:
    case ThumbTrack: first = position; break;
    default: return false;
    }
    return SetFirst(std::min(first, LastFullPage()));
}

bool DeleteChecklistState::Key(int qtKey)
{
    const int last = Count() - 1;
    const int cursor = m_cursorRow;
    const int first = m_firstRow;
    const bool cursorShown = m_cursorRow >= m_firstRow && m_cursorRow < m_firstRow + kRows;
    switch (qtKey) {
    case Qt::Key_Home:
        m_cursorRow = 0;
        SetFirst(0);
        break;
    case Qt::Key_End:
        m_cursorRow = std::max(last, 0);
        SetFirst(LastFullPage());
        break;
    case Qt::Key_Down:
        if (m_cursorRow < last) {
            ++m_cursorRow;
            if (m_cursorRow > m_firstRow + 4)
                SetFirst(m_firstRow + 1);
        }
        break;
    case Qt::Key_Up:
        if (m_cursorRow > 0) {
            --m_cursorRow;
            if (m_cursorRow < m_firstRow)
                SetFirst(m_firstRow - 1);
        }
        break;
    case Qt::Key_PageUp:
        if (cursorShown)
            m_cursorRow = std::max(m_cursorRow - kRows, 0);
        SetFirst(m_firstRow - kRows);
        break;
    case Qt::Key_PageDown:
        if (cursorShown)
            m_cursorRow = std::min(m_cursorRow + kRows, std::max(last, 0));
        SetFirst(std::min(m_firstRow + kRows, LastFullPage()));
        break;
    default:
        return false;
    }
    return cursor != m_cursorRow || first != m_firstRow;
}
