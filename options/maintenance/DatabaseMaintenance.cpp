#include "options/maintenance/DatabaseMaintenance.h"

#include "app/AppSettings.h"
#include "app/FileHelpers.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/ProgramOwnTexts.h"
#include "collection/ActorKeyTexts.h"
#include "collection/DatabaseWriter.h"
#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/NumberedFilesTrash.h"
#include "collection/RecoveryCopies.h"
#include "editor/CDeleteMoviesDialog.h"
#include "editor/CDuplicatesDialog.h"
#include "options/OptionsChanges.h"
#include "options/maintenance/DuplicatePersons.h"
#include "options/maintenance/RecordJobs.h"
#include "options/maintenance/Reindexing.h"
#include "options/maintenance/UnusedPictures.h"
#include "platform/JobSteps.h"
#include "platform/UiThread.h"
#include "scrapers/http/FetchUrlText.h"
#include "ui/FancyMessageBox.h"
#include "ui/MessagePump.h"
#include "ui/MovieWebAddresses.h"
#include "ui/WaitCursor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QWidget>

namespace {

constexpr unsigned kQuestion = FancyButtonsYesNo | FancyIconExclamation;

class RunningFlag
{
public:
    explicit RunningFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~RunningFlag() { m_flag = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

private:
    bool& m_flag;
};

// While a worker computes from copies of the store nothing else may change
// the store: the progress window becomes modal over the whole program (the
// options sheet included), its Abort button staying usable.
void MakeModal(CImportingProgressDialog& progress)
{
    QWidget* window = progress.Window();
    if (!window)
        return;
    window->hide();
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
}

// A numbered text, or the button's own caption where the number has no
// wording of its own.
QString TextOr(int number, const char16_t* caption)
{
    const QString text = GetText(number);
    return text.isEmpty() ? QString::fromUtf16(caption) : text;
}

bool AskedYes(const QString& question)
{
    return ShowFancyMessageBox(question, kQuestion) == FancyResultYes;
}

// The message, followed by the files that could not be changed.
QString WithFailures(const QString& message, const QStringList& failures)
{
    if (failures.isEmpty())
        return message;
    constexpr int kShown = 10;
    QString text = message.isEmpty() ? QString() : message + QStringLiteral("||");
    text += GetText(ProgramText::FilesNotChanged);
    for (int i = 0; i < failures.size() && i < kShown; ++i)
        text += QLatin1Char('|') + failures[i];
    if (failures.size() > kShown)
        text += QStringLiteral("|...");
    return text;
}

void Inform(const QString& message, const QStringList& failures = {})
{
    ShowFancyMessageBox(WithFailures(message, failures), failures.isEmpty() ? FancyIconInformation
                                                                            : FancyIconExclamation);
}

// The IMDb person page of a key, from the site setting; none for a key
// without an IMDb person id (a TheMovieDb or a made-up key).
QString ImdbPersonPage(const AppSettings& sites, const QString& key)
{
    if (IsTmdbActorKey(key))
        return QString();
    return PersonPageUrl(sites, key).toString(QUrl::FullyEncoded);
}

QString CurrentDatabaseFolder()
{
    return QFileInfo(CurrentDatabaseFile()).absolutePath();
}

void TellCopyNotWritten(const QString& copy)
{
    ShowFancyMessageBox(FormatText(ProgramText::DatabaseCopyNotWritten, QStringLiteral("%s"), copy), FancyIconError);
}

// Writes the collection as it is now to the free safety name (see
// FreeSafetyCopyPath) beside the current database, which an earlier copy
// never loses. False, with the user told, when it could not be written.
bool KeepCollectionCopy(const QString& copyName)
{
    const QString copy = FreeSafetyCopyPath(CurrentDatabaseFolder(), copyName);
    if (copy.isEmpty() || WriteDatabase(copy, true, false) != DatabaseSaveStatus::Saved) {
        TellCopyNotWritten(copy.isEmpty() ? CurrentDatabaseFolder() + QLatin1Char('/') + copyName : copy);
        return false;
    }
    PassJobStep("safety copy written");
    return true;
}

const QString kMaintenanceCopy = QStringLiteral("before_maintenance.dat");

void OpenJobWindow(CImportingProgressDialog& window, QWidget* parent, bool busy, const QString& firstLine)
{
    window.SetBusy(busy);
    window.SetImage(QStringLiteral("IDP_TOOLBOX"), 70);
    if (firstLine.isEmpty())
        window.Open(parent);
    else
        window.Open(parent, firstLine);
}

} // namespace

DatabaseMaintenance::DatabaseMaintenance(QWidget* page) : m_page(page)
{
    m_progress.KeepAbortButton();
    m_periodicSave = [] { SaveDatabase(CurrentDatabaseFile(), false, false); };
    m_save = [] { return SaveDatabase(CurrentDatabaseFile(), false, false) == 1; };
}

void DatabaseMaintenance::SetCollectionSave(std::function<bool()> save)
{
    if (save)
        m_save = std::move(save);
}

bool DatabaseMaintenance::SaveChangedCollection()
{
    if (!m_save())
        return false;
    PassJobStep("database saved");
    return true;
}

void DatabaseMaintenance::CloseAndKeepLines(CImportingProgressDialog& window)
{
    m_lastLines = window.Lines();
    window.DestroyWindow();
}

void DatabaseMaintenance::FixDuplicateActors()
{
    RunDuplicateJob(true);
}

void DatabaseMaintenance::FixDuplicateDirectors()
{
    RunDuplicateJob(false);
}

void DatabaseMaintenance::RunDuplicateJob(bool actors)
{
    if (m_running)
        return;
    RunningFlag running(m_running);
    const WaitCursor wait;
    const QString opening = actors ? TextOr(5524, u"Fix duplicate Actors and IMDb Ids")
                                   : TextOr(5575, u"Fix duplicate Directors");
    OpenJobWindow(m_progress, m_page, false, opening.toUpper());

    // The worker's own copies; the store is written only here, on this thread.
    MovieStore& s = Store();
    PersonListMerge merge(actors ? s.actorNames : s.directorNames, actors ? s.actorKeys : TextArray());
    const TextArray originalColumn = actors ? s.cast : s.directors;
    // The collection as it was is kept before the first change reaches it.
    bool copyKept = false;
    bool copyFailed = false;
    auto apply = [&s, &originalColumn, actors, &copyKept, &copyFailed](const PersonListMerge& state) {
        if (copyFailed)
            return false;
        if (!copyKept && !(copyKept = KeepCollectionCopy(kMaintenanceCopy))) {
            copyFailed = true;
            return false;
        }
        if (actors)
            ApplyPersonMerge(state, s.actorNames, &s.actorKeys, s.cast, originalColumn, true);
        else
            ApplyPersonMerge(state, s.directorNames, nullptr, s.directors, originalColumn, false);
        DatabaseModified = 1;
        return true;
    };

    QElapsedTimer clock;
    clock.start();
    AppSettings sites; // the worker reads its own copy of the site setting
    sites.ImdbSite = Settings().ImdbSite;
    CImportingProgressDialog& progress = m_progress;
    DuplicateJobHooks hooks;
    hooks.addLine = [&progress](const QString& line) { progress.AddLine(line); };
    hooks.replaceLastLine = [&progress](const QString& line) { progress.ReplaceLastLine(line); };
    hooks.setProgress = [&progress](int percent) { progress.SetProgress(percent); };
    hooks.aborted = [&progress] { return progress.IsAborted(); };
    hooks.elapsed = [&clock] { return clock.elapsed(); };
    hooks.personPageUrl = [&sites](const QString& key) { return ImdbPersonPage(sites, key); };
    hooks.fetchPage = [&progress](const QString& url) -> std::optional<QString> {
        FetchTextOptions options;
        options.stop = progress.AbortFlag();
        FetchedText page = FetchUrlText(url, options);
        if (!page.ok)
            return std::nullopt;
        return std::move(page.text);
    };
    const std::function<void()> save = m_periodicSave;
    hooks.checkpoint = [&apply, save](const PersonListMerge& state) {
        RunOnUiThread([&] {
            if (apply(state) && save)
                save();
        });
    };

    DuplicateJobResult result;
    MakeModal(m_progress);
    RunWorkerWhilePumping([&] {
        result = actors ? ::FixDuplicateActors(merge, hooks) : ::FixDuplicateDirectors(merge, hooks);
    });
    if (result.merged > 0 || result.fixedIds > 0)
        apply(merge);
    CloseAndKeepLines(m_progress);
    if (copyFailed)
        return;
    if (actors)
        Inform(FormatText(5548, QStringLiteral("%d%d%s"), result.merged, result.fixedIds, result.elapsed));
    else
        Inform(FormatText(5577, QStringLiteral("%d%s"), result.merged, result.elapsed));
}

void DatabaseMaintenance::RemoveUnused(UnusedPersonKind kind)
{
    if (m_running)
        return;
    RunningFlag running(m_running);
    const UnusedPersonTexts texts = TextsOfKind(kind);
    UnusedPersonsResult result;
    FileJobReport photos;
    {
        const WaitCursor wait;
        CImportingProgressDialog window;
        OpenJobWindow(window, m_page, false, GetText(texts.opening));
        UnusedPersonsHooks hooks;
        const QString actorsFolder = GetActorsFolder();
        // A photo goes only once the file no longer names its actor.
        bool saved = false;
        hooks.deletePhoto = [&actorsFolder, &photos, &saved](const QString& path) {
            if (!saved || !TrashInside(path, actorsFolder, photos))
                return false;
            PassJobStep("photo to the trash");
            return true;
        };
        hooks.beforeChange = [] { return KeepCollectionCopy(kMaintenanceCopy); };
        hooks.afterChange = [this, &saved] { saved = SaveChangedCollection(); };
        hooks.addLine = [&window](const QString& line) { window.AddLine(line); };
        hooks.setProgress = [&window](int percent) { window.SetProgress(percent); };
        result = RemoveUnusedPersons(kind, hooks);
        if (!result.removed.isEmpty()) {
            window.SetProgress(100);
            window.AddLineById(5607);
            PumpMessagesFor(m_finishPause);
        }
        CloseAndKeepLines(window);
    }
    if (result.stopped)
        return;
    if (result.removed.isEmpty())
        Inform(GetText(texts.none));
    else
        Inform(FormatText(texts.removed, QStringLiteral("%d"), int(result.removed.size())), photos.Failures());
}

void DatabaseMaintenance::RemoveReservedEntries()
{
    if (m_running || !AskedYes(GetText(4063)))
        return;
    RunningFlag running(m_running);
    const QList<int> reserved = FindReservedRecords();
    // The collection as it was is kept before the first record goes.
    if (!reserved.isEmpty() && !KeepCollectionCopy(kMaintenanceCopy))
        return;
    int removed = 0;
    FileJobReport report;
    {
        const WaitCursor wait;
        CImportingProgressDialog window;
        OpenJobWindow(window, m_page, false, GetText(4062));
        const LoadingDatabaseHold frozen; // the views paint nothing meanwhile
        const QList<qint32> numbers = MovieNumbersOf(reserved);
        removed = RemoveReservedRecords([&window](int percent) { window.SetProgress(percent); });
        DatabaseModified = 1;
        // Their pictures go only once the saved collection no longer names
        // the entries; when it cannot be saved they stay.
        if (removed > 0 && SaveChangedCollection())
            TrashFilesOfUnheldNumbers(numbers, report);
        CloseAndKeepLines(window);
    }
    Inform(FormatText(4064, QStringLiteral("%d"), removed), report.Failures());
    ViewsChanged = true;
}

void DatabaseMaintenance::RemoveEntriesWithRemovedMedia()
{
    if (m_running)
        return;
    RunningFlag running(m_running);
    const QList<int> gone = FindRecordsWithRemovedMedia();
    if (gone.isEmpty()) {
        Inform(GetText(5647));
        return;
    }
    QList<int> checked;
    {
        CDeleteMoviesDialog dialog(m_page);
        dialog.AddEntries(gone);
        if (dialog.exec() != QDialog::Accepted)
            return;
        dialog.GetCheckedEntries(checked);
    }
    int removed = 0;
    FileJobReport report;
    {
        const LoadingDatabaseHold frozen;
        const QList<qint32> numbers = MovieNumbersOf(checked);
        removed = RemoveRecords(checked, Settings().Renumber != 0);
        // The pictures go only once the saved collection no longer names
        // them; when it cannot be saved they stay.
        if (removed > 0 && SaveChangedCollection())
            TrashFilesOfUnheldNumbers(numbers, report);
    }
    if (removed == 0) {
        Inform(GetText(4058));
        return;
    }
    Inform(FormatText(4059, QStringLiteral("%d"), removed), report.Failures());
    ViewsChanged = true;
}

void DatabaseMaintenance::ClearDatabase(bool alsoRemoveArtwork)
{
    // An empty collection has nothing to clear, and its copy would only
    // stand beside the copies that hold the movies.
    if (m_running || Store().SlotCount() == 0)
        return;
    const QString databaseFolder = CurrentDatabaseFolder();
    const QString copy = FreeSafetyCopyPath(databaseFolder, QStringLiteral("before_clear.dat"));
    if (copy.isEmpty()) {
        TellCopyNotWritten(databaseFolder + QStringLiteral("/before_clear.dat"));
        return;
    }
    if (!AskedYes(FormatText(ProgramText::ClearDatabaseQuestion, QStringLiteral("%s"), QDir::toNativeSeparators(copy))))
        return;
    RunningFlag running(m_running);
    const WaitCursor wait;
    // The collection as it was stays readable in the copy, whatever follows.
    if (WriteDatabase(copy, true, false) != DatabaseSaveStatus::Saved) {
        TellCopyNotWritten(copy);
        return;
    }
    PassJobStep("safety copy written");
    QStringList folders{GetTVSeriesFolder()};
    if (alsoRemoveArtwork)
        folders << GetCoversFolder() << GetPostersFolder() << GetBackdropsFolder() << GetActorsFolder();
    FileJobReport report;
    {
        const LoadingDatabaseHold frozen;
        ClearCollection();
        // The empty collection is on disk before any of its files goes;
        // when it cannot be saved the files stay.
        if (!SaveChangedCollection())
            folders.clear();
        for (const QString& folder : folders) {
            if (TrashInside(folder, databaseFolder, report))
                PassJobStep("folder to the trash");
            CreateFolderTree(folder);
        }
    }
    if (!report.Ok())
        Inform(QString(), report.Failures());
}

void DatabaseMaintenance::RemoveUnusedArtwork()
{
    if (m_running || !AskedYes(GetText(ProgramText::RemoveUnusedPicturesQuestion)))
        return;
    RunningFlag running(m_running);
    UnusedPicturesResult result;
    {
        const WaitCursor wait;
        result = RemoveUnusedPictures();
    }
    Inform(FormatText(4028, QStringLiteral("%d"), result.deleted), result.report.Failures());
}

void DatabaseMaintenance::RunNumberingJob(int question, bool busy, int workingLine, int doneText,
                                          const std::function<FileJobReport()>& job)
{
    if (m_running || !AskedYes(GetText(question)))
        return;
    RunningFlag running(m_running);
    FileJobReport report;
    {
        const WaitCursor wait;
        OpenJobWindow(m_progress, m_page, busy, QString());
        m_progress.AddLine(QString());
        m_progress.AddLine(QString());
        m_progress.AddLineById(workingLine);
        {
            const LoadingDatabaseHold frozen;
            report = job();
            // The pictures were renamed or went: the records that name them
            // are saved at once.
            SaveChangedCollection();
        }
        PendingOptionsChanges().BookshelfCoversChanged = true;
        CloseAndKeepLines(m_progress);
    }
    Inform(GetText(doneText), report.Failures());
    EndOptionsSheet(m_page, OptionsEndOk);
}

void DatabaseMaintenance::ReindexMovies()
{
    RunNumberingJob(5683, false, 5684, 5685,
                    [this] {
                        return ReindexMovieNumbers([this](int percent) { m_progress.SetProgress(percent); },
                                                   [this] { return SaveChangedCollection(); });
                    });
}

void DatabaseMaintenance::RenumberBySortOrder()
{
    RunNumberingJob(5598, true, 5599, 5600,
                    [] { return RenumberBySort(Settings().SortColumn, Settings().SortDirection); });
}

void DatabaseMaintenance::SwapMovies(const std::function<bool(QWidget*)>& runSwapDialog)
{
    if (m_running || !runSwapDialog)
        return;
    RunningFlag running(m_running);
    if (runSwapDialog(m_page)) {
        DatabaseModified = 1;
        ViewsChanged = true;
    }
}

void DatabaseMaintenance::FindDuplicateMovies()
{
    if (m_running)
        return;
    RunningFlag running(m_running);
    CDuplicatesDialog dialog(m_page);
    dialog.exec();
    if (dialog.RemovedCount() > 0)
        ViewsChanged = true;
}
