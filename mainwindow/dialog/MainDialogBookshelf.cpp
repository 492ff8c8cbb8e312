// The bookshelf in the main window: its scroll bar (1219), the list that
// mirrors its selection, a new set of rows whenever the list's rows
// change, and media dropped on it added through the hard-disk dialog.
#include "mainwindow/dialog/MainDialog.h"

#include "app/AppSettings.h"
#include "mainwindow/bookshelf/CBookShelf.h"
#include "mainwindow/model/CollectionInputHold.h"
#include "mainwindow/list/CollectionListView.h"

#include <QItemSelectionModel>
#include <QScrollBar>

CBookShelf* MainDialog::Bookshelf() const
{
    return qobject_cast<CBookShelf*>(m_bookshelf);
}

void MainDialog::ConnectBookshelf()
{
    auto* shelf = qobject_cast<CBookShelf*>(m_bookshelf);
    if (!shelf)
        return;
    shelf->SetZoom(std::clamp(Settings().ZoomFactor, 50, 400) / 100.0);
    connect(m_list->model(), &QAbstractItemModel::modelReset, shelf, &CBookShelf::Reset);
    connect(shelf, &CBookShelf::ScrollChanged, this, &MainDialog::UpdateShelfScrollBar);
    // Queued: the drop ends (and its source is answered) before the dialog
    // runs. Like every command it waits for no load: one running refuses it.
    connect(
        shelf, &CBookShelf::FilesDropped, this,
        [this](const QStringList& paths) {
            if (!CollectionInputHeld())
                OnAddFromHardDisk(paths);
        },
        Qt::QueuedConnection);
    connect(m_shelfScroll, &QScrollBar::actionTriggered, this, [this, shelf](int action) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: shelf->MoveDown(false); break;
        case QAbstractSlider::SliderSingleStepSub: shelf->MoveUp(false); break;
        case QAbstractSlider::SliderPageStepAdd: shelf->PageDown(false); break;
        case QAbstractSlider::SliderPageStepSub: shelf->PageUp(false); break;
        case QAbstractSlider::SliderMove: {
            const int row = std::min(m_shelfScroll->sliderPosition(), shelf->GetTotalRows() - 1);
            shelf->ScrollTo(std::max(0, row) * shelf->GetItemsPerRow());
            break;
        }
        default: break;
        }
        // The bar shows the shelf's own position, not the one it asked for.
        m_shelfScroll->setSliderPosition(shelf->GetFirstPosition() / shelf->GetItemsPerRow());
    });
    connect(shelf, &CBookShelf::SelectionChanged, this, [this, shelf](int focus, bool asSet) {
        if (!asSet) {
            m_list->SelectRow(focus);
            return;
        }
        QItemSelectionModel* selection = m_list->selectionModel();
        QItemSelection rows;
        const int count = m_list->model()->rowCount();
        for (int p = 0; p < count; ++p) {
            if (shelf->IsItemSelected(p))
                rows.select(m_list->model()->index(p, 0), m_list->model()->index(p, 0));
        }
        selection->select(rows, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        if (focus >= 0)
            selection->setCurrentIndex(m_list->model()->index(focus, 0), QItemSelectionModel::NoUpdate);
    });
    // Rows selected through the list (type-ahead, search, Ctrl+A) show on
    // the shelf too.
    connect(m_list, &CollectionListView::selectionChanged, shelf, [this, shelf] {
        const QVector<int> rows = m_list->SelectedRows();
        const int focus = m_list->FocusedRow();
        if (shelf->GetFocusItem() == focus && shelf->GetSelectedCount() == rows.size())
            return;
        BookshelfState& state = shelf->State();
        state.ClearSelection();
        for (const int row : rows)
            state.SetItemSelected(row, true);
        state.SetFocusItem(focus, false);
        if (focus >= 0)
            shelf->EnsureVisible(focus, false);
        shelf->update();
    });
}

void MainDialog::UpdateShelfScrollBar()
{
    auto* shelf = qobject_cast<CBookShelf*>(m_bookshelf);
    if (!shelf || !m_shelfScroll)
        return;
    const int total = shelf->GetTotalRows();
    const int visible = shelf->GetVisibleRows();
    m_shelfScroll->setRange(0, std::max(0, total - visible));
    m_shelfScroll->setPageStep(std::max(1, visible));
    m_shelfScroll->setValue(shelf->GetFirstPosition() / shelf->GetItemsPerRow());
    const bool needed = Settings().Bookshelf == 0 && total > visible && !shelf->isHidden();
    HideItem(ShelfScrollId, !needed);
}
