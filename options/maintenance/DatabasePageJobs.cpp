/*
 * Builds one DatabaseMaintenance for a Database page and ties the page's button ids to its
 * methods. Every callback shares ownership of that object, so it lives until the last callback is
 * released. The collection save is handed over before the first button is attached, so no job can
 * start ahead of it.
 */
#include "options/maintenance/DatabasePageJobs.h"

#include "options/CDatabaseOptionsPage.h"
#include "options/maintenance/DatabaseMaintenance.h"

#include <QCheckBox>
#include <memory>

void AttachMaintenanceJobs(CDatabaseOptionsPage* page, std::function<bool(QWidget*)> runSwapDialog,
                           std::function<bool()> saveCollection)
{
    using Page = CDatabaseOptionsPage;
    const auto jobs = std::make_shared<DatabaseMaintenance>(page);
    jobs->SetCollectionSave(std::move(saveCollection));
    // The callback holds jobs by value, because it runs long after this function has returned and
    // a reference would dangle. A shared pointer fits here because std::function needs a target it
    // can copy.
    const auto attach = [page, jobs](int id, std::function<void(DatabaseMaintenance&, Page*)> run) {
        page->SetJob(id, [jobs, run = std::move(run)](Page* on) { run(*jobs, on); });
    };
    const auto unused = [&attach](int id, UnusedPersonKind kind) {
        attach(id, [kind](DatabaseMaintenance& j, Page*) { j.RemoveUnused(kind); });
    };
    unused(Page::IdRemoveUnusedActors, UnusedPersonKind::Actors);
    unused(Page::IdRemoveUnusedDirectors, UnusedPersonKind::Directors);
    unused(Page::IdRemoveUnusedWriters, UnusedPersonKind::Writers);
    unused(Page::IdRemoveUnusedComposers, UnusedPersonKind::Composers);
    attach(Page::IdFixDuplicateActors, [](DatabaseMaintenance& j, Page*) { j.FixDuplicateActors(); });
    attach(Page::IdFixDuplicateDirectors, [](DatabaseMaintenance& j, Page*) { j.FixDuplicateDirectors(); });
    attach(Page::IdRemoveReserved, [](DatabaseMaintenance& j, Page*) { j.RemoveReservedEntries(); });
    attach(Page::IdRemoveMissingMedia, [](DatabaseMaintenance& j, Page*) { j.RemoveEntriesWithRemovedMedia(); });
    attach(Page::IdClearDatabase, [](DatabaseMaintenance& j, Page* on) {
        // Read when the job runs, not when it is attached, so the current tick counts; a box that
        // is not found counts as unticked.
        const auto* artwork = qobject_cast<QCheckBox*>(on->GetDlgItem(Page::IdAlsoClearArtwork));
        j.ClearDatabase(artwork && artwork->isChecked());
    });
    attach(Page::IdRemoveUnusedImages, [](DatabaseMaintenance& j, Page*) { j.RemoveUnusedArtwork(); });
    attach(Page::IdFixDuplicateThumbnails, [](DatabaseMaintenance& j, Page*) { j.ReindexMovies(); });
    attach(Page::IdRenumberBySort, [](DatabaseMaintenance& j, Page*) { j.RenumberBySortOrder(); });
    attach(Page::IdFindDuplicateMovies, [](DatabaseMaintenance& j, Page*) { j.FindDuplicateMovies(); });
    // An empty std::function throws when called, so without a dialog no job is attached to this
    // button.
    if (runSwapDialog)
        attach(Page::IdSwapMovies,
               [run = std::move(runSwapDialog)](DatabaseMaintenance& j, Page*) { j.SwapMovies(run); });
}
