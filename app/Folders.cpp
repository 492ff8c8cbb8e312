/*
 * Works out the program's folders on first request and keeps them in one shared cache. A getter
 * takes the recursive mutex, returns its slot when filled and otherwise computes it, often through
 * other getters: covers ask for the database folder, which may ask for the data folder. The
 * temporary, data and database folders are also registered as roots for SafeDeleteFolder. A filled
 * slot is not checked again, so after a change of database or override ResetFolderCache must run
 * before the dependent getters give new paths. The last functions cut the program's drive from
 * paths.
 */
#include "app/Folders.h"

#include "app/FileHelpers.h"
#include "platform/NamedMutexTable.h"
#include "platform/PrivateTempFolder.h"
#include "platform/StandardFolders.h"
#include "platform/VersionProbes.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Every cached folder and the database list sit behind this one recursive
// mutex: a getter may call other getters while it holds it. Nothing here
// calls out to code that takes another lock while holding it.
const QString kFolderCacheMutex = QStringLiteral("FolderCacheMutex");

// An empty text means "not worked out yet", so a computation that yields nothing is repeated at
// the next call. Database 0 is the default one, which lives directly in the data folder.
struct FolderCache
{
    QString program, appData, documents, programFiles, userProfile, resources, temp;
    QString data, database, covers, posters, backdrops, actors, tvSeries;
    QString backgrounds, assets, fonts;
    int installedUnderProgramFiles = -1; // -1: not asked yet
    QString databasePathOverride;
    QStringList databaseNames;
    int currentDatabase = 0;
};

FolderCache& cache()
{
    static FolderCache folders;
    return folders;
}

using Compute = QString (*)();

// The cached text, computed under the cache mutex when still empty.
QString cached(QString FolderCache::*slot, Compute compute)
{
    NamedMutexLocker lock(kFolderCacheMutex);
    // The reference stays valid while compute fills other slots, as they are members of one static
    // object. The caller receives a copy made under the lock.
    QString& value = cache().*slot;
    if (value.isEmpty())
        value = compute();
    return value;
}

QString createdWhenMissing(const QString& folder)
{
    // The path is returned whether or not the folder could be created.
    CreateFolderTree(folder);
    return folder;
}

// The folder of a file path (text before its last separator; the whole path
// when it has none) + "/" + sub-folder.
QString besideFile(const QString& filePath, const QString& subFolder)
{
    // The later separator of either kind wins: "/films/a.mkv" with "Covers" gives "/films/Covers",
    // and "C:\films\a.mkv" gives "C:\films/Covers". With no separator both searches give -1.
    const qsizetype cut = std::max(filePath.lastIndexOf(QLatin1Char('/')),
                                   filePath.lastIndexOf(QLatin1Char('\\')));
    const QString folder = cut < 0 ? filePath : filePath.left(cut);
    return folder + QLatin1Char('/') + subFolder;
}

// Does the work of cached() for folders that need a name, which a plain function pointer cannot
// carry. GetDatabaseFolder locks the same mutex again, which works because it is recursive.
QString databaseSubFolder(QString FolderCache::*slot, const QString& name)
{
    NamedMutexLocker lock(kFolderCacheMutex);
    QString& value = cache().*slot;
    if (value.isEmpty())
        value = createdWhenMissing(GetDatabaseFolder() + QLatin1Char('/') + name);
    return value;
}

// A path variant (beside a given file; neither cached nor created) or the
// current database's sub-folder.
QString besideFileOrDatabaseSubFolder(const QString& filePath, QString FolderCache::*slot, const QString& name)
{
    if (!filePath.isEmpty())
        return besideFile(filePath, name);
    return databaseSubFolder(slot, name);
}

// The user's own folder for the program's files when it is installed,
// else the program folder.
QString userOrProgramFolder(const QString& underAppData, const QString& underProgram)
{
    if (IsInstalledUnderProgramFiles() && IsVistaOrLater())
        return GetAppDataFolder() + underAppData;
    return GetProgramFolder() + underProgram;
}

bool hasDrive(const QString& path)
{
    // The limit of 128 is needed because isLetter also accepts letters such as "é".
    return path.size() >= 2 && path[1] == QLatin1Char(':') && path[0].unicode() < 128
        && path[0].isLetter();
}

char16_t asciiLower(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') ? char16_t(u + 32) : u;
}

bool startsWithUncPrefix(const QString& path)
{
    return path.startsWith(QStringLiteral("\\\\"));
}

} // namespace

QString GetProgramFolder() { return cached(&FolderCache::program, &StandardFolders::ProgramFolder); }
QString GetAppDataFolder() { return cached(&FolderCache::appData, &StandardFolders::AppDataFolder); }
QString GetMyDocumentsFolder() { return cached(&FolderCache::documents, &StandardFolders::DocumentsFolder); }
QString GetUserProfileFolder() { return cached(&FolderCache::userProfile, &StandardFolders::UserProfileFolder); }
QString GetResourcesFolder() { return cached(&FolderCache::resources, &StandardFolders::ResourcesFolder); }

QString GetProgramFilesFolder()
{
    return cached(&FolderCache::programFiles, [] { return QStringLiteral("/usr"); });
}

QString GetLanguagesFolder()
{
    return GetResourcesFolder() + QStringLiteral("/languages");
}

QString GetBackgroundsFolder()
{
    return cached(&FolderCache::backgrounds,
                  [] { return GetResourcesFolder() + QStringLiteral("/Backgrounds"); });
}

QString GetTempFolder()
{
    return cached(&FolderCache::temp, [] {
        QString folder = PrivateTempFolder();
        // An empty path creates nothing and leaves the slot empty, so the next call asks again.
        if (!folder.isEmpty())
            createdWhenMissing(folder);
        SetProgramFolderRoot(QStringLiteral("temp"), folder);
        return folder;
    });
}

QString GetDataFolder()
{
    return cached(&FolderCache::data, [] {
        // The cache is read directly because cached() already holds the mutex here.
        const QString override = cache().databasePathOverride;
        const QString folder = !override.isEmpty() ? override
                                                   : userOrProgramFolder(QStringLiteral("/KIVO"), QString());
        SetProgramFolderRoot(QStringLiteral("data"), folder);
        CreatePrivateFolderTree(folder);
        return folder;
    });
}

QString GetDefaultDataFolder()
{
    // Ignores the override and neither caches, creates nor registers the folder.
    return userOrProgramFolder(QStringLiteral("/KIVO"), QString());
}

QString GetDatabaseFolder()
{
    return cached(&FolderCache::database, [] {
        const FolderCache& folders = cache();
        QString folder = !folders.databasePathOverride.isEmpty() ? folders.databasePathOverride
                                                                 : GetDataFolder();
        const int current = folders.currentDatabase;
        // Index 0 or one outside the list stays in the base folder. With index 1 and the name
        // "Kids: TV" the result is the base folder plus "/Databases/Kids#_TV".
        if (current > 0 && current < folders.databaseNames.size()) {
            const QString name = DatabaseFolderName(folders.databaseNames[current]);
            if (!name.isEmpty())
                folder += QStringLiteral("/Databases/") + name;
        }
        SetProgramFolderRoot(QStringLiteral("database"), folder);
        return createdWhenMissing(folder);
    });
}

QString GetAssetsFolder()
{
    return cached(&FolderCache::assets, [] {
        return createdWhenMissing(userOrProgramFolder(QStringLiteral("/KIVO/assets"), QStringLiteral("/assets")));
    });
}

QString GetFontsFolder()
{
    return cached(&FolderCache::fonts,
                  [] { return createdWhenMissing(GetAssetsFolder() + QStringLiteral("/fonts")); });
}

QString GetCoversFolder(const QString& filePath)
{
    return besideFileOrDatabaseSubFolder(filePath, &FolderCache::covers, QStringLiteral("Covers"));
}

QString GetPostersFolder(const QString& filePath)
{
    return besideFileOrDatabaseSubFolder(filePath, &FolderCache::posters, QStringLiteral("Posters"));
}

QString GetBackdropsFolder(const QString& filePath)
{
    return besideFileOrDatabaseSubFolder(filePath, &FolderCache::backdrops, QStringLiteral("Backdrops"));
}

QString GetTVSeriesFolder(const QString& filePath)
{
    return besideFileOrDatabaseSubFolder(filePath, &FolderCache::tvSeries, QStringLiteral("TVSeries"));
}

QString GetActorsFolder(const QString& folder)
{
    // This argument is a folder already, so no last part is cut off as it is for the file paths of
    // the other picture getters.
    if (!folder.isEmpty())
        return folder + QStringLiteral("/Actors");
    return databaseSubFolder(&FolderCache::actors, QStringLiteral("Actors"));
}

QString GetClipboardFolder()
{
    const QString temp = GetTempFolder();
    // Passing the empty text on avoids "/KIVOClipboard" at the root of the file system.
    return temp.isEmpty() ? QString() : temp + QStringLiteral("/KIVOClipboard");
}

void SetDatabaseList(const QStringList& names, int current)
{
    NamedMutexLocker lock(kFolderCacheMutex);
    cache().databaseNames = names;
    // An index outside the list falls back to the default database. Cached paths stay as they are
    // until ResetFolderCache, while GetDatabaseName follows at once.
    cache().currentDatabase = (current >= 0 && current < names.size()) ? current : 0;
}

QString GetDatabaseName()
{
    NamedMutexLocker lock(kFolderCacheMutex);
    const FolderCache& folders = cache();
    // Entry 0 is reported as "default" whatever text the list holds there.
    if (folders.currentDatabase <= 0 || folders.currentDatabase >= folders.databaseNames.size())
        return QStringLiteral("default");
    return folders.databaseNames[folders.currentDatabase];
}

int GetDatabaseCount()
{
    NamedMutexLocker lock(kFolderCacheMutex);
    return int(cache().databaseNames.size());
}

QString DatabaseFolderName(const QString& databaseName)
{
    const QString name = SafeFileName(databaseName, QStringLiteral("#"), false);
    // "." and ".." would point at the "Databases" folder itself or its parent. An empty result
    // makes GetDatabaseFolder use the base folder.
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return QString();
    for (QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QLatin1Char('/'))
            return QString();
    }
    return name;
}

void SetDatabasePathOverride(const QString& path)
{
    NamedMutexLocker lock(kFolderCacheMutex);
    cache().databasePathOverride = path;
    // Only the data folder is forgotten here; the database folder and its sub-folders keep their
    // old paths until ResetFolderCache.
    cache().data.clear();
}

QString GetDatabasePathOverride()
{
    NamedMutexLocker lock(kFolderCacheMutex);
    return cache().databasePathOverride;
}

void ResetFolderCache()
{
    NamedMutexLocker lock(kFolderCacheMutex);
    FolderCache& folders = cache();
    // Just the slots that depend on the data folder or the current database are emptied; the
    // program, temporary and asset folders stay.
    for (QString* slot : {&folders.data, &folders.database, &folders.covers, &folders.posters,
                          &folders.backdrops, &folders.actors, &folders.tvSeries})
        slot->clear();
}

void ResetAllFolderCaches()
{
    NamedMutexLocker lock(kFolderCacheMutex);
    FolderCache& folders = cache();
    // Starting from a fresh object also sets the installation answer back to "not asked". The
    // three values carried over were set by callers and could not be worked out again.
    FolderCache fresh;
    fresh.databasePathOverride = folders.databasePathOverride;
    fresh.databaseNames = folders.databaseNames;
    fresh.currentDatabase = folders.currentDatabase;
    folders = fresh;
}

bool IsInstalledUnderProgramFiles()
{
    NamedMutexLocker lock(kFolderCacheMutex);
    int& installed = cache().installedUnderProgramFiles;
    // Asked once and then remembered; whatever is not a portable installation counts as installed.
    if (installed < 0)
        installed = StandardFolders::IsPortableInstallation() ? 0 : 1;
    return installed == 1;
}

void CreateFolderTree(const QString& path)
{
    if (path.isEmpty() || QFileInfo(path).isDir())
        return;
    QDir().mkpath(path);
}

void CreatePrivateFolderTree(const QString& path)
{
    if (path.isEmpty() || QFileInfo(path).isDir())
        return;
    // Only the last folder, and only when it was made here, is limited to its owner. Parents made
    // on the way and folders that already existed keep their permissions. The execute right is
    // needed to enter the folder.
    if (QDir().mkpath(path))
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QString ToPortablePath(const QString& path)
{
    return ToPortablePath(path, GetProgramFolder());
}

QString StripProgramDrive(const QString& path)
{
    // Only a path with a drive can begin with the program folder's drive:
    // the folder, behind the cache's lock, is looked up for those alone,
    // not for every file of a scan on every thread.
    if (!hasDrive(path))
        return path;
    return StripProgramDrive(path, GetProgramFolder());
}

QString ToPortablePath(const QString& path, const QString& programFolder)
{
    if (startsWithUncPrefix(path) || !hasDrive(programFolder) || path.size() < 2)
        return path;
    // Letter case is ignored: with the program in "C:\KIVO", "c:\films\a.mkv" becomes
    // "\films\a.mkv", while a path on "D:" is unchanged.
    if (asciiLower(path[0]) == asciiLower(programFolder[0]) && path[1] == programFolder[1])
        return path.mid(2);
    return path;
}

QString StripProgramDrive(const QString& path, const QString& programFolder)
{
    if (startsWithUncPrefix(path) || !hasDrive(programFolder) || path.size() < 3)
        return path;
    // Stricter than ToPortablePath: the letter's case and the character after the colon must match
    // too. With the program in "C:\KIVO", "C:\films" becomes "\films", but "c:\films" and
    // "C:/films" stay whole.
    if (path.left(3) == programFolder.left(3))
        return path.mid(2);
    return path;
}
