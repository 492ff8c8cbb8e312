/*
 * Keeps a list of databases and their folders on disk in step, and moves the whole set to another
 * base location. Names are turned into folder names first, and both the refusal rules and the
 * search for a free name compare those, because two different names can lead to one folder. The
 * list functions change only the caller's list and current index, while the folder functions touch
 * only the disk, so a caller has to pair them. The base move runs in a fixed order of save, staged
 * copy, swap, adoption and deletion, and failures are gathered in the caller's report.
 */
#include "options/DatabaseFolderJobs.h"

#include "app/FileHelpers.h"
#include "app/Folders.h"
#include "platform/FileEntries.h"
#include "platform/JobSteps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace {

// Bounds the numbered-name searches, which then give up with an empty string, and also the length
// to which folders found on disk can grow a list.
constexpr int kMaxNumberedNames = 10000;

bool entryExists(const QString& path)
{
    return EntryExists(path);
}

// The folder names of every entry after the first but `except`.
QStringList otherFolderNames(const QStringList& names, int except)
{
    // Entry 0 is left out because it has no folder of its own. An `except` of -1 matches no index
    // and so keeps every further entry.
    QStringList folders;
    for (int i = 1; i < names.size(); ++i)
        if (i != except)
            folders.append(DatabaseFolderName(names[i]));
    return folders;
}

bool hasControlCharacter(const QString& name)
{
    // The range is U+0000 to U+001F plus U+007F; a space (0x20) passes here, and blank names are
    // caught by the caller.
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

// The folders the move carries, after "kivo.dat".
const QStringList& movedFolders()
{
    // Copying and deleting both walk this one list, so a folder added here is carried over and
    // then removed from the old location as well.
    static const QStringList folders = {QStringLiteral("Covers"),    QStringLiteral("Posters"),
                                        QStringLiteral("Backdrops"), QStringLiteral("Actors"),
                                        QStringLiteral("Databases"), QStringLiteral("TVSeries")};
    return folders;
}

QString resolved(const QString& folder)
{
    // canonicalFilePath resolves links but is empty for a path that does not exist, which a new
    // location may not yet; the cleaned absolute path then stands in.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
}

} // namespace

QString DatabaseNameRefusal(const QString& name, const QStringList& names, int index)
{
    if (name.contains(QLatin1Char('|')))
        return QStringLiteral("A database name cannot hold \"|\".");
    if (hasControlCharacter(name))
        return QStringLiteral("A database name cannot hold control characters.");
    // The two tests above come first because they hold for entry 0 too; the rest concern a folder,
    // which it lacks.
    if (index == 0)
        return QString();
    if (name.trimmed().isEmpty())
        return QStringLiteral("A database needs a name.");
    const QString folder = DatabaseFolderName(name);
    if (folder.isEmpty() || !IsPlainName(folder))
        return QStringLiteral("\"%1\" cannot name a database's folder.").arg(name);
    // Entry `index` is skipped so that a database may keep its own folder, as when only the case
    // of its name changes. An index equal to the list's size skips nothing, which suits a name not
    // yet listed.
    for (const QString& other : otherFolderNames(names, index))
        if (other.compare(folder, Qt::CaseInsensitive) == 0)
            return QStringLiteral("Another database already uses the folder \"%1\".").arg(other);
    return QString();
}

namespace {

// Whether a new entry may take the name: no entry has it, no entry's folder
// has its folder name (without regard to case), nothing on disk has it.
bool isFreeDatabaseName(const QString& name, const QStringList& names, const QStringList& folders,
                        const QString& databasesFolder)
{
    // The exact name is tested apart from the folders because entry 0's name is in `names` but
    // never in `folders`.
    if (names.contains(name))
        return false;
    const QString folder = DatabaseFolderName(name);
    if (folder.isEmpty() || !IsPlainName(folder))
        return false;
    for (const QString& other : folders)
        if (other.compare(folder, Qt::CaseInsensitive) == 0)
            return false;
    return !entryExists(databasesFolder + QLatin1Char('/') + folder);
}

} // namespace

QString NewDatabaseName(const QString& base, const QStringList& names, const QString& databasesFolder)
{
    // Collected once, since the loop may try thousands of candidates against the same list.
    const QStringList folders = otherFolderNames(names, -1);
    const auto isFree = [&](const QString& name) { return isFreeDatabaseName(name, names, folders, databasesFolder); };
    if (isFree(base))
        return base;
    // With "New Database" and "New Database (1)" taken, n = 1 fails and n = 2 gives "New Database
    // (2)". An empty result means that no number up to the limit was free.
    for (int n = 1; n <= kMaxNumberedNames; ++n) {
        const QString name = QStringLiteral("%1 (%2)").arg(base).arg(n);
        if (isFree(name))
            return name;
    }
    return QString();
}

QString DatabaseFolderPath(const QString& databasesFolder, const QString& name)
{
    // Creating, renaming and deleting all get their path here and treat an empty one as a refusal
    // before they touch the disk.
    return ConfinedChild(databasesFolder, DatabaseFolderName(name));
}

bool CreateDatabaseFolder(const QString& databasesFolder, const QString& name, FileJobReport& report)
{
    const QString folder = DatabaseFolderPath(databasesFolder, name);
    if (folder.isEmpty()) {
        report.Fail(QStringLiteral("Refused"), name, QStringLiteral("not a plain folder name"));
        return false;
    }
    // The result is not tested: if the parent could not be made, the mkdir below fails and reports
    // it. mkdir also fails on an existing folder, so one that is already there is never taken over
    // as new.
    QDir().mkpath(databasesFolder);
    if (!QDir().mkdir(folder)) {
        report.Fail(QStringLiteral("Could not create the folder"), folder,
                    entryExists(folder) ? QStringLiteral("something has its name") : QStringLiteral("not allowed"));
        return false;
    }
    return true;
}

bool RenameDatabaseFolder(const QString& databasesFolder, const QString& oldName, const QString& newName,
                          FileJobReport& report)
{
    const QString from = DatabaseFolderPath(databasesFolder, oldName);
    const QString to = DatabaseFolderPath(databasesFolder, newName);
    if (from.isEmpty() || to.isEmpty()) {
        report.Fail(QStringLiteral("Refused"), from.isEmpty() ? oldName : newName,
                    QStringLiteral("not a plain folder name"));
        return false;
    }
    // The comparison heeds case, so "films" to "Films" goes on to the rename, while two names that
    // share one folder need no work on disk.
    if (from == to)
        return true;
    if (!entryExists(from) && !CreateDatabaseFolder(databasesFolder, oldName, report))
        return false;
    return RenameWithoutReplacing(from, to, report);
}

bool DeleteDatabaseFolder(const QString& databasesFolder, const QString& name, FileJobReport& report)
{
    const QString folder = DatabaseFolderPath(databasesFolder, name);
    if (folder.isEmpty()) {
        report.Fail(QStringLiteral("Refused to delete"), name, QStringLiteral("not a plain folder name"));
        return false;
    }
    return DeleteInside(folder, databasesFolder, report);
}

int MoveDatabaseEntry(QStringList& names, int& current, int row, bool up)
{
    // Row 1 moving up gives 0 and the last row moving down gives the size; both are turned away
    // below with the row unchanged.
    const int other = up ? row - 1 : row + 1;
    if (row < 1 || other < 1 || row >= names.size() || other >= names.size())
        return row;
    names.swapItemsAt(row, other);
    // Current follows the database, not the row: with row 2 moving up and current 1, the current
    // database is pushed down and current becomes 2.
    if (current == row)
        current = other;
    else if (current == other)
        current = row;
    return other;
}

void RemoveDatabaseEntry(QStringList& names, int& current, int row)
{
    if (row < 1 || row >= names.size())
        return;
    names.removeAt(row);
    // Removing row 1 while current is 3 makes it 2, the same database in its new place; a removed
    // current database falls back to entry 0.
    if (current == row)
        current = 0;
    else if (row < current)
        --current;
}

QString BaseLocationRefusal(const QString& oldLocation, const QString& newLocation)
{
    if (newLocation.trimmed().isEmpty())
        return QStringLiteral("No folder is chosen.");
    // Judged by the folders themselves, not by how their paths are spelled.
    switch (RelateFolders(newLocation, oldLocation)) {
    case FolderRelation::FirstInsideSecond:
        return QStringLiteral("The databases cannot move into a folder inside their present location.");
    case FolderRelation::SecondInsideFirst:
        return QStringLiteral("The databases cannot move into a folder that holds their present location.");
    case FolderRelation::Same:
    case FolderRelation::Apart:
        break;
    }
    // Asked again by path after both Same and Apart, so that either way of judging is enough to
    // refuse.
    if (IsStrictlyInside(newLocation, oldLocation))
        return QStringLiteral("The databases cannot move into a folder inside their present location.");
    if (IsStrictlyInside(oldLocation, newLocation))
        return QStringLiteral("The databases cannot move into a folder that holds their present location.");
    return QString();
}

bool MoveBaseLocation(const QString& oldLocation, const QString& newLocation, const BaseLocationWrites& writes,
                      FileJobReport& report, bool* cleanupFailed)
{
    // Cleared before the first return, so the caller can read it after any outcome.
    if (cleanupFailed)
        *cleanupFailed = false;
    if (const QString why = BaseLocationRefusal(oldLocation, newLocation); !why.isEmpty()) {
        report.Fail(QStringLiteral("Refused"), newLocation, why);
        return false;
    }
    // BaseLocationRefusal lets the same folder pass, so it is stopped here; otherwise the
    // deletions at the end would remove the data just moved into place.
    if (RelateFolders(oldLocation, newLocation) == FolderRelation::Same || resolved(oldLocation) == resolved(newLocation)) {
        report.Fail(QStringLiteral("Refused"), newLocation, QStringLiteral("the same folder"));
        return false;
    }
    const QString oldFile = oldLocation + QStringLiteral("/kivo.dat");
    const QString openFile = writes.databaseFile.isEmpty() ? oldFile : writes.databaseFile;
    if (writes.saveDatabase && !IsStrictlyInside(openFile, oldLocation)) {
        report.Fail(QStringLiteral("Refused"), openFile, QStringLiteral("it does not lie inside ") + oldLocation);
        return false;
    }
    // Saved before anything is copied, so that the copy carries the unsaved changes.
    if (writes.saveDatabase && !writes.saveDatabase(openFile)) {
        report.Fail(QStringLiteral("Could not write"), openFile, QStringLiteral("the database could not be saved"));
        return false;
    }
    if (writes.saveDatabase)
        PassJobStep("database saved");
    const QString oldCopy = oldLocation + QStringLiteral("/old.dat");
    if (writes.saveOldCopy && !writes.saveOldCopy(oldCopy)) {
        report.Fail(QStringLiteral("Could not write"), oldCopy, QStringLiteral("the database could not be saved"));
        return false;
    }
    if (writes.saveOldCopy)
        PassJobStep("old.dat written");
    if (!QDir().mkpath(newLocation)) {
        report.Fail(QStringLiteral("Could not create the folder"), newLocation,
                    QStringLiteral("the folder cannot be made"));
        return false;
    }
    // Everything is copied into a staging folder at the new location first,
    // so that a failed move leaves nothing there; what the new location
    // held under the same names is kept in its "before_move".
    StagedReplacement staging(newLocation, QStringLiteral("before_move"));
    if (!staging.Begin(report))
        return false;
    // Holds only what existed at the old location, so Commit is asked to swap in nothing that was
    // not staged.
    QStringList names;
    if (QFileInfo::exists(oldFile)) {
        CopyFileChecked(oldFile, staging.Staged(QStringLiteral("kivo.dat")), report);
        names.append(QStringLiteral("kivo.dat"));
    }
    for (const QString& folder : movedFolders()) {
        if (!QFileInfo::exists(oldLocation + QLatin1Char('/') + folder))
            continue;
        CopyTreeChecked(oldLocation + QLatin1Char('/') + folder, staging.Staged(folder), report);
        names.append(folder);
    }
    // The copies' own results are not looked at; their failures gather in the report and are
    // judged here together. The caller's report must therefore come in without failures, or the
    // move stops at this point.
    if (!report.Ok() || !staging.Commit(names, report))
        return false;
    PassJobStep("moved into place");

    // Everything is at the new location. The setting that points there is
    // written before the old copy goes, so that a kill from here on starts
    // the program at the new location.
    FileJobReport cleanup;
    // Without a callback the location counts as adopted and the deletions go ahead.
    if (writes.adoptNewLocation && !writes.adoptNewLocation()) {
        cleanup.Fail(QStringLiteral("Kept"), oldLocation, QStringLiteral("the new location could not be stored"));
    } else {
        PassJobStep("new location stored");
        DeleteInside(oldFile, oldLocation, cleanup);
        PassJobStep("old database removed");
        for (const QString& folder : movedFolders()) {
            DeleteInside(oldLocation + QLatin1Char('/') + folder, oldLocation, cleanup);
            PassJobStep("old folder removed");
        }
    }
    // These failures are passed on to the report although the function returns true, so the caller
    // must go by the return value and cleanupFailed, not by report.Ok(), to tell whether the data
    // moved.
    if (!cleanup.Ok()) {
        for (const QString& line : cleanup.Failures())
            report.Fail(QStringLiteral("Left at the old location"), oldLocation, line);
        if (cleanupFailed)
            *cleanupFailed = true;
    }
    return true;
}

QStringList DatabaseListForFolders(const QStringList& names, const QString& databasesFolder)
{
    const auto isRealFolder = [](const QString& path) { return IsRealFolderEntry(path); };
    // An empty list still yields an entry 0, "*".
    QStringList list = {names.value(0, QStringLiteral("*"))};
    QStringList claimed;
    for (int i = 1; i < names.size(); ++i) {
        const QString folder = DatabaseFolderPath(databasesFolder, names[i]);
        if (folder.isEmpty() || !isRealFolder(folder))
            continue;
        list.append(names[i]);
        // Listed entries claim their folders before the disk is read, so a folder keeps the name
        // its entry gave it and is not added a second time.
        claimed.append(DatabaseFolderName(names[i]).toCaseFolded());
    }
    const QStringList found =
        QDir(databasesFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QString& folder : found) {
        if (list.size() > kMaxNumberedNames)
            break;
        // Only a folder that its own name leads back to can be listed.
        if (claimed.contains(folder.toCaseFolded()) || DatabaseFolderName(folder) != folder
            || !DatabaseNameRefusal(folder, list, int(list.size())).isEmpty())
            continue;
        // Each addition goes into both lists at once, so the next folder is checked against it
        // too.
        list.append(folder);
        claimed.append(folder.toCaseFolded());
    }
    return list;
}

QString SelectionDatabaseName(const QStringList& names, const QString& databasesFolder)
{
    const QStringList folders = otherFolderNames(names, -1);
    for (int n = 0; n <= kMaxNumberedNames; ++n) {
        QString name = n == 0 ? QStringLiteral("Selection") : QStringLiteral("Selection (%1)").arg(n);
        // Made safe before the test, so the name found free is exactly the one returned.
        MakeSafeFileName(name, QStringLiteral("#"), true);
        if (isFreeDatabaseName(name, names, folders, databasesFolder))
            return name;
    }
    return QString();
}
