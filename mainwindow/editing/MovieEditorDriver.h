#pragma once
// The main window's road into the movie editor and back: Add, Insert and
// Edit (one movie, or a grouped collection row, which opens that
// collection's view; several selected rows go to the multiple-movies editor,
// a collection row standing for its movies). The driver sets the editor up for its mode, runs it
// modally and, by the editor's end code, creates or picks the record, has
// the editor write its fields into the store, puts new movies into the
// sorted row lists, adjusts the shown list, selects a row and saves the
// database. It keeps nothing between runs. User-interface thread only.
#include <QList>
#include <QObject>
#include <functional>

class CAddDialog;
class CEditMultipleMoviesDialog;
class CollectionListView;
class CollectionListViewCommands;
class CommandDispatch;
class QWidget;

// How the editor is opened.
enum class EditorMode : int {
    Add = 0,
    Edit = 1,
    Insert = 2,          // a new movie before the current one
    EditFromCard = 4,    // as Edit, opening on the second tab
};

class MovieEditorDriver : public QObject
{
    Q_OBJECT
public:
    // Registers Add, Insert, Edit, Alt+A and Alt+E with the dispatch point,
    // which must outlive the driver's window.
    MovieEditorDriver(QWidget& window, CollectionListView& list, CollectionListViewCommands& listCommands,
                      CommandDispatch& dispatch, QObject* parent = nullptr);
    ~MovieEditorDriver() override;

    // Movie -1 stands for the first free slot.
    void OpenMovieEditor(int movie, EditorMode mode);
    void OnAdd();
    void OnInsert();
    void OnEdit();
    void EditFromMovieCard();
    // Alt+E: a TV series is played (its series dialog), anything else edited.
    void OnEditKey();
    void OpenCollectionView(qint32 collectionId);
    // Runs the multiple-movies editor on the movies; after a write the
    // order is rebuilt, the list refreshed and row 0 selected.
    void EditMultipleMovies(const QList<int>& movies);

    // While set, the editor opens with every control disabled.
    void SetReadOnlyViewing(bool on) { m_readOnlyViewing = on; }

    // The editor that runs now, null when none does.
    static CAddDialog* OpenEditor();

    // Hooks of the main window: the first three are needed.
    std::function<int()> currentMovie;
    std::function<void(int row)> selectRow;
    std::function<bool()> saveDatabase;
    std::function<void()> restartIdleTimer;
    std::function<void()> hideShelfTooltip;
    std::function<void()> refreshCovers;        // the bookshelf's covers again
    std::function<void(bool enabled)> setBackEnabled;
    // The collection's own view (the window's OpenCollectionView).
    std::function<void(qint32 collectionId)> openCollectionView;
    std::function<void()> updateTitle;
    std::function<void()> showCurrentMovieAgain; // its cover and details drawn afresh
    // What the list shows (50: the collections filter).
    std::function<int()> currentFilter;
    // Every movie of the person ("name|key"), as results.
    std::function<void(const QString& person)> showPersonSearch;
    // The selected movies, a collection row standing for its members.
    std::function<QList<int>()> selectedMoviesOfRows;
    // Runs the prepared multiple-movies editor; exec() when empty.
    std::function<int(CEditMultipleMoviesDialog& dialog)> runMultipleMoviesEditor;
    // Runs the prepared editor and gives its end code; exec() when empty.
    std::function<int(CAddDialog& editor)> runEditor;

private:
    void AfterAddOrInsert(int movie);
    void SelectAfterwards(int movie);
    void SortAllRows();

    QWidget& m_window;
    CollectionListView& m_list;
    CollectionListViewCommands& m_listCommands;
    CommandDispatch& m_dispatch;
    bool m_readOnlyViewing = false;
};
