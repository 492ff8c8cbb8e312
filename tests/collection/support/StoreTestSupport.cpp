/*
 * Gives each collection test the same starting point and puts the process back afterwards. SetUp
 * turns the environment variables to a private folder tree, then sets settings, store, views,
 * clock and locale to fixed values, and the Add helpers fill the store from there. The set-up is
 * global state of the process, so TearDown has to lift the overrides for later tests.
 */
#include "tests/collection/support/StoreTestSupport.h"

#include "app/FileHelpers.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/ProcessGlobals.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "collection/StoreClock.h"
#include "app/AppSettings.h"
#include "app/AppSettingsEnvironment.h"
#include "collection/UserLocale.h"
#include "vocabulary/VocabularyTexts.h"

#include <QDir>

namespace {
// Folders of the user's environment that the tests point into their tree.
const char* const kEnvironment[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
                                    "TMPDIR"};
} // namespace

void StoreTest::SetUp()
{
    // The static initializer runs once per process, so later tests reuse the loaded texts and just
    // select language 0 again.
    static const bool textsLoaded = [] {
        LanguageTable::SetVocabularyCopier(&CopyVocabularyTexts);
        LanguageTable::Instance().LoadBuiltInTexts();
        return true;
    }();
    (void)textsLoaded;
    LanguageTable::Instance().SelectLanguage(0);

    tree = std::make_unique<TempTree>();
    for (const char* name : kEnvironment) {
        // Entries follow the order of kEnvironment, and TearDown pairs them by index. An empty
        // entry stands for a variable that was not set.
        savedEnvironment.append(qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
        const QString folder = tree->path(QString::fromLatin1(name).toLower());
        QDir().mkpath(folder);
        qputenv(name, folder.toLocal8Bit());
    }
    ResetAllFolderCaches();
    SetDatabasePathOverride(DataFolder());
    SetDatabaseList({QStringLiteral("*")}, 0);
    ResetFolderCache();
    SetOwnedFolderRoots({tree->path()});

    SettingsEnvironment environment;
    environment.customFieldName = QStringLiteral("Custom Field");
    Settings() = DefaultAppSettings(environment);
    ClearAllRecords();
    MovieStore& s = Store();
    s.titlePrefixes.clear();
    Views() = MovieViews();
    DatabaseModified = 0;
    LoadingDatabase = 0;
    SetStoreNowOverride(QDateTime(QDate(2024, 5, 15), QTime(14, 0)));
    SetUserLocaleOverride(QLocale(QLocale::English, QLocale::UnitedStates));
    DecimalPoint = QStringLiteral(".");
    LongDateFormat = QStringLiteral("MMMM d, yyyy");
}

void StoreTest::TearDown()
{
    SetStoreNowOverride(std::nullopt);
    SetUserLocaleOverride(std::nullopt);
    SetDatabasePathOverride(QString());
    ResetAllFolderCaches();
    for (std::size_t i = 0; i < std::size(kEnvironment); ++i) {
        if (savedEnvironment.value(int(i)).isEmpty())
            qunsetenv(kEnvironment[i]);
        else
            qputenv(kEnvironment[i], savedEnvironment.value(int(i)));
    }
    savedEnvironment.clear();
    // The tree goes last, once neither the environment nor the database path override points into
    // it.
    tree.reset();
}

int StoreTest::AddMovie(const QString& title)
{
    const int movie = AppendDefaultRecord();
    Store().title[movie] = title;
    return movie;
}

int StoreTest::AddCollection(const QString& name, qint32 id, const QString& sortName)
{
    // The four lists run in parallel, so each gets one entry and the returned position fits them
    // all. An empty sort name falls back to the name.
    MovieStore& s = Store();
    s.collectionNames.append(name);
    s.collectionSortNames.append(sortName.isEmpty() ? name : sortName);
    s.collectionIds.append(static_cast<quint32>(id));
    s.collectionWatchedCache.append(kNone);
    return s.collectionIds.size() - 1;
}

void StoreTest::SwitchToDatabase(const QString& name)
{
    // Entry 0 is "*", the first database; a named one becomes entry 1 and is selected.
    if (name.isEmpty())
        SetDatabaseList({QStringLiteral("*")}, 0);
    else
        SetDatabaseList({QStringLiteral("*"), name}, 1);
    ResetFolderCache();
}

QString StoreTest::DataFolder() const
{
    return tree->path(QStringLiteral("data"));
}
