#pragma once
// The main window's commands that change the collection from its selection:
// Delete (button, key, context menu) with its question and the removal of
// emptied collections; Copy, Cut, Paste and Append over the movie clipboard
// and the cover picture to the system clipboard; mark as seen and as
// favourite; add to and remove from a collection. A selected row that stands for its
// collection in the grouped all-movies list stands for every member.
// Registered with the dispatch point at construction; user-interface thread
// only.
#include "collection/RecordOperations.h"

#include <QList>
#include <QObject>
#include <functional>

class CCollectionsDialog;
class CollectionListView;
class CollectionListViewCommands;
class CommandDispatch;

class CollectionEditCommands : public QObject
{
    Q_OBJECT
public:
    // Command numbers of the context menu and the keys.
    enum : int {
        CopyCommand = 32821, CutCommand = 32891, PasteCommand = 32822, AppendCommand = 32903,
        DeleteCommand = 32823, DeleteKeyCommand = 32826, AppendKeyCommand = 32892, SeenKeyCommand = 32894,
        SeenCommand = 32911, FavoriteCommand = 32984, AddToCollectionCommand = 32969,
        RemoveFromCollectionCommand = 32970,
        CopyCoverCommand = 32954,
    };

    CollectionEditCommands(CollectionListView& list, CollectionListViewCommands& listCommands,
                           CommandDispatch& dispatch, QObject* parent = nullptr);
    ~CollectionEditCommands() override;

    // Delete: a focused edit box gets the Delete key instead; nothing while
    // "EnableDelete" is off; a locked current movie is deleted only with
    // selected rows. An emptied collection view closes and its collection goes.
    void OnDelete();
    // Deletes the selected movies (asking first unless noConfirm): highest
    // index first, removed ("Renumber") or emptied; a grouped collection row
    // takes its collection (pictures and side-list entries) along; trailing
    // free records are trimmed. False when nothing was deleted.
    bool DeleteSelection(bool noConfirm, MediaFiles media = MediaFiles::FollowSetting);
    // The same for a given list of movies (the removed media of a scan).
    bool DeleteMovies(const QList<int>& movies, const QList<qint32>& collections, bool noConfirm,
                      MediaFiles media = MediaFiles::FollowSetting);

    // Copy (no pictures, source kept) or, for Cut, with pictures.
    void CopySelection(bool withPictures, bool sourceKept);
    // Copy with pictures, then (with "EnableDelete") the selection removed
    // without a question; media files always stay.
    void CutSelection();
    // The clipboard in front of the current movie (in clipboard order, the
    // first pasted selected); refused while results are shown.
    void PasteMovies();
    // The clipboard after the last movie of the collection and of the list.
    void OnAppend();
    // The current movie's cover as a picture on the system clipboard.
    void CopyCoverToClipboard();

    // Seen (force, or the opposite of the current movie's state) and
    // favourite (the opposite of the current movie's) for the selection.
    void ToggleSeen(bool force);
    void ToggleFavorite();
    // The collection picker for the selected movies; on OK with a
    // collection chosen they join it and the shown list is built again (in
    // the all-movies list the collection's row is selected).
    void AddToCollection();
    // The selected movies leave their collection and get their own row.
    void RemoveFromCollection();

    // How the collection picker runs (the dialog's result); tests answer
    // it instead of the user.
    using CollectionChooser = std::function<int(CCollectionsDialog& dialog)>;
    static void SetCollectionChooser(CollectionChooser chooser);

    // The selected movies in row order, a collection row standing for its
    // members (ascending); collections receives such collections' ids. A
    // row stands for its collection with "ShowCollections" on outside a
    // collection view while no results are shown, or (overResults) while
    // the shown results are the collections filter's rows.
    QList<int> SelectedMovies(bool overResults, QList<qint32>* collections = nullptr) const;
    // How many movies SelectedMovies(true) gives, counted in one pass over
    // the collection (the window title asks at every selection change).
    int SelectedMovieCount() const;

    // Hooks of the main window; currentMovie and selectRow are needed.
    std::function<int()> currentMovie;
    std::function<void(int row)> selectRow;
    std::function<void()> restartIdleTimer;
    std::function<void()> updateTitle;
    // The title tells, once, how many movies the clipboard took.
    std::function<void(int count)> announceClipboard;
    std::function<bool()> isEditFocused;
    // The current movie's display again (no forced reload).
    std::function<void()> showCurrentMovie;
    // The bookshelf: cover cache cleared and repainted; scroll range anew.
    std::function<void()> refreshShelfCovers;
    std::function<void()> updateShelfScroll;

private:
    void Register(int id, const std::function<void()>& handler);
    // Calls visit with the movie of every selected row and, when the row
    // stands for its collection (as SelectedMovies says), that collection's
    // id, else -1.
    void VisitSelectedRows(bool overResults, const std::function<void(int movie, qint32 collection)>& visit) const;
    int Current() const { return currentMovie ? currentMovie() : -1; }
    void Idle() const;
    bool AskDelete(const QList<int>& movies) const;
    // Pastes before the slot (-1: into free slots); the rows go in at the
    // row (-1: at the end of the all-movies list).
    void PasteAt(int insertBefore, int row);
    void AfterToggle();

    CollectionListView& m_list;
    CollectionListViewCommands& m_listCommands;
    CommandDispatch& m_dispatch;
};
