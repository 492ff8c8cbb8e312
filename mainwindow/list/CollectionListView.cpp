/*
 * Ties a table view to CollectionListModel and turns Qt's selection, header and key events into
 * signals that speak of movies, rows and column ids. Focus and selection changes, by the user or
 * through SelectRow and MoveToRow, end in OnCurrentChanged, which emits currentMovieChanged only
 * when the movie differs from m_lastReportedMovie. A model reset clears that memory. The view does
 * not sort by itself; it only reports which column was clicked.
 */
#include "mainwindow/list/CollectionListView.h"

#include "app/AppSettings.h"
#include "collection/ColumnTexts.h"
#include "collection/MovieStore.h"
#include "mainwindow/model/CollectionInputHold.h"
#include "mainwindow/model/CollectionListModel.h"
#include "mainwindow/model/SortOrders.h"
#include "platform/UiColors.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPalette>
#include <QStyle>
#include <algorithm>

CollectionListView::CollectionListView(QWidget* parent)
    : QTableView(parent), m_model(new CollectionListModel(this))
{
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With Qt's own sorting off, a header click does not sort the model; it goes out as
    // columnClicked below.
    setSortingEnabled(false);
    setShowGrid(false);
    setWordWrap(false);
    // Tab then moves on to the next widget instead of stepping through the cells.
    setTabKeyNavigation(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Uniform rows: the view never measures a row, so its cost does not grow
    // with the number of rows.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        const int column = m_model->ColumnIdAt(section);
        if (column >= 0)
            emit columnClicked(column);
    });
    // Two signals lead to OnCurrentChanged, because a focused row can become selected without the
    // focus moving, for example with Ctrl+Space after Ctrl+Down. When both fire for one change,
    // the comparison with the last reported movie drops the repeat.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { OnCurrentChanged(current); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        OnCurrentChanged(currentIndex());
        emit selectionChanged();
    });
    // The value -2 is neither a movie nor the -1 for none, so the first report after a reset
    // always goes out, even for the same movie.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { m_lastReportedMovie = -2; });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { emit rowActivated(index.row()); });
    ApplyRowColours();
}

void CollectionListView::ApplyRowColours()
{
    const AppSettings& settings = Settings();
    QPalette p = palette();
    // Setting both groups keeps the selection colours the same when the window is not active.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Highlight, ColorFromColorRef(unsigned(settings.SelectionColor)));
        p.setColor(group, QPalette::HighlightedText, ColorFromColorRef(unsigned(settings.SelectionTextColor)));
    }
    p.setColor(QPalette::Base, ColorFromColorRef(unsigned(settings.OddColor)));
    // A new palette restyles the view and its header; most refreshes keep it.
    if (p != palette())
        setPalette(p);
    viewport()->update();
}

int CollectionListView::FocusedRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

QVector<int> CollectionListView::SelectedRows() const
{
    QVector<int> rows;
    // The selection is a list of ranges in no fixed order that may overlap, hence the sorting and
    // the removal of duplicates below. Ranges 7 to 8 and 2 to 3 give 2, 3, 7, 8.
    for (const QItemSelectionRange& range : selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.append(row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int CollectionListView::CurrentMovie() const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return -1;
    return m_model->data(m_model->index(current.row(), 0), CollectionListModel::MovieRole).toInt();
}

void CollectionListView::SelectRow(int row)
{
    const int count = m_model->rowCount();
    if (row < 0 || count == 0) {
        selectionModel()->clear();
        // Called directly because the selection model emits nothing when it was already empty, as
        // after a reset; the -1 would then not be reported.
        OnCurrentChanged(QModelIndex());
        return;
    }
    // A row past the end becomes the last one: row 12 of 10 rows selects row 9.
    row = std::min(row, count - 1);
    const QModelIndex index = m_model->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect
                                                 | QItemSelectionModel::Rows);
    scrollTo(index);
    // Covers the case that the row was already focused and selected, when no signal comes. If a
    // signal did come, this call changes nothing.
    OnCurrentChanged(index);
}

void CollectionListView::MoveToRow(int row, bool extend)
{
    const int count = m_model->rowCount();
    const int anchor = FocusedRow();
    // Without a focused row there is nothing to extend from, so this becomes a plain selection.
    if (!extend || anchor < 0 || count == 0) {
        SelectRow(row);
        return;
    }
    row = std::clamp(row, 0, count - 1);
    const QModelIndex target = m_model->index(row, 0);
    // The range runs from the focused row to the target in either direction: from row 4 to row 0
    // it covers 0 to 4. The focus then stands on 0, so the next extension starts there and not at
    // 4.
    const QItemSelection range(m_model->index(std::min(anchor, row), 0), m_model->index(std::max(anchor, row), 0));
    selectionModel()->select(range, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // NoUpdate moves the focus without touching the range just selected. The selection has to come
    // first, since OnCurrentChanged ignores a focused row that is not selected.
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::NoUpdate);
    scrollTo(target);
    OnCurrentChanged(target);
}

void CollectionListView::OnCurrentChanged(const QModelIndex& current)
{
    int movie = -1;
    if (current.isValid()) {
        if (!selectionModel()->isRowSelected(current.row(), QModelIndex()))
            return; // the focus alone moved: the current movie stays
        movie = m_model->data(m_model->index(current.row(), 0), CollectionListModel::MovieRole).toInt();
    }
    if (movie == m_lastReportedMovie)
        return;
    m_lastReportedMovie = movie;
    emit currentMovieChanged(movie);
}

void CollectionListView::keyPressEvent(QKeyEvent* event)
{
    // While input is held the key is accepted and dropped, so it does not travel on to the parent
    // widget either.
    if (CollectionInputHeld()) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        emit escapePressed();
        event->accept();
        return;
    }
    // Without the keypad flag, digits typed on the number pad count as plain digits.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const QString text = event->text();
    if ((modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier) && text.size() == 1) {
        const QChar key = text.at(0).toUpper();
        if ((key >= u'A' && key <= u'Z') || (key >= u'0' && key <= u'9')) {
            const int row = FindRowByInitial(FocusedRow(), key);
            if (row >= 0)
                SelectRow(row);
            // Accepted even when no title matches; otherwise the table's own keyboard search would
            // run on the same key.
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

int CollectionListView::NumberColumnMinimum() const
{
    const MovieStore& store = Store();
    QString widest;
    if (Settings().NumberDisplayMode == 2) {
        // The longest custom number is chosen by its count of characters, not by its width in
        // pixels.
        for (int movie = 0; movie < store.SlotCount(); ++movie)
            if (store.customNumber[movie].size() > widest.size())
                widest = store.customNumber[movie];
    } else {
        // Running numbers and row numbers never exceed the slots or the rows.
        const int largest = std::max(store.SlotCount(), m_model->rowCount());
        // Zeros stand in for the digits: 1250 slots and 300 rows measure "0000".
        widest = QString(QString::number(std::max(largest, 1)).size(), QChar('0'));
    }
    // Allows for the text margin on both sides of a cell plus 2 pixels; a style metric of 2 gives
    // 2 * (2 + 1) + 2 = 8.
    const int cellMargin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
    const int cells = fontMetrics().horizontalAdvance(widest) + cellMargin;
    // The caption keeps room for the sort mark it gets when sorted by number.
    const QString caption = QStringLiteral("\u25BC ") + GetColumnCaption(ColumnId::Number, true, false);
    const QHeaderView* header = horizontalHeader();
    const int headerMargin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 2;
    // The header may use another font than the cells, so its caption is measured with its own
    // metrics.
    return std::max(cells, header->fontMetrics().horizontalAdvance(caption) + headerMargin);
}
