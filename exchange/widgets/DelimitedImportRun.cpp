/*
 * Turns delimited text into movies of the current collection, either appended or in place of what
 * is there. Parsing and, for a replacement, the user's consent and a safety copy come first, and
 * each can end the run through an early return before the store is touched. Only then does the
 * progress window open, the store get emptied if asked, and the parsed rows get added, with a
 * callback passing the running count back to that window.
 */
#include "exchange/widgets/DelimitedImportRun.h"

#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/ProgramOwnTexts.h"
#include "app/SafeFileJobs.h"
#include "collection/DatabaseWriter.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "platform/JobSteps.h"
#include "ui/CImportingProgressDialog.h"
#include "ui/FancyMessageBox.h"
#include "ui/ProgressWindow.h"

#include <QDir>

namespace {

// The context must be the CImportingProgressDialog handed to AddImportedMovies together with this
// function, since the cast from void* checks nothing.
void ShowCount(void* context, int imported)
{
    auto* progress = static_cast<CImportingProgressDialog*>(context);
    progress->ReplaceLastLine(FormatText(3222, QStringLiteral("%d"), imported));
}

// Empties the collection; new movies keep getting ids above the old ones,
// so none of them takes the pictures of a replaced movie. The list shows
// all movies again: the rows of a shown collection or search named movies
// that are gone.
void EmptyCollection()
{
    // Read before the clearing and put back after it: with 120 here, LastMovieId is 120 again
    // whatever ClearAllRecords does to it.
    const int lastId = LastMovieId;
    ClearAllRecords();
    LastMovieId = lastId;
    MovieViews& views = Views();
    views.CollectionRows.clear();
    views.SavedResultRows.clear();
    views.ShowCollectionRows = false;
    views.ShowResultRows = false;
    views.ResultsFiltered = false;
    views.OpenCollectionId = -1;
}

} // namespace

DelimitedImportOutcome RunDelimitedImport(QWidget* owner, const DelimitedImportRequest& request)
{
    DelimitedImportOutcome outcome;
    bool tooMany = false;
    const QVector<QStringList> rows = ParseImportRows(request.text, request.separator, request.header, &tooMany);
    if (tooMany) {
        outcome.declined = true;
        ShowFancyMessageBox(FormatText(ProgramText::ImportTooManyRows, QStringLiteral("%d"), MaxImportRows),
                            FancyIconError);
        return outcome;
    }
    // Any mode other than 1 appends. Appending skips the checks below, so a text without movies
    // still runs through and reports 0 imported.
    const bool replace = request.mode == 1;
    if (replace) {
        if (rows.isEmpty()) {
            outcome.declined = true;
            ShowFancyMessageBox(GetText(ProgramText::ImportNothingToReplace), FancyIconInformation);
            return outcome;
        }
        // An earlier import's copy is never replaced: this one takes the
        // next free number.
        const QString copy = FreeSafetyCopyPath(GetDatabaseFolder(), BeforeImportFileName);
        if (copy.isEmpty()) {
            outcome.copyFailed = true;
            ShowFancyMessageBox(FormatText(ProgramText::ImportCopyNotKept, QStringLiteral("%s"),
                                           QDir(GetDatabaseFolder()).filePath(BeforeImportFileName)),
                                FancyIconError);
            return outcome;
        }
        const QString question =
            FormatText(ProgramText::ImportReplaceQuestion, QStringLiteral("%d%s"), int(rows.size()), copy);
        if (ShowFancyMessageBox(question, FancyButtonsYesNo | FancyIconQuestion) != FancyResultYes) {
            outcome.declined = true;
            return outcome;
        }
        // Written after the user's yes, so a no leaves no new file behind, and before
        // EmptyCollection, so a failed save returns with the collection intact.
        if (WriteDatabase(copy, true, false) != DatabaseSaveStatus::Saved) {
            outcome.copyFailed = true;
            ShowFancyMessageBox(FormatText(ProgramText::ImportCopyNotKept, QStringLiteral("%s"), copy),
                                FancyIconError);
            return outcome;
        }
        PassJobStep("import: copy of the collection kept");
    }

    CImportingProgressDialog progress;
    progress.Open(owner, QString());
    progress.AddLine(GetText(3221));
    // An empty line for ShowCount to replace; without it the first count would overwrite the text
    // above.
    progress.AddLine(QString());
    if (replace) {
        EmptyCollection();
        outcome.replaced = true;
        // Set here because the emptying alone is a change, even if no movie gets added afterwards.
        DatabaseModified = 1;
    }
    // Adding marks the database modified when a movie was added.
    outcome.imported = int(AddImportedMovies(rows, request.columns, &ShowCount, &progress).size());
    PassJobStep("import: movies added");
    progress.DestroyWindow();
    ShowFancyMessageBox(FormatText(4006, QStringLiteral("%d"), outcome.imported), FancyIconInformation);
    return outcome;
}
