#pragma once
// The dark, frameless checklist of titles whose media files are missing:
// nine rows with a tick each, a scroll bar, select all (which leaves locked
// titles unticked), a delete button counting the ticks and a close cross. It
// only collects the choice: after OK the caller takes GetCheckedEntries and
// removes them itself. A press on the window's own surface drags it.
#include "editor/model/DeleteChecklistState.h"
#include "ui/CaptionlessDrag.h"

#include <QDialog>
#include <array>

class CCheckedMovieItemButton;
class CFancyButton;
class CFancyCheckBox;
class CFancyScrollBar;
class QLabel;

class CDeleteMoviesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CDeleteMoviesDialog(QWidget* parent = nullptr);

    // Before the dialog runs.
    void AddEntries(const QList<int>& movies);
    void GetCheckedEntries(QList<int>& out) const;

    const DeleteChecklistState& State() const { return m_state; }
    CCheckedMovieItemButton* Row(int row) const { return m_rows[row]; }
    CFancyScrollBar* ScrollBar() const { return m_scrollBar; }
    CFancyCheckBox* SelectAllBox() const { return m_selectAll; }
    CFancyButton* DeleteButton() const { return m_delete; }

    // The scroll bar's codes (line, page, thumb).
    void OnScroll(int code, int position);
    // Flips the select-all box and every entry with it.
    void ToggleSelectAll();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void OnRowToggled(int row, int checked);
    void FillRows();
    void UpdateDeleteButton();
    void AfterScroll(bool changed);
    QRect CloseCross() const;
    QRect SelectAllBand() const;

    DeleteChecklistState m_state;
    std::array<CCheckedMovieItemButton*, DeleteChecklistState::kRows> m_rows{};
    CFancyScrollBar* m_scrollBar = nullptr;
    CFancyCheckBox* m_selectAll = nullptr;
    QLabel* m_selectAllLabel = nullptr;
    CFancyButton* m_delete = nullptr;
    CaptionlessDrag m_drag;
};
