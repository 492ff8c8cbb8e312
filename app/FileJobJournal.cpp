/*
 * Writes the steps of a running job into a journal file and settles journals found at a later
 * start. Each Note method stores a kind word and up to two paths, and settleStep acts on the same
 * words, so both ends must change together. UseFileJobJournals names the folder; a journal object
 * made before that has no file. The settler for database lists must be registered before the
 * settling begins, since a committed "databases" step looks it up at that moment.
 */
#include "app/FileJobJournal.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/SafeFileJobs.h"
#include "app/SettingsStore.h"
#include "platform/RenameNoReplace.h"
#include "platform/FileEntries.h"
#include "platform/RegularFileAccess.h"
#include "platform/SafeFileCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>

#include <atomic>


namespace {

const QByteArray kHeader = "kivo-file-job-journal 1";
const QString kJournalPrefix = QStringLiteral("file-job-");
const QString kJournalSuffix = QStringLiteral(".journal");
const QString kPartInfix = QStringLiteral(".kivo-part-");
// Journals settled at one start at most: each job leaves one at most.
constexpr int kMaxJournals = 1000;
// mkstemp's random part of a partial copy's name.
constexpr int kPartRandomLength = 6;

// Guards only the text in journalFolder(); it is released before files are touched.
QMutex folderMutex;
QString& journalFolder()
{
    static QString folder;
    return folder;
}

std::atomic<DatabaseListSettler> databaseListSettler{nullptr};

QString newJournalFile()
{
    QString folder;
    {
        QMutexLocker lock(&folderMutex);
        folder = journalFolder();
    }
    if (folder.isEmpty())
        return QString();
    // The random number of 64 bits in hex keeps jobs that run together apart, as in
    // "file-job-1f3a.journal".
    return folder + QLatin1Char('/') + kJournalPrefix
           + QString::number(QRandomGenerator::global()->generate64(), 16) + kJournalSuffix;
}

// Removes the partial copies beside file: regular files whose names start
// with the file's name and end in ".kivo-part-XXXXXX" ("kivo.dat" stands for
// "kivo.dat.kivo-part-a1B2c3", "before_restore" also for the partial copy
// of a numbered "before_restore_2.dat").
void removePartsOf(const QString& file)
{
    const QFileInfo info(file);
    const QDir folder(info.absolutePath());
    const QStringList names = folder.entryList({info.fileName() + QLatin1Char('*') + kPartInfix + QLatin1Char('*')},
                                               QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& name : names) {
        const QString path = folder.filePath(name);
        // The pattern allows a tail of any length, so the infix must sit exactly six characters
        // before its end. "kivo.dat.kivo-part-a1B2c3" has 25 characters: 25 - 6 - 11 = 8, the
        // length of "kivo.dat", so it matches.
        const qsizetype infix = name.size() - kPartRandomLength - kPartInfix.size();
        if (infix >= info.fileName().size() && QStringView(name).mid(infix, kPartInfix.size()) == kPartInfix
            && IsRegularFileEntry(path))
            RemoveFileEntry(path);
    }
}

void settleStep(const JournalStep& step, bool committed)
{
    const QString parent = QFileInfo(step.path).absolutePath();
    if (step.kind == "staging") {
        FileJobReport ignored;
        // A noted path whose last part lacks the staging prefix is left alone, whatever the
        // journal says.
        if (QFileInfo(step.path).fileName().startsWith(QLatin1String(".kivo-staging-")))
            DeleteInside(step.path, parent, ignored);
    } else if (step.kind == "aside") {
        if (!IsRealFolderEntry(step.path))
            return;
        // Without a safety name the folder keeps its contents even after a commit, because the
        // other branch removes nothing but an empty folder.
        if (committed && !step.other.isEmpty())
            RenameToSafetyName(step.path, step.other);
        else
            RemoveEmptyFolder(step.path); // only when empty
    } else if (step.kind == "renamed") {
        // The step was noted before the rename, so the run may have ended between the two. Then
        // the old name is still taken or the new one is missing, and nothing moves.
        if (!committed && EntryExists(step.path) && !EntryExists(step.other))
            RenameNoReplace(step.path, step.other);
    } else if (step.kind == "parts") {
        removePartsOf(step.path);
        RemoveCopyLeftovers(parent);
    } else if (step.kind == "databases") {
        // The pointer is loaded once, so the one tested is the one called.
        if (const DatabaseListSettler settler = databaseListSettler.load(); committed && settler)
            settler(step.path);
    }
}

} // namespace

FileJobJournal::FileJobJournal()
    : m_journal(newJournalFile(), kHeader)
{
}

bool FileJobJournal::NoteStaging(const QString& folder)
{
    return m_journal.Note({"staging", folder, QString(), QString()});
}

bool FileJobJournal::NoteAside(const QString& folder, const QString& safetyPath)
{
    return m_journal.Note({"aside", folder, safetyPath, QString()});
}

bool FileJobJournal::NoteRename(const QString& from, const QString& to)
{
    // The new name goes first because undoing starts from where the entry is now.
    return m_journal.Note({"renamed", to, from, QString()});
}

bool FileJobJournal::NotePartsOf(const QString& file)
{
    return m_journal.Note({"parts", file, QString(), QString()});
}

bool FileJobJournal::NoteDatabaseList(const QString& databasesFolder)
{
    return m_journal.Note({"databases", databasesFolder, QString(), QString()});
}

bool FileJobJournal::NoteCommit()
{
    return m_journal.NoteCommit();
}

void FileJobJournal::Remove()
{
    m_journal.Remove();
}

void SetDatabaseListSettler(DatabaseListSettler settler)
{
    databaseListSettler.store(settler);
}

bool SettleFileJobJournal(const QString& file)
{
    const JournalContents contents = ReadStepJournal(file, kHeader);
    if (!contents.readable)
        return false;
    if (contents.committed) {
        for (const JournalStep& step : contents.steps)
            settleStep(step, true);
    } else {
        // Later steps are undone first to free the names that earlier ones need. After "x" to
        // "old/x" and "new/x" to "x", the second must go back before "old/x" can return to "x".
        for (auto step = contents.steps.rbegin(); step != contents.steps.rend(); ++step)
            settleStep(*step, false);
    }
    // The journal is removed last: if the settling is cut short, the next start finds it and goes
    // through the steps again.
    for (const JournalStep& step : contents.steps)
        SyncFolder(QFileInfo(step.path).absolutePath());
    RemoveStepJournal(file);
    return true;
}

int UseFileJobJournals(const QString& folder)
{
    {
        QMutexLocker lock(&folderMutex);
        journalFolder() = folder;
    }
    if (folder.isEmpty())
        return 0;
    const QStringList names = QDir(folder).entryList({kJournalPrefix + QLatin1Char('*') + kJournalSuffix},
                                                     QDir::Files | QDir::NoSymLinks, QDir::Name);
    int settled = 0;
    for (const QString& name : names) {
        // Journals that could not be read do not count towards the limit.
        if (settled >= kMaxJournals)
            break;
        if (SettleFileJobJournal(folder + QLatin1Char('/') + name))
            ++settled;
    }
    return settled;
}

QStringList FoldersOfOwnFiles()
{
    QStringList folders{GetConfigFolder(), GetDataFolder(), GetDatabaseFolder(), GetCoversFolder(),
                        GetPostersFolder(), GetBackdropsFolder(), GetTVSeriesFolder()};
    if (!Settings().Backups.isEmpty())
        folders << Settings().Backups;
    // Several getters can give the same folder, for example the data and the database folder while
    // the first database is current.
    folders.removeDuplicates();
    return folders;
}

void RemoveKilledCopiesIn(const QStringList& folders, const QString& seriesFolder)
{
    QStringList all = folders;
    // Each series keeps its files in a folder of its own.
    constexpr qsizetype kMaxSeriesFolders = 100000;
    // Hidden series folders are swept too, but a linked one is not entered.
    const QStringList series =
        QDir(seriesFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden);
    for (qsizetype i = 0; i < series.size() && i < kMaxSeriesFolders; ++i)
        all << seriesFolder + QLatin1Char('/') + series[i];
    for (const QString& folder : all) {
        RemoveCopyLeftovers(folder);
        RemoveStaleReplacements(folder);
    }
}

void RemoveKilledCopiesBesideOwnFiles()
{
    RemoveKilledCopiesIn(FoldersOfOwnFiles(), GetTVSeriesFolder());
}
