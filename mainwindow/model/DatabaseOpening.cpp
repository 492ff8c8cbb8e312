/*
 * Reads a collection into the store from the main file or, when that is skipped or fails, from the
 * last good copy, and gathers in one outcome what was loaded and what the user must hear. Old
 * folder names are changed before either read. If neither file loads, the main file stays where it
 * is and a dated copy is put beside it.
 */
#include "mainwindow/model/DatabaseOpening.h"

#include "app/ProcessGlobals.h"
#include "collection/MovieStore.h"
#include "platform/SafeFileCopy.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A copy of a file that cannot be read, named by the time so that it is
// never replaced: "kivo-unreadable-20261217-203000.dat".
QString KeepDatedCopy(const QString& file)
{
    const QFileInfo info(file);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString copy = info.absolutePath() + QStringLiteral("/kivo-unreadable-") + stamp + QStringLiteral(".dat");
    // The stamp counts whole seconds, so a second copy within the same second gets "-2" before
    // ".dat", the next "-3".
    for (int n = 2; QFileInfo::exists(copy); ++n)
        copy = info.absolutePath() + QStringLiteral("/kivo-unreadable-") + stamp + u'-' + QString::number(n)
               + QStringLiteral(".dat");
    FileCopyOptions options;
    options.atTarget = FileCopyOptions::AtTarget::Keep;
    // An empty result tells the caller that no copy was made.
    return CopyRegularFile(file, copy, options).Ok() ? copy : QString();
}

} // namespace

int RenameBlankDatabaseFolders(const QString& databasesFolder)
{
    int renamed = 0;
    const QDir folder(databasesFolder);
    // The list is complete before the loop starts, so renaming does not disturb it.
    for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        if (!name.contains(u' '))
            continue;
        QString target = name;
        // All blanks change at once: "My Old Films" becomes "My_Old_Films".
        target.replace(u' ', u'_');
        if (folder.exists(target))
            continue;
        if (QDir().rename(folder.filePath(name), folder.filePath(target)))
            ++renamed;
    }
    return renamed;
}

DatabaseOpenOutcome OpenDatabaseFiles(const DatabaseOpenRequest& request)
{
    DatabaseOpenOutcome outcome;
    // A lastRanVersion of 0, the default, also counts as older than 357.
    if (ProgramVersion > 356 && request.lastRanVersion < 357 && !request.databasesFolder.isEmpty())
        RenameBlankDatabaseFolders(request.databasesFolder);

    const QString mainFile = request.folder + QStringLiteral("/kivo.dat");
    const QString goodCopy = request.folder + QStringLiteral("/lastknowngood.dat");
    outcome.mainSkipped = request.skipMainFile;
    if (!request.skipMainFile) {
        DatabaseLoadRequest load;
        load.path = mainFile;
        load.readInstead = request.readInstead;
        load.keepGoodCopy = true;
        load.goodCopyLater = true;
        load.askRatingQuestion = request.askRatingQuestion;
        const DatabaseLoadResult result = LoadDatabaseFile(load);
        outcome.mainStatus = result.status;
        if (result.status == DatabaseLoadStatus::Loaded) {
            outcome.loaded = true;
            return outcome;
        }
        // The message is kept even when the good copy loads afterwards, so the user still learns
        // that the main file failed.
        outcome.message = DatabaseLoadMessage(result.status);
        // The newer version's file stays the collection: its older good copy
        // would only hide it.
        if (result.status == DatabaseLoadStatus::TooNew)
            return outcome;
    }

    DatabaseLoadRequest fallback;
    fallback.path = goodCopy;
    fallback.askRatingQuestion = request.askRatingQuestion;
    const DatabaseLoadResult good = LoadDatabaseFile(fallback);
    if (good.status == DatabaseLoadStatus::Loaded) {
        outcome.loaded = true;
        outcome.fromLastKnownGood = true;
        DatabaseModified = 1;
        return outcome;
    }
    // Only a main file that was really tried can be called unusable: when it was skipped, or a
    // backup was read in its place, its state is unknown.
    if (!request.skipMainFile && request.readInstead.isEmpty() && QFileInfo::exists(mainFile)
        && outcome.mainStatus != DatabaseLoadStatus::Loaded) {
        outcome.mainFileUnusable = true;
        outcome.keptCopy = KeepDatedCopy(mainFile);
    }
    return outcome;
}
