#pragma once
// The maintenance jobs that the Database page starts on the current
// database, each with its question, its progress window and its result
// message: the person jobs (duplicate actors with the IMDb person-page
// check, duplicate directors, unused actors, directors, writers and
// composers) and the record jobs (reserved entries, entries whose media file
// has gone, clearing the database, unused pictures, fresh movie numbers,
// renumbering by the sort, swapping two movies, finding duplicate movies).
//
// Threads: the duplicate jobs compute on a worker on copies of the person
// lists while the user-interface thread waits behind the progress window,
// which is modal over the whole program meanwhile (so nothing else changes
// the store under the copies);
// their result is written into the store on the user-interface thread (also
// at the periodic save of the actors job). Every other job runs on the
// user-interface thread; those that change records hold LoadingDatabase
// meanwhile, so the views paint nothing from the store. One job runs at a time: a button pressed while a
// job runs does nothing.
//
// Files: Clear, the person jobs and the removal of the reserved entries
// keep the collection as it was in a numbered safety copy beside the
// database ("before_clear.dat", "before_maintenance.dat", then "_2", "_3"
// ..., an older copy never replaced) before they change it; a job that renames or removes files
// saves the changed collection at once, before any file it no longer names
// goes, and what it removes goes to the trash. Clearing an empty collection
// does nothing.
#include "app/SafeFileJobs.h"
#include "options/maintenance/UnusedPersons.h"
#include "ui/CImportingProgressDialog.h"
#include "ui/ProgressWindow.h"

#include <QString>
#include <functional>

class QWidget;

class DatabaseMaintenance
{
public:
    // page: the Database page, parent of the windows and the widget whose
    // options sheet the re-indexing jobs end.
    explicit DatabaseMaintenance(QWidget* page);

    void FixDuplicateActors();
    void FixDuplicateDirectors();
    void RemoveUnused(UnusedPersonKind kind);

    void RemoveReservedEntries();
    void RemoveEntriesWithRemovedMedia();
    void ClearDatabase(bool alsoRemoveArtwork);
    void RemoveUnusedArtwork();
    void ReindexMovies();
    void RenumberBySortOrder();
    // runSwapDialog as the main window hands it to the pages; true when
    // records were swapped.
    void SwapMovies(const std::function<bool(QWidget*)>& runSwapDialog);
    void FindDuplicateMovies();

    bool IsRunning() const { return m_running; }

    // The shared progress window of the duplicate jobs, for the tests.
    CImportingProgressDialog& Progress() { return m_progress; }
    // The lines of the last window a job closed, for the tests.
    const QStringList& LastLines() const { return m_lastLines; }
    // How long the "Remove unused" jobs show "Finished." (2 s).
    void SetFinishPause(unsigned milliseconds) { m_finishPause = milliseconds; }
    // Saves the database at the periodic save of the duplicate-actors job
    // (by default the current database's file).
    void SetPeriodicSave(std::function<void()> save) { m_periodicSave = std::move(save); }
    // How a job saves the collection it has just changed, before the files
    // it no longer names go: the main window's save (which asks before it
    // replaces a main file that could not be read at load); true when saved.
    // By default the current database's file is written.
    void SetCollectionSave(std::function<bool()> save);

private:
    void RunDuplicateJob(bool actors);
    // The re-indexing and the renumbering: the question, the progress window
    // with its working line, the job with the views frozen, the result with
    // any file that could not be renamed; then the sheet ends.
    void RunNumberingJob(int question, bool busy, int workingLine, int doneText,
                         const std::function<FileJobReport()>& job);
    void CloseAndKeepLines(CImportingProgressDialog& window);
    // Saves the changed collection at once (see SetCollectionSave), so that
    // a kill never leaves the file naming what is gone.
    bool SaveChangedCollection();

    QWidget* m_page;
    CImportingProgressDialog m_progress;
    QStringList m_lastLines;
    unsigned m_finishPause = 2000;
    std::function<void()> m_periodicSave;
    std::function<bool()> m_save;
    bool m_running = false;
};
