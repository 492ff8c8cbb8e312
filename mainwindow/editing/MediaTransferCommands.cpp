/*
 * Copies or moves the selected movies' media to a folder the user picks, and keeps the stored
 * locations in line with where the files end up. The work runs on a worker thread while this
 * thread pumps messages for the progress window and for questions about names already taken. A
 * journal beside the database outlasts a killed run: the next run first completes it, and the
 * journal is removed only once the changed records are saved. Folder choice and conflict question
 * are replaceable functions shared by all instances.
 */
#include "mainwindow/editing/MediaTransferCommands.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/ProgramOwnTexts.h"
#include "collection/MovieStore.h"
#include "collection/RecoveryCopies.h"
#include "media/MovedMediaRecords.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "platform/JobSteps.h"
#include "platform/UiThread.h"
#include "ui/CImportingProgressDialog.h"
#include "ui/ProgressWindow.h"
#include "ui/FancyMessageBox.h"
#include "ui/MessagePump.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QWidget>

#include <algorithm>

namespace {

// At most this many failed files are named in the closing message.
constexpr int kErrorLinesShown = 10;

QString PickFolder(QWidget* parent, const QString& title, const QString& start)
{
    return QFileDialog::getExistingDirectory(parent, title, start);
}

// For a folder, Yes means skip and every other answer aborts; replacing is not offered. For a
// file, Yes replaces, No skips, and closing the box aborts the run.
TransferConflictAnswer AskAboutTheName(const QString& targetPath, bool folder, bool media)
{
    const QString quoted = QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(targetPath));
    if (folder) {
        const int answer =
            ShowFancyMessageBox(FormatText(ProgramText::MediaFolderAtTarget, QStringLiteral("%s"), quoted),
                                FancyButtonsYesNo | FancyIconQuestion);
        return answer == FancyResultYes ? TransferConflictAnswer::Skip : TransferConflictAnswer::Abort;
    }
    const int question = media ? ProgramText::MediaNameAtTarget : ProgramText::SideFileAtTarget;
    const int answer = ShowFancyMessageBox(FormatText(question, QStringLiteral("%s"), quoted),
                                           FancyButtonsYesNo | FancyIconQuestion | FancyCloseBox);
    if (answer == FancyResultYes)
        return TransferConflictAnswer::Replace;
    return answer == FancyResultNo ? TransferConflictAnswer::Skip : TransferConflictAnswer::Abort;
}

// Starts with the real folder dialog, so unlike an optional hook it can be called without a test.
MediaTransferCommands::FolderChooser& Chooser()
{
    static MediaTransferCommands::FolderChooser chooser = &PickFolder;
    return chooser;
}

MediaTransferCommands::ConflictQuestion& Question()
{
    static MediaTransferCommands::ConflictQuestion question = &AskAboutTheName;
    return question;
}

} // namespace

MediaTransferCommands::MediaTransferCommands(QWidget& window, CommandDispatch& dispatch, QObject* parent)
    : QObject(parent), m_window(window), m_dispatch(dispatch)
{
    m_dispatch.Register(CopyCommand, [this](int) { Run(MediaTransferMode::Copy); });
    m_dispatch.Register(MoveCommand, [this](int) { Run(MediaTransferMode::Move); });
}

MediaTransferCommands::~MediaTransferCommands() = default;

void MediaTransferCommands::SetFolderChooser(FolderChooser chooser)
{
    // An empty function brings the standard dialog back, which keeps Chooser callable.
    Chooser() = chooser ? std::move(chooser) : FolderChooser(&PickFolder);
}

void MediaTransferCommands::SetConflictQuestion(ConflictQuestion question)
{
    Question() = question ? std::move(question) : ConflictQuestion(&AskAboutTheName);
}

namespace {

// Worked out anew at each call, because it depends on the database that is open at that moment.
QString CurrentJournal()
{
    return MediaTransferJournalPath(QFileInfo(CurrentDatabaseFile()).absolutePath());
}

} // namespace

// Completes what the journal tells of an interrupted run and stores the resulting locations.
// Without a journal there is nothing to do.
void MediaTransferCommands::FinishKilledRun()
{
    const QString journal = CurrentJournal();
    if (QFileInfo::exists(journal))
        KeepMoves(FinishMediaTransferJournal(journal), journal);
}

// The order matters: the journal goes only after the database is saved. If saving fails, or no
// save hook is set, it stays, and FinishKilledRun can apply the same moves later. When no record
// changed, there is nothing to save and the journal is removed directly.
bool MediaTransferCommands::KeepMoves(const QVector<MediaTransferMove>& moves, const QString& journal)
{
    if (ApplyMovedLocations(moves) > 0) {
        if (!saveDatabase || !saveDatabase())
            return false;
        PassJobStep("media transfer: records saved");
    }
    return RemoveMediaTransferJournal(journal);
}

void MediaTransferCommands::Run(MediaTransferMode mode)
{
    const bool move = mode == MediaTransferMode::Move;
    // What a killed run began is finished before another begins; while its
    // journal must stay (its records were not saved) no other run begins.
    FinishKilledRun();
    if (QFileInfo::exists(CurrentJournal())) {
        if (restartIdleTimer)
            restartIdleTimer();
        return;
    }
    const QString folder = Chooser()(&m_window, GetText(move ? 8051 : 8050), Settings().BrowseHD);
    if (folder.isEmpty()) {
        if (restartIdleTimer)
            restartIdleTimer();
        return;
    }
    MediaTransferJob job;
    job.mode = mode;
    const QString journal = CurrentJournal();
    KeepMediaTransferJournal(job, journal);
    // The folder the user picked, also when reached through a link (only
    // links among the media are never followed).
    const QFileInfo picked(folder);
    // canonicalFilePath is empty for a path that does not exist, hence the absolute path in that
    // case.
    job.targetFolder = picked.exists() ? picked.canonicalFilePath() : picked.absoluteFilePath();
    const MovieStore& store = Store();
    // Only movies with a stored location take part; without the hook the list is empty.
    for (const int movie : selectedMovies ? selectedMovies() : QList<int>()) {
        if (movie >= 0 && movie < store.SlotCount() && !store.location[movie].isEmpty())
            job.movies.append({movie, store.location[movie]});
    }
    // Gathered from the whole collection, not just the selection, and copied into the job so that
    // the worker has its own list.
    for (int movie = 0; movie < store.SlotCount(); ++movie) {
        if (!store.location[movie].isEmpty())
            job.collectionMedia << store.location[movie];
    }

    // The window takes no input while the worker runs (its records stay as
    // they were read); the progress window's Abort stops the run. The window
    // is disabled first: disabling it later would disable the progress
    // window it owns, and with it Abort.
    m_window.setEnabled(false);
    // Declared before the progress window and therefore destroyed after it, on every way out of
    // the function.
    struct Reenable
    {
        QWidget& window;
        ~Reenable() { window.setEnabled(true); } // also when the worker throws
    } reenable{m_window};
    CImportingProgressDialog progress(&m_window);
    progress.SetImage(QStringLiteral("IDP_HOURGLASS"), 85);
    progress.KeepAbortButton();
    progress.SetBusy(false);
    progress.Open(&m_window, GetText(move ? 8051 : 8050));
    progress.AddLine(QString());
    job.stop = progress.AbortFlag();
    // The line changes only when another file begins, while the percentage is updated at each
    // call. The last name lives inside the lambda, which is why it is mutable.
    job.progress = [&progress, last = QString()](const QString& source, int percent) mutable {
        if (!source.isEmpty() && source != last) {
            last = source;
            progress.ReplaceLastLine(QFileInfo(source).fileName());
        }
        progress.SetProgress(percent);
    };
    // The worker asks, but a message box belongs to the user-interface thread. The call waits for
    // the answer, so capturing the arguments by reference holds.
    job.askConflict = [](const QString& path, bool isFolder, bool isMedia) {
        return RunOnUiThreadWithResult([&] { return Question()(path, isFolder, isMedia); });
    };
    MediaTransferResult result;
    RunWorkerWhilePumping([&] { result = TransferMediaFiles(job); });
    // Enabled before the progress window closes, so that activation can return to this window; the
    // guard's later call merely repeats it.
    m_window.setEnabled(true);
    progress.DestroyWindow();

    // A run that never began has no journal.
    if (QFileInfo::exists(journal))
        KeepMoves(MovesOfRun(job, result), journal);
    if (result.itemsFound == 0) {
        ShowFancyMessageBoxById(4306, FancyButtonsOk | FancyIconError);
    } else if (!result.errors.isEmpty()) {
        // With 13 errors, 10 are listed and "..." follows; with exactly 10 there is no such line.
        QStringList lines = result.errors.mid(0, kErrorLinesShown);
        if (result.errors.size() > kErrorLinesShown)
            lines << QStringLiteral("...");
        ShowFancyMessageBox(FormatText(4307, QStringLiteral("%s"), lines.join(u'|')), FancyIconError);
    }
    // A copy leaves the stored locations alone, so only a move needs the display renewed.
    if (move && showCurrentMovie)
        showCurrentMovie();
    if (restartIdleTimer)
        restartIdleTimer();
}
