#pragma once
// The main list: a table view over CollectionListModel with uniform rows, the
// row colours of the settings, one selected and focused current row, header
// clicks reported as column ids and the keyboard type-ahead of the list
// (letters and digits jump to the next title with that initial; Esc asks to
// leave a collection view).
#include <QTableView>
#include <QVector>

class CollectionListModel;

class CollectionListView : public QTableView
{
    Q_OBJECT
public:
    explicit CollectionListView(QWidget* parent = nullptr);

    CollectionListModel* ListModel() const { return m_model; }

    // Row colours and selection colours from the settings.
    void ApplyRowColours();

    // The focused row (-1 none) and the selected rows in ascending order.
    int FocusedRow() const;
    QVector<int> SelectedRows() const;
    // The movie of the focused row; -1 when no row is focused.
    int CurrentMovie() const;

    // Selects and focuses one row (cut to the last row) and scrolls it into
    // view; -1 clears the selection and the focus.
    void SelectRow(int row);
    // Home and End of the list: selects and focuses the row (cut to the
    // list), or with extend selects from the focused row to it; scrolls it
    // into view. The current movie follows the focus.
    void MoveToRow(int row, bool extend);

    // The width the number column needs in the view's fonts: its caption
    // with a sort mark and the longest number of the collection.
    int NumberColumnMinimum() const;

signals:
    // A header click on the section of that column id.
    void columnClicked(int columnId);
    // The focused row changed while selected; movie -1 when none is.
    void currentMovieChanged(int movie);
    // The selection changed (for titles and buttons that count selected rows).
    void selectionChanged();
    // Esc pressed in the list.
    void escapePressed();
    // A row double-clicked.
    void rowActivated(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnCurrentChanged(const QModelIndex& current);

    CollectionListModel* m_model;
    int m_lastReportedMovie = -2;
};
