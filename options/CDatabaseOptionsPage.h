#pragma once
// The "Database" page of the options sheet (dialog 12390): the databases'
// base location (chosen, or back to the default, moving the data there on a
// worker or adopting a database found there), merging another database file
// and saving the shown search or filter results as a new database, the list
// of databases (add, remove, reorder, rename with their folders), and the
// buttons of the maintenance jobs. Controls carry their numbers (GetDlgItem).
//
// Every change to the list goes at once into the store's list of names, the
// current number and their settings; folders are made, renamed and deleted
// through the safety kit, so a name that would point at another folder is
// refused and a failed step is reported and changes nothing. A move of the
// base location that fails keeps the old location.
#include "ui/COptionsPage.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class QListWidget;

class CDatabaseOptionsPage : public COptionsPage
{
    Q_OBJECT
public:
    enum ControlId : int
    {
        IdLocationGroup = 1162,
        IdLocation = 1210,
        IdChooseLocation = 1306,
        IdDefaultLocation = 1178,
        IdMergeGroup = 1163,
        IdMerge = 1003,
        IdAllowDuplicates = 1298,
        IdSaveSelection = 1004,
        IdMaintenanceGroup = 1111,
        IdRemoveUnusedActors = 1033,
        IdRemoveUnusedDirectors = 1034,
        IdRemoveUnusedComposers = 1044,
        IdRemoveUnusedWriters = 1046,
        IdFixDuplicateActors = 1045,
        IdFixDuplicateDirectors = 1047,
        IdSwapMovies = 1035,
        IdRemoveUnusedImages = 1037,
        IdFindDuplicateMovies = 1038,
        IdClearDatabase = 1036,
        IdAlsoClearArtwork = 1297,
        IdRemoveMissingMedia = 1040,
        IdRemoveReserved = 1042,
        IdRenumberBySort = 12340,
        IdFixDuplicateThumbnails = 12341,
        IdDatabasesGroup = 1112,
        IdList = 1366,
        IdAdd = 1176,
        IdRemove = 1177,
        IdUp = 1179,
        IdDown = 1180,
        IdNameLabel = 1368,
        IdName = 1367,
    };

    // Picks a folder starting at the given one; empty when cancelled.
    using FolderChooser = std::function<QString(QWidget* parent, const QString& start)>;
    // Picks a database file to merge; empty when cancelled.
    using FileChooser = std::function<QString(QWidget* parent)>;
    // A maintenance job behind one of the page's buttons.
    using Job = std::function<void(CDatabaseOptionsPage* page)>;

    explicit CDatabaseOptionsPage(QWidget* parent = nullptr);

    void StoreSettings() override;
    void TranslateControls() override;
    bool OnSetActive() override;

    void SetFolderChooser(FolderChooser chooser) { m_chooseFolder = std::move(chooser); }
    // The choosers of every page without one of its own, from now on (test
    // scripts); empty ones bring back the file dialogs.
    static void SetDefaultChoosers(FolderChooser folder, FileChooser file);
    void SetFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    // The job of a maintenance button (IdRemoveUnusedActors ...); a button
    // without one stays disabled.
    void SetJob(int controlId, Job job);

    // A database whose folder was made joins the end of the list, selected.
    void AppendDatabase(const QString& name);
    void OnAdd();
    void OnRemove();
    void OnUp();
    void OnDown();
    void OnNameEdited(const QString& text);
    void OnChooseLocation();
    void OnDefaultLocation();
    // Moves the data to newLocation or adopts the database found there.
    // Takes its folders by value: the move changes the page's own location.
    void ChangeDatabaseLocation(QString oldLocation, QString newLocation);
    void MergeAnotherDatabase();
    void SaveSelectionAsDatabase();

    QString BaseLocation() const { return m_location; }
    QStringList DatabaseNames() const { return m_names; }
    int CurrentIndex() const { return m_current; }
    // Why the last typed name was refused; empty when it was taken.
    QString NameRefusal() const { return m_refusal; }

protected:
    void OnInitPage() override;

private:
    QListWidget* List() const;
    QString DatabasesFolder() const;
    void FillList();
    void RefreshCaptions();
    void SelectRow(int row);
    void OnSelectionChanged();
    void UpdateButtons();
    // Makes the folder the base location, in memory and in kivo.cfg at once;
    // false when the file could not be written.
    bool AdoptBaseLocation(const QString& location);
    // The job buttons: enabled when the main window gave them a job; Clear
    // only while the collection holds movies, Renumber only while neither
    // results nor collections are shown.
    void UpdateJobButtons();
    void ApplyList();
    void MoveSelected(bool up);
    void ShowFailure(const QString& intro, const QString& details);

    FolderChooser m_chooseFolder;
    FileChooser m_chooseFile;
    QHash<int, Job> m_jobs;
    QString m_location;
    QStringList m_names;
    int m_current = 0;
    QString m_refusal;
    bool m_quiet = false;
};
