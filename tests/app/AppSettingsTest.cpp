// Reading every setting from "kivo.cfg" and writing it back: the file of a
// first run and of an upgrade (golden files), the fixes start-up applies to
// older files, values the program cannot use, and a round trip of every
// setting.
#include "app/AppSettings.h"
#include "app/AppSettingsEnvironment.h"
#include "app/AppSettingsTable.h"
#include "app/AppSettingsWebSources.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/SettingsStore.h"
#include "tests/app/support/IsolatedHome.h"
#include "tests/app/support/TextFixtures.h"

#include <QFile>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>

namespace {

const QString kConfig = QStringLiteral("data/KIVO/kivo.cfg");
const QString kDocuments = QStringLiteral("/home/kivo/Documents");

// The order in which a first run adds the keys to "kivo.cfg".
// Runs of one section; keys joined with "|".
const struct
{
    const char* section;
    const char* keys;
} kSaveOrder[] = {
    {"Settings",
     "ShowCollections|HideAdultContent|Databases|CurrentDatabase|LimitNumberOfMoviesToAdd|"
     "NrLimitNumberOfMoviesToAdd|LastUsedSearchTab|UseExternalPlayer|ExternalPlayerFilePath|"
     "ExternalPlayerParameters|CoverAspectMode|ResizeThumbnailsInHtmlExport|IncludePlayerInHtmlExport|"
     "ThumbnailHeightInHtmlExport|DeleteMediaFiles|StartFullScreen|SortSecondaryColumn|"
     "ShowReservedPositions|ScreenFontSize|DoubleClickMode|DoubleClickThumbnailMode|ZoomFactor|ScreenFont|"
     "Skin|UseProxy|PosterMode|SearchOnSearch|ProxyServer|EnableDelete|Renumber|RenameMediaAll|"
     "RenameMediaFormat|DefaultThumbnail|ShowSeenMode|IgnoreKeywordsString|IgnoreKeywords|"
     "RemoveKeywordsString|RemoveKeywords|NumberDisplayMode|BookshelfShowNumbers|BookshelfShowTitles|"
     "BookshelfShowLoaned|BookshelfShowSeasonsLabel|BookshelfShowSeen|BookshelfShowFavoriteIcon|"
     "ShowBluRayBoxes|Show4KBoxes|UseFixedGlowColors|DVDBOX_MARGIN|BookShelfStyle|CustomBackgroundOffset|"
     "CustomBackground|IgnorePrefixOnTitleSort|UseMediaInfo|MediaInfoPath|AutoRetrieveTVSeries|"
     "ThumbnailQuality|MarkAsSeenWhenPlaying|SaveDuringBatchUpdate|SaveAfterEverySoManyDuringBatchUpdate|"
     "ShowTVSeriesBoxes|ShowVHSBoxes"},
    {"ScraperOptions",
     "CurrentScraper|ImportTags|TitleType|StoryLineType|AlternativeTitleType|Country|Language|"
     "NuberOfActorsToImport|NuberOfWritersToImport|NuberOfDirectorsToImport|ImportActorPhotos|"
     "UseActorsWithPictureFirst|UseIMDbRatings|ImportIMDbExclusives|UseTVDbThumbnailAsMain|"
     "UseTVDbPlotAsMain|SaveThumbnailToMediaFolder|ImportPosters|ImportBackdrops|ImportTomatoMeter|"
     "ImportCollections|IncludeAdultResults|UpdateTitle|UpdateTagline|UpdateAlternativeTitle|"
     "UpdateCountry|UpdateCast|UpdateDirectors|UpdateWriters|UpdateComposers|UpdateGenres|UpdateStoryline|"
     "UpdateTrailer|UpdateCertification|UpdateYear|UpdateLanguages|UpdateDuration|UpdateRating|"
     "UpdateStudio|UpdateAwards|UpdateAspectRatio|UpdateColor"},
    {"Settings",
     "ShowCharacters|SortOnFamilyName|ShowSeasonInfoInTVSeriesNames|LastUsedTitleSearch|MatchCaseSearch|"
     "MatchWholeWordSearch|AlternativeTitleSearch|ShowDurationInHoursMinutes|OverriddenGenres|"
     "BrowseUseFirstEntry|BrowseQueryIMDB|BrowsePosponeSelection|BrowseUseNFO|BrowseCreateNFO|"
     "IgnoreDriveLetters|BrowseUseCover|OnlyUnseenRandom|ExpandMovieDetailsPanelForRandomMovie|"
     "ScanSubFolders|ScanForNewMedia|ScanForRemovedMedia|ScanForMovedMedia|MoviesFolders|"
     "ScanForNewTVSeries|ScanForNewEpisodes|TVSeriesFolders|SortColumn|SortDirection|LastUsedFilter|"
     "Language|UseLastSort|UseLastFilter|UseAddMovieDefaults|ImportMode|ShowExport|IncludeAllMovies|"
     "IncludeFavorites|IncludeLatestAdditions|HTMLSortOrder|ShowHTMLResult|EnableLoanHistory|"
     "NumberOfLatestAdditions|CheckForUpdates|FixTitlePrefix|ShowAKAinSearchResults|ShowRatings|"
     "ShowNumberOfVotes|RoundPersonalRatings|ShowTomatoMeterScore|ShowMetaScore|"
     "UseCustomJPEGQualityInHtmlExport|CreateBackupWhenExportingHTML|IncludeGenresInHtmlExport|"
     "Include3DInHtmlExport|IncludeYearsInHtmlExport|IncludeCollectionsInHtmlExport|"
     "ShowCastPhotosInHtmlExport|UseThumbnailsInHtmlExport|AddYearToTitleInHtmlExport|"
     "CustomJPEGQualityInHtmlExport|CreateHTMLPatchFrom|CreateHTMLPatchFolder|Prefixes|DatabasePath|"
     "OutputPath|PrintFontSize|LastUsedTemplate|AlsoClearThumbnails|EnableLogging|PrintFont|"
     "LastUsedExportFile|AdultCriteria|AdultCertification"},
    {"Paths",
     "BrowseHD"},
    {"Settings",
     "Odd Color|Odd Text Color|Glow Color|Even Color|Even Text Color|Selection Color|Selection Text Color|"
     "Labels Color|Background Color|Text Color|ToolbarButtonColor|SeenLabelColor|LoanedLabelColor|"
     "CollectionsLabelColor|CollectionsLabelTextColor|CompleteLabelColor|SeenLabelTextColor|"
     "LoanedLabelTextColor|CompleteLabelTextColor|UseColoredRowsForPrinting|PrintRowColor|"
     "MultipleIMDBResultsMode|Only Query New Movies|Last Options Page|AutoBackup|ShowMovieDetails|"
     "Bookshelf|ShowToolBar|PosterSubtitles|PosterSlideShow|StartInTVMode|ShowPlotOutlineInTVMode|"
     "PosterSlideShowInterval|PosterSlideShowDelay|SortOnLoanDuration|ShowLoanDuration|"
     "UseRelativePathsForPlayingMovies|StoreDriveLabels|LastRanVersion|LastRanHotfix|TVDBLanguageId|"
     "UseGroupsWhenSortingTitles|SortInGroupsMode|ShowToolTipsInBookShelf|ToolTipOnSelectedOnly|"
     "ToolTipOnRightClick|SimpleToolTips|ToolTipDelay|MainColumns|MainColumnsWidths|AutoColumnWidth"},
    {"Defaults",
     "Resolution|Location|Codec|AspectRatio|Source|Service|Media|Case|Container|Languages|"
     "SubtitleLanguages|System|Region|SeenOwnWishList|Features|SoundTypes|SoundLanguages"},
    {"Custom Settings",
     "CustomField1|CustomField2"},
    {"Settings",
     "CreateBackupsForAllDatabases"},
    {"Paths",
     "Backups"},
    {"Settings",
     "ImportColumns|ExportColumns|ColumnWidth|SeparatorChar"},
};

QString goldenPath(const QString& name)
{
    return QStringLiteral(KIVO_SOURCE_DIR "/tests/app/golden/") + name;
}

QString fromUtf16Le(const QByteArray& bytes)
{
    if (!bytes.startsWith(QByteArray("\xFF\xFE", 2)))
        return QStringLiteral("<no byte-order mark>");
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
}

// The lines of the store: section headers and key names, in file order.
struct StoreLine
{
    QString section;
    QString key;
};

QList<StoreLine> storeKeys(const QString& text)
{
    QList<StoreLine> keys;
    QString section;
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
        if (line.startsWith(QLatin1Char('[')))
            section = line.mid(1, line.size() - 2).toLower();
        else if (line.contains(QStringLiteral(" = ")))
            keys.append({section, line.left(line.indexOf(QStringLiteral(" = ")))});
    }
    return keys;
}

class AppSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override { SetSettingsEnvironment(environment()); }
    void TearDown() override
    {
        ResetSettingsEnvironment();
        Settings() = DefaultAppSettings(SettingsEnvironment());
    }

    SettingsEnvironment environment()
    {
        SettingsEnvironment e;
        e.documentsFolder = kDocuments;
        e.defaultDataLocation = kDocuments + QStringLiteral("/KIVO");
        e.systemWindowTextColor = 0;
        e.customFieldName = QStringLiteral("Custom Field");
        e.countryIndexOfName = [](const QString& name) {
            if (name == QStringLiteral("United States"))
                return 37;
            if (name == QStringLiteral("Germany"))
                return 6;
            if (name == QStringLiteral("France"))
                return 11;
            return -1;
        };
        e.currentLanguage = [this] { return currentLanguage; };
        e.programVersion = 540;
        return e;
    }

    // Writes "kivo.cfg" (UTF-16LE, CR LF) and forgets the loaded store.
    void writeConfig(const QStringList& lines)
    {
        home.tree().writeFile(kConfig, Utf16LeWithBom(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        ResetSettingsStore();
    }

    // Reads the settings of a file that holds the given "Settings" lines
    // after a "LastRanVersion" of 5.40 (no upgrade fix applies).
    const AppSettings& readCurrentFile(const QStringList& settingsLines, const QStringList& moreSections = {})
    {
        writeConfig(QStringList{QStringLiteral("[Settings]"), QStringLiteral("LastRanVersion = 540")}
                    + settingsLines + moreSections);
        ReadSettings();
        return Settings();
    }

    // Writes the file and compares its bytes with a golden file kept as
    // UTF-8 with LF line ends (KIVO_UPDATE_GOLDEN=1 rewrites it).
    void expectGoldenFile(const QString& name)
    {
        ASSERT_TRUE(SaveSettingsFile());
        const QByteArray actual = home.tree().readFile(kConfig);
        const QString actualText = fromUtf16Le(actual);
        QFile golden(goldenPath(name));
        if (qEnvironmentVariableIsSet("KIVO_UPDATE_GOLDEN")) {
            ASSERT_TRUE(golden.open(QIODevice::WriteOnly));
            golden.write(QString(actualText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toUtf8());
            return;
        }
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << name.toStdString();
        const QString expectedText =
            QString::fromUtf8(golden.readAll()).replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        EXPECT_EQ(actual, Utf16LeWithBom(expectedText));
        const QStringList actualLines = actualText.split(QStringLiteral("\r\n"));
        const QStringList expectedLines = expectedText.split(QStringLiteral("\r\n"));
        for (qsizetype i = 0; i < qMax(actualLines.size(), expectedLines.size()); ++i) {
            const QString a = actualLines.value(i, QStringLiteral("<end>"));
            const QString e = expectedLines.value(i, QStringLiteral("<end>"));
            if (a != e) {
                ADD_FAILURE() << "line " << i + 1 << ": " << a.toStdString() << " instead of " << e.toStdString();
                break;
            }
        }
    }

    IsolatedHome home;
    int currentLanguage = 0;
};

TEST_F(AppSettingsTest, FirstRunWritesEverySettingInTheFixedOrder)
{
    ReadSettings();
    SaveSettings();
    expectGoldenFile(QStringLiteral("kivo-first-run.cfg"));
}

TEST_F(AppSettingsTest, FirstRunKeysFollowTheSaveOrder)
{
    ReadSettings();
    SaveSettings();
    // Each key is added as the first line of its section, so a section of a
    // new file lists its keys in the reverse order of writing.
    QMap<QString, QStringList> written;
    for (const StoreLine& line : storeKeys(SettingsStoreText()))
        written[line.section].prepend(line.key);
    QMap<QString, QStringList> expected;
    for (const auto& run : kSaveOrder)
        expected[QString::fromLatin1(run.section).toLower()] += QString::fromLatin1(run.keys).split(QLatin1Char('|'));
    EXPECT_EQ(written.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_EQ(written.value(it.key()), it.value());
    }
}

TEST_F(AppSettingsTest, FirstRunValues)
{
    ReadSettings();
    const AppSettings& s = Settings();
    EXPECT_EQ(s.LastRanVersion, 0);
    EXPECT_EQ(s.LabelsColor, 10321256) << "a first run is older than 5.03";
    EXPECT_EQ(s.ToolbarButtonColor, 15657442);
    EXPECT_EQ(s.SeenLabelColor, 139);
    EXPECT_EQ(s.UpdateThumbnails, 1);
    EXPECT_EQ(s.ScraperCountry, 37);
    EXPECT_EQ(s.Language, -1);
    EXPECT_EQ(s.ScreenFont, QStringLiteral("Tahoma"));
    EXPECT_EQ(s.ScreenFontSize, 8);
    EXPECT_EQ(s.Backups, kDocuments + QStringLiteral("/KIVO/Backups"));
    EXPECT_EQ(s.CustomField1, QStringLiteral("Custom Field 1"));
    EXPECT_EQ(s.CustomField2, QStringLiteral("Custom Field 2"));
    EXPECT_EQ(s.MainColumns, (QVector<int>{0, 1, 2, 3, 5, 6}));
    EXPECT_EQ(s.Prefixes, (QStringList{QStringLiteral("The"), QStringLiteral("A"), QStringLiteral("De"), QStringLiteral("Het")}));
    EXPECT_EQ(s.ExportSeparator, QLatin1Char(';'));
    EXPECT_EQ(s.LegacyCustomServiceNames, QStringList(10));
    EXPECT_EQ(s.TvdbApiKey, QStringLiteral("4C7E21B9-A05D-4F3A-8E62-D19B7C40A5F8"));
    EXPECT_TRUE(s.TmdbApiKey.isEmpty());
    EXPECT_EQ(FontDownloadAddress(s, QStringLiteral("BRITANIC.TTF")),
              s.MakerSite + QStringLiteral("/assets/fonts/BRITANIC.TTF"));
}

const QStringList kOlderVersionFile = {
    QStringLiteral("[Settings]"),
    QStringLiteral("LastRanVersion = 350"),
    QStringLiteral("LastRanHotfix = 2"),
    QStringLiteral("SuccessfullyEnded = 0"),
    QStringLiteral("WindowState = 2"),
    QStringLiteral("ScreenFont = \"Verdana\""),
    QStringLiteral("Glow Color = 9"),
    QStringLiteral("ZoomFactor = abc"),
    QStringLiteral("DatabasePath = \"/home/kivo/Documents/KIVO\""),
    QStringLiteral("Databases = \"*|Series\""),
    QStringLiteral("CurrentDatabase = 1"),
    QStringLiteral("IgnoreKeywordsString = \"Trailer Sample\""),
    QStringLiteral("RemoveKeywordsString = \"dvdrip xvid\""),
    QStringLiteral("Dont Overwrite Covers = 0"),
    QStringLiteral("DontUpdateTitles = 1"),
    QStringLiteral("MainColumns = \"00-46-01-01-70\""),
    QStringLiteral("ExportColumns = \"5-6\""),
    QStringLiteral("ColumnWidth = \"010-010-\""),
    QStringLiteral("SeparatorChar = \" ,\""),
    QStringLiteral("AdultCriteria = \"R\""),
    QStringLiteral("OverriddenGenres = \"Action!|Drama!\""),
    QStringLiteral("Labels Color = 255"),
    QStringLiteral("UseLastSort = 0"),
    QStringLiteral("SortColumn = 12"),
    QStringLiteral("SortDirection = 0"),
    QStringLiteral("LastSaved = \"45000.500000\""),
    QString(),
    QStringLiteral("[ScraperOptions]"),
    QStringLiteral("Country = \"Germany\""),
    QStringLiteral("Language = 3"),
    QStringLiteral("UpdateTitle = 1"),
    QString(),
    QStringLiteral("[Paths]"),
    QStringLiteral("Backups = \"\\\""),
    QStringLiteral("LastUsed = \"/home/kivo/Pictures\""),
    QString(),
    QStringLiteral("[Custom Settings]"),
    QStringLiteral("Service 1 = \"Netflix\""),
    QStringLiteral("Version 1 = \"Director's Cut\""),
    QStringLiteral("CustomField1 = \"Box\""),
    QString(),
    QStringLiteral("[Options]"),
    QStringLiteral("ShowPreview = 0"),
};

TEST_F(AppSettingsTest, UpgradeFromAnOlderVersionFixesWhatItRead)
{
    writeConfig(kOlderVersionFile);
    ReadSettings();
    const AppSettings& s = Settings();
    EXPECT_EQ(s.ScreenFont, QStringLiteral("Tahoma"));
    EXPECT_EQ(s.GlowColor, 0);
    EXPECT_EQ(s.ZoomFactor, 100);
    EXPECT_TRUE(s.DatabasePath.isEmpty()) << "the old default data location means the default";
    EXPECT_EQ(s.Backups, kDocuments + QStringLiteral("/KIVO/Backups"));
    EXPECT_EQ(s.IgnoreKeywordsString, QStringLiteral("Trailer,Sample"));
    EXPECT_EQ(s.RemoveKeywordsString, QStringLiteral("dvdrip,xvid,hevc,x265"));
    EXPECT_EQ(s.UpdateThumbnails, 1);
    EXPECT_EQ(s.UpdateTitle, 1) << "a stored choice wins over the legacy key";
    EXPECT_EQ(s.UpdateAlternativeTitle, 0);
    EXPECT_EQ(s.MainColumns, (QVector<int>{0, 1}));
    EXPECT_EQ(s.MainColumnsWidths, (QVector<int>{0, 0}));
    EXPECT_EQ(s.ExportColumns, (QVector<int>{0, 1, 2, 3, 5, 6}));
    EXPECT_EQ(s.ColumnWidth[1], 30);
    EXPECT_EQ(s.ExportSeparator, QLatin1Char(';'));
    EXPECT_EQ(s.ImportSeparator, QLatin1Char(','));
    EXPECT_EQ(s.AdultCriteria, (std::array<bool, AdultMarkCount>{false, false, false, false, false, true, false, false, false}));
    EXPECT_EQ(s.OverriddenGenres[1], QStringLiteral("Drama!"));
    EXPECT_EQ(s.LabelsColor, 10321256);
    EXPECT_EQ(s.SeenLabelColor, 139);
    EXPECT_EQ(s.ScraperCountry, 6);
    EXPECT_EQ(s.ScraperLanguage, 3);
    EXPECT_EQ(s.LegacyCustomServiceNames.value(0), QStringLiteral("Netflix"));
    EXPECT_EQ(s.LegacyCustomVersionNames.value(0), QStringLiteral("Director's Cut"));
    EXPECT_EQ(s.CustomField1, QStringLiteral("Box"));
    EXPECT_EQ(s.CustomField2, QStringLiteral("Custom Field 2"));
    EXPECT_EQ(s.SuccessfullyEnded, 0);
    EXPECT_EQ(s.LastSaved, QStringLiteral("45000.500000"));
}

TEST_F(AppSettingsTest, UpgradeFromAnOlderVersionWritesTheCurrentForm)
{
    writeConfig(kOlderVersionFile);
    currentLanguage = 4;
    ReadSettings();
    SaveSettings();
    expectGoldenFile(QStringLiteral("kivo-upgrade-from-350.cfg"));
}

struct VersionCase
{
    int lastRan;
    int hotfix;
    int labelsColor;
    int toolbarColor;
    int seenLabelColor;
    int textColor;
    int fixTitlePrefix;
    int updateThumbnails;
    const char* removeKeywords;
    int country;
    bool customNamesRead;
};

TEST_F(AppSettingsTest, VersionKeyedFixes)
{
    const VersionCase cases[] = {
        {0, 0, 10321256, 15657442, 139, 1, 0, 1, "a,b,hevc,x265", 11, true},
        {253, 0, 10321256, 15657442, 139, 1, 0, 1, "a,b,hevc,x265", 11, true},
        {254, 0, 10321256, 15657442, 139, 1, 1, 1, "a,b,hevc,x265", 11, true},
        {273, 0, 10321256, 15657442, 1, 1, 1, 1, "a,b,hevc,x265", 11, true},
        {359, 0, 10321256, 15657442, 1, 1, 1, 1, "a,b,hevc,x265", 11, true},
        {360, 0, 10321256, 15657442, 1, 1, 1, 1, "a b", 11, true},
        {400, 0, 10321256, 15657442, 1, 1, 1, 1, "a b", 11, true},
        {401, 0, 10321256, 15657442, 1, 1, 1, 1, "a b", 37, true},
        {502, 0, 10321256, 15657442, 1, 1, 1, 1, "a b", 37, true},
        {503, 0, 8388608, 1, 1, 1315860, 1, 1, "a b", 37, false},
        {503, 1, 1, 1, 1, 1, 1, 1, "a b", 37, false},
        {530, 0, 1, 1, 1, 1, 1, 1, "a b", 37, false},
        {531, 0, 1, 1, 1, 1, 1, 0, "a b", 37, false},
        {540, 0, 1, 1, 1, 1, 1, 0, "a b", 37, false},
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.lastRan);
        SCOPED_TRACE(c.hotfix);
        writeConfig({
            QStringLiteral("[Settings]"),
            QStringLiteral("LastRanVersion = %1").arg(c.lastRan),
            QStringLiteral("LastRanHotfix = %1").arg(c.hotfix),
            QStringLiteral("Labels Color = 1"),
            QStringLiteral("ToolbarButtonColor = 1"),
            QStringLiteral("SeenLabelColor = 1"),
            QStringLiteral("Text Color = 1"),
            QStringLiteral("FixTitlePrefix = 1"),
            QStringLiteral("RemoveKeywordsString = \"a b\""),
            QStringLiteral("[ScraperOptions]"),
            QStringLiteral("Country = \"France\""),
            QStringLiteral("[Custom Settings]"),
            QStringLiteral("Service 3 = \"Kino\""),
        });
        ReadSettings();
        const AppSettings& s = Settings();
        EXPECT_EQ(s.LabelsColor, c.labelsColor);
        EXPECT_EQ(s.ToolbarButtonColor, c.toolbarColor);
        EXPECT_EQ(s.SeenLabelColor, c.seenLabelColor);
        EXPECT_EQ(s.TextColor, c.textColor);
        EXPECT_EQ(s.FixTitlePrefix, c.fixTitlePrefix);
        EXPECT_EQ(s.UpdateThumbnails, c.updateThumbnails);
        EXPECT_EQ(s.RemoveKeywordsString, QString::fromLatin1(c.removeKeywords));
        EXPECT_EQ(s.ScraperCountry, c.country);
        EXPECT_EQ(s.LegacyCustomServiceNames.value(2), c.customNamesRead ? QStringLiteral("Kino") : QString());
    }
}

TEST_F(AppSettingsTest, LegacyBatchUpdateKeysApplyOnlyWhileStored)
{
    struct Case
    {
        const char* name;
        QStringList settings;
        QStringList scraper;
        int updateThumbnails;
        int updateTitle;
        int updateAlternativeTitle;
    };
    const Case cases[] = {
        {"no legacy keys: the stored or default choices", {}, {}, 0, 0, 0},
        {"covers may be overwritten", {QStringLiteral("Dont Overwrite Covers = 0")}, {}, 1, 0, 0},
        {"covers kept", {QStringLiteral("Dont Overwrite Covers = 1")}, {QStringLiteral("UpdateThumbnails = 1")}, 0, 0, 0},
        {"own key of the covers", {}, {QStringLiteral("UpdateThumbnails = 1")}, 1, 0, 0},
        {"titles may be updated", {QStringLiteral("DontUpdateTitles = 0")}, {}, 0, 1, 1},
        {"titles kept unless chosen since",
         {QStringLiteral("DontUpdateTitles = 1")},
         {QStringLiteral("UpdateTitle = 1")},
         0, 1, 0},
        {"a legacy key without a number is ignored", {QStringLiteral("DontUpdateTitles = x")}, {}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AppSettings& s = readCurrentFile(c.settings, QStringList{QStringLiteral("[ScraperOptions]")} + c.scraper);
        EXPECT_EQ(s.UpdateThumbnails, c.updateThumbnails);
        EXPECT_EQ(s.UpdateTitle, c.updateTitle);
        EXPECT_EQ(s.UpdateAlternativeTitle, c.updateAlternativeTitle);
    }
}

TEST_F(AppSettingsTest, FolderDefaults)
{
    struct Case
    {
        QString databasePath;
        QString backups;
        QString expectedDatabasePath;
        QString expectedBackups;
    };
    const QString backupsDefault = kDocuments + QStringLiteral("/KIVO/Backups");
    const Case cases[] = {
        {kDocuments + QStringLiteral("/KIVO"), QString(), QString(), backupsDefault},
        {kDocuments + QStringLiteral("/KIVO/"), QStringLiteral("\\"), kDocuments + QStringLiteral("/KIVO/"), backupsDefault},
        {QStringLiteral("/media/films"), QStringLiteral("/"), QStringLiteral("/media/films"), backupsDefault},
        {QString(), QStringLiteral("/media/backups"), QString(), QStringLiteral("/media/backups")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.databasePath.toStdString());
        const AppSettings& s = readCurrentFile({QStringLiteral("DatabasePath = \"%1\"").arg(c.databasePath)},
                                               {QStringLiteral("[Paths]"), QStringLiteral("Backups = \"%1\"").arg(c.backups)});
        EXPECT_EQ(s.DatabasePath, c.expectedDatabasePath);
        EXPECT_EQ(s.Backups, c.expectedBackups);
    }
}

TEST_F(AppSettingsTest, FoldersWrittenOnAnotherSystemReadAsUnsetAndStayInTheFile)
{
    const QString backupsDefault = kDocuments + QStringLiteral("/KIVO/Backups");
    struct Case
    {
        QString stored;
        bool usable;
    };
    const Case cases[] = {
        {QStringLiteral("D:\\Backups"), false},
        {QStringLiteral("\\\\server\\share"), false},
        {QStringLiteral("relative/folder"), false},
        {QStringLiteral("/media/films"), true},
    };
    const QString settings = QStringLiteral("Settings");
    const QString paths = QStringLiteral("Paths");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        const AppSettings& s = readCurrentFile({QStringLiteral("DatabasePath = \"%1\"").arg(c.stored)},
                                               {QStringLiteral("[Paths]"), QStringLiteral("Backups = \"%1\"").arg(c.stored)});
        EXPECT_EQ(s.DatabasePath, c.usable ? c.stored : QString());
        EXPECT_EQ(s.Backups, c.usable ? c.stored : backupsDefault);
        // The exit's save leaves the user's texts as they are.
        SaveSettings();
        EXPECT_EQ(GetSettingString(settings, QStringLiteral("DatabasePath"), QString()), c.stored);
        EXPECT_EQ(GetSettingString(paths, QStringLiteral("Backups"), QString()), c.stored);
    }
    // A value set in their place (the options) is written.
    readCurrentFile({QStringLiteral("DatabasePath = \"D:\\Films\"")},
                    {QStringLiteral("[Paths]"), QStringLiteral("Backups = \"D:\\Backups\"")});
    Settings().Backups = QStringLiteral("/media/backups");
    SaveSettings();
    EXPECT_EQ(GetSettingString(paths, QStringLiteral("Backups"), QString()), QStringLiteral("/media/backups"));
    EXPECT_EQ(GetSettingString(settings, QStringLiteral("DatabasePath"), QString()), QStringLiteral("D:\\Films"));
}

TEST_F(AppSettingsTest, ValuesTheProgramCannotUseGetTheirDefaults)
{
    struct Case
    {
        const char* line;
        std::function<QString(const AppSettings&)> field;
        QString expected;
    };
    const auto number = [](int AppSettings::*field) {
        return [field](const AppSettings& s) { return QString::number(s.*field); };
    };
    const auto text = [](QString AppSettings::*field) { return [field](const AppSettings& s) { return s.*field; }; };
    const Case cases[] = {
        {"ZoomFactor = abc", number(&AppSettings::ZoomFactor), QStringLiteral("100")},
        {"ZoomFactor =", number(&AppSettings::ZoomFactor), QStringLiteral("100")},
        {"ZoomFactor = 20", number(&AppSettings::ZoomFactor), QStringLiteral("100")},
        {"ZoomFactor = 4000", number(&AppSettings::ZoomFactor), QStringLiteral("100")},
        {"ZoomFactor = 99999999999", number(&AppSettings::ZoomFactor), QStringLiteral("100")},
        {"ZoomFactor = 150", number(&AppSettings::ZoomFactor), QStringLiteral("150")},
        {"ZoomFactor = \"150\"", number(&AppSettings::ZoomFactor), QStringLiteral("100")},
        {"ShowCollections = yes", number(&AppSettings::ShowCollections), QStringLiteral("1")},
        {"ShowCollections = 0", number(&AppSettings::ShowCollections), QStringLiteral("0")},
        {"Glow Color = 9", number(&AppSettings::GlowColor), QStringLiteral("0")},
        {"Glow Color = -1", number(&AppSettings::GlowColor), QStringLiteral("0")},
        {"Glow Color = 5", number(&AppSettings::GlowColor), QStringLiteral("5")},
        {"Even Color = -5", number(&AppSettings::EvenColor), QStringLiteral("15794160")},
        {"Even Color = 16777216", number(&AppSettings::EvenColor), QStringLiteral("15794160")},
        {"Even Text Color = x", number(&AppSettings::EvenTextColor), QStringLiteral("0")},
        {"SaveAfterEverySoManyDuringBatchUpdate = 0", number(&AppSettings::SaveAfterEverySoManyDuringBatchUpdate),
         QStringLiteral("25")},
        {"PosterSlideShowInterval = 0", number(&AppSettings::PosterSlideShowInterval), QStringLiteral("5")},
        {"Language = 35", number(&AppSettings::Language), QStringLiteral("-1")},
        {"Language = -2", number(&AppSettings::Language), QStringLiteral("-1")},
        {"Language = 34", number(&AppSettings::Language), QStringLiteral("34")},
        {"SortColumn = 64", number(&AppSettings::SortColumn), QStringLiteral("0")},
        {"CurrentDatabase = -1", number(&AppSettings::CurrentDatabase), QStringLiteral("0")},
        {"DVDBOX_MARGIN = 0", number(&AppSettings::DVDBOX_MARGIN), QStringLiteral("6")},
        {"CustomJPEGQualityInHtmlExport = 101", number(&AppSettings::CustomJPEGQualityInHtmlExport),
         QStringLiteral("90")},
        {"ScreenFontSize = 0", number(&AppSettings::ScreenFontSize), QStringLiteral("8")},
        {"ScreenFont = \"\"", text(&AppSettings::ScreenFont), QStringLiteral("Tahoma")},
        {"ScreenFont = \"Verdana\"", text(&AppSettings::ScreenFont), QStringLiteral("Tahoma")},
        {"ScreenFont = \"DejaVu Sans\"", text(&AppSettings::ScreenFont), QStringLiteral("DejaVu Sans")},
        {"PrintFont = \"  \"", text(&AppSettings::PrintFont), QStringLiteral("Arial")},
        {"RenameMediaFormat = \"\"", text(&AppSettings::RenameMediaFormat), QStringLiteral("%T (%C, %Y) %V %3")},
        {"Prefixes = \"\"", [](const AppSettings& s) { return QString::number(s.Prefixes.size()); }, QStringLiteral("0")},
        {"CustomField1 = \"\"", text(&AppSettings::CustomField1), QStringLiteral("Custom Field 1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(c.field(readCurrentFile({QString::fromLatin1(c.line)})), c.expected);
    }
}

TEST_F(AppSettingsTest, OutOfRangeValuesOfOtherSections)
{
    const AppSettings& s = readCurrentFile({}, {
        QStringLiteral("[ScraperOptions]"),
        QStringLiteral("Country = 71"),
        QStringLiteral("Language = 69"),
        QStringLiteral("CurrentScraper = 2"),
        QStringLiteral("NuberOfActorsToImport = -3"),
        QStringLiteral("[WebSources]"),
        QStringLiteral("TmdbApi = \"ftp://api.example\""),
        QStringLiteral("TvdbApiKey = \"\""),
        QStringLiteral("ImdbSite = \"http://127.0.0.1:8080\""),
    });
    EXPECT_EQ(s.ScraperCountry, 37);
    EXPECT_EQ(s.ScraperLanguage, 0);
    EXPECT_EQ(s.CurrentScraper, 0);
    EXPECT_EQ(s.NuberOfActorsToImport, 5);
    EXPECT_EQ(s.TmdbApi, QStringLiteral("https://api.themoviedb.org"));
    EXPECT_EQ(s.TvdbApiKey, QStringLiteral("4C7E21B9-A05D-4F3A-8E62-D19B7C40A5F8"));
    EXPECT_EQ(s.ImdbSite, QStringLiteral("https://www.imdb.com")) << "web sources are reached over https only";
}

TEST_F(AppSettingsTest, PlainHttpWebSourcesOnlyWhereTheTestBuildAllowsThem)
{
    const QStringList lines{QStringLiteral("[WebSources]"), QStringLiteral("ImdbSite = \"http://127.0.0.1:8080\""),
                            QStringLiteral("TmdbApi = \"https://127.0.0.1:8443\""),
                            QStringLiteral("BarcodeApi = \"http://\"")};
    EXPECT_EQ(readCurrentFile({}, lines).ImdbSite, QStringLiteral("https://www.imdb.com"));
    AllowPlainHttpWebSources(true);
    const AppSettings& s = readCurrentFile({}, lines);
    AllowPlainHttpWebSources(false);
    EXPECT_EQ(s.ImdbSite, QStringLiteral("http://127.0.0.1:8080"));
    EXPECT_EQ(s.TmdbApi, QStringLiteral("https://127.0.0.1:8443"));
    EXPECT_EQ(s.BarcodeApi, QStringLiteral("https://api.upcitemdb.com")) << "a scheme alone is no address";
}

TEST_F(AppSettingsTest, SortIsKeptOnlyWithUseLastSort)
{
    readCurrentFile({QStringLiteral("UseLastSort = 0"), QStringLiteral("SortColumn = 12"), QStringLiteral("SortDirection = 0")});
    EXPECT_EQ(Settings().SortColumn, 12);
    SaveSettings();
    EXPECT_EQ(GetSettingInt(QStringLiteral("Settings"), QStringLiteral("SortColumn"), 99), 0);
    EXPECT_EQ(GetSettingInt(QStringLiteral("Settings"), QStringLiteral("SortDirection"), 99), -1);

    Settings().UseLastSort = 1;
    SaveSettings();
    EXPECT_EQ(GetSettingInt(QStringLiteral("Settings"), QStringLiteral("SortColumn"), 99), 12);
    EXPECT_EQ(GetSettingInt(QStringLiteral("Settings"), QStringLiteral("SortDirection"), 99), 0);
}

TEST_F(AppSettingsTest, WebSourcesStayOutOfTheFileUntilChanged)
{
    ReadSettings();
    SaveSettings();
    EXPECT_FALSE(SettingsStoreText().contains(QStringLiteral("[WebSources]")));

    UpdateSettings([](AppSettings& s) {
        s.TvdbApiKey = QStringLiteral("0123-OWN-KEY");
        s.MakerSite = QStringLiteral("http://127.0.0.1:9000/");
    });
    SaveSettings();
    EXPECT_EQ(GetSettingString(QStringLiteral("WebSources"), QStringLiteral("TvdbApiKey"), QString()),
              QStringLiteral("0123-OWN-KEY"));
    EXPECT_EQ(OnlineHelpAddress(Settings()), QStringLiteral("http://127.0.0.1:9000/online-help.html"));

    // Back to the default: the stored key is replaced, not left behind.
    UpdateSettings([](AppSettings& s) { s.TvdbApiKey = DefaultAppSettings(SettingsEnvironment()).TvdbApiKey; });
    SaveSettings();
    EXPECT_EQ(GetSettingString(QStringLiteral("WebSources"), QStringLiteral("TvdbApiKey"), QString()),
              QStringLiteral("4C7E21B9-A05D-4F3A-8E62-D19B7C40A5F8"));
}

TEST_F(AppSettingsTest, DefaultEnvironmentOfTheProgram)
{
    LanguageTable::Instance().LoadBuiltInTexts();
    SetCountryIndexLookup([](const QString& name) { return name == QStringLiteral("France") ? 11 : -1; });
    const SettingsEnvironment e = DefaultSettingsEnvironment();
    SetCountryIndexLookup(nullptr);
    EXPECT_EQ(e.documentsFolder, GetMyDocumentsFolder());
    EXPECT_EQ(e.defaultDataLocation, GetMyDocumentsFolder() + QStringLiteral("/KIVO"));
    EXPECT_EQ(e.systemWindowTextColor, 0) << "black without a GUI";
    EXPECT_EQ(e.customFieldName, QStringLiteral("Custom Field"));
    ASSERT_TRUE(e.countryIndexOfName);
    EXPECT_EQ(e.countryIndexOfName(QStringLiteral("France")), 11);
    ASSERT_TRUE(e.currentLanguage);
    EXPECT_EQ(e.currentLanguage(), LanguageTable::Instance().GetCurrentLanguage());
    EXPECT_EQ(e.programVersion, 540);
}

TEST_F(AppSettingsTest, SaveCallsTheRegisteredHooks)
{
    int calls = 0;
    const int id = AddSettingsSavedHook([&calls] { ++calls; });
    SaveSettings();
    SaveSettings();
    RemoveSettingsSavedHook(id);
    SaveSettings();
    EXPECT_EQ(calls, 2);
}

// A value other than the default for every setting the file keeps.
AppSettings everySettingChanged()
{
    AppSettings s = DefaultAppSettings(SettingsEnvironment());
    for (const SettingEntry& entry : AppSettingsEntries()) {
        if (entry.write == SettingWrite::Never)
            continue;
        if (entry.intField) {
            int& value = s.*entry.intField;
            value = value < entry.maximum ? value + 1 : value - 1;
        } else if (entry.textField) {
            // A folder must be an absolute path to be read back.
            s.*entry.textField = QString(entry.keepRefusedText ? QStringLiteral("/media/%1 [\"x\"]")
                                                               : QStringLiteral("https://127.0.0.1/%1 [\"x\"]"))
                                     .arg(QString::fromUtf16(entry.key));
        }
    }
    s.LastRanVersion = 540;
    s.LastRanHotfix = 0;
    s.Language = 7;
    s.UpdateThumbnails = 0;
    s.ScreenFont = QStringLiteral("DejaVu Sans");
    s.MoviesFolders = {QStringLiteral("/films"), QString(), QStringLiteral("/more [HD] films")};
    s.TVSeriesFolders = {QStringLiteral("/series")};
    s.Prefixes = {QStringLiteral("Le"), QStringLiteral("La")};
    s.OverriddenGenres = QStringList(OverriddenGenreCount);
    s.OverriddenGenres[0] = QStringLiteral("Krimi \"noir\"");
    s.OverriddenGenres[38] = QStringLiteral("Letzte");
    s.AdultCriteria = {false, true, true, false, false, true, false, false, true};
    s.ExportSeparator = QLatin1Char(',');
    s.ImportSeparator = QLatin1Char('|');
    s.MainColumns = {5, 0, 12};
    s.MainColumnsWidths = {100, 50, 0};
    s.ExportColumns = {3, 1, 63};
    s.ColumnWidth = QVector<int>(ColumnIdCount, 42);
    s.ImportColumns = QVector<int>(ImportColumnCount, 99);
    s.ImportColumns[0] = 7;
    return s;
}

TEST_F(AppSettingsTest, EverySettingSurvivesSaveAndReload)
{
    const AppSettings changed = everySettingChanged();
    currentLanguage = changed.Language;
    Settings() = changed;
    SaveSettings();
    ASSERT_TRUE(SaveSettingsFile());

    ResetSettingsStore();
    Settings() = DefaultAppSettings(SettingsEnvironment());
    ReadSettings();
    const AppSettings& reread = Settings();
    EXPECT_TRUE(reread == changed);
    for (const SettingEntry& entry : AppSettingsEntries()) {
        SCOPED_TRACE(QString::fromUtf16(entry.key).toStdString());
        if (entry.intField) {
            EXPECT_EQ(reread.*entry.intField, changed.*entry.intField);
        } else if (entry.textField) {
            EXPECT_EQ(reread.*entry.textField, changed.*entry.textField);
        }
    }
    EXPECT_EQ(reread.MoviesFolders, changed.MoviesFolders);
    EXPECT_EQ(reread.OverriddenGenres, changed.OverriddenGenres);
    EXPECT_EQ(reread.AdultCriteria, changed.AdultCriteria);
    EXPECT_EQ(reread.MainColumnsWidths, changed.MainColumnsWidths);
    EXPECT_EQ(reread.ColumnWidth, changed.ColumnWidth);
    EXPECT_EQ(reread.ImportColumns, changed.ImportColumns);
}

TEST_F(AppSettingsTest, EachMemberHasOneKey)
{
    QSet<QString> keys;
    QList<int AppSettings::*> ints;
    QList<QString AppSettings::*> texts;
    for (const SettingEntry& entry : AppSettingsEntries()) {
        const QString key = QString::fromUtf16(entry.section).toLower() + QLatin1Char('/') + QString::fromUtf16(entry.key);
        EXPECT_FALSE(keys.contains(key)) << key.toStdString();
        keys.insert(key);
        if (entry.intField) {
            EXPECT_FALSE(ints.contains(entry.intField)) << key.toStdString();
            ints.append(entry.intField);
        }
        if (entry.textField) {
            EXPECT_FALSE(texts.contains(entry.textField)) << key.toStdString();
            texts.append(entry.textField);
        }
        EXPECT_EQ(entry.type == SettingType::Encoded, entry.codec != nullptr) << key.toStdString();
    }
}

} // namespace
