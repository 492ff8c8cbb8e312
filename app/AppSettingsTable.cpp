#include "app/AppSettingsTable.h"

#include "app/AppSettingsCodecs.h"
#include "app/AppSettingsWebSources.h"
#include "app/LanguageTable.h"

#include <QDir>


bool IsUsableFolderSetting(const QString& text)
{
    return text.isEmpty() || QDir::isAbsolutePath(text);
}

namespace {

constexpr const char16_t* kSettings = u"Settings";
// The column keys are written under this spelling; sections are found
// without regard to case, so it is the same section.
constexpr const char16_t* kSettingsLower = u"settings";
constexpr const char16_t* kScraper = u"ScraperOptions";
constexpr const char16_t* kPaths = u"Paths";
constexpr const char16_t* kDefaults = u"Defaults";
constexpr const char16_t* kCustom = u"Custom Settings";
constexpr const char16_t* kWeb = u"WebSources";

constexpr int LanguageCount = LanguageTable::LanguageCount;
// Entries of the language and country tables of the vocabulary.
constexpr int ScraperLanguageCount = 69;
constexpr int CountryCount = 71;

constexpr const char16_t* kDefaultMainColumns = u"00-01-02-03-05-06";
constexpr const char16_t* kDefaultExportColumns = u"00-01-02-03-05-06";
constexpr const char16_t* kDefaultColumnWidths =
    u"003-030-005-015-004-030-030-050-003-050-020-002-010-030-010-030-030-010-007-002-050-015-002-002-010";

constexpr SettingEntry Int(const char16_t* section, const char16_t* key, int AppSettings::*field, int value)
{
    SettingEntry e;
    e.section = section;
    e.key = key;
    e.type = SettingType::Int;
    e.intField = field;
    e.intDefault = value;
    return e;
}

constexpr SettingEntry Color(const char16_t* section, const char16_t* key, int AppSettings::*field, int value)
{
    SettingEntry e = Int(section, key, field, value).Range(0, 0xFFFFFF);
    e.type = SettingType::Color;
    return e;
}

constexpr SettingEntry SystemTextColor(const char16_t* section, const char16_t* key, int AppSettings::*field)
{
    SettingEntry e = Color(section, key, field, 0);
    e.type = SettingType::SystemTextColor;
    return e;
}

constexpr SettingEntry Text(const char16_t* section, const char16_t* key, QString AppSettings::*field,
                            const char16_t* value)
{
    SettingEntry e;
    e.section = section;
    e.key = key;
    e.type = SettingType::Text;
    e.textField = field;
    e.textDefault = value;
    return e;
}

constexpr SettingEntry Encoded(const char16_t* section, const char16_t* key, const SettingCodec* codec,
                               const char16_t* value)
{
    SettingEntry e;
    e.section = section;
    e.key = key;
    e.type = SettingType::Encoded;
    e.codec = codec;
    e.textDefault = value;
    return e;
}

bool IsNotBlank(const QString& text)
{
    return !text.trimmed().isEmpty();
}

bool IsWebAddress(const QString& text)
{
    return IsWebSourceAddress(text);
}

int CurrentLanguage(const AppSettings& s, const SettingsEnvironment& environment)
{
    return environment.currentLanguage ? environment.currentLanguage() : s.Language;
}

// Without "UseLastSort" the next run starts unsorted.
int SortColumnToKeep(const AppSettings& s, const SettingsEnvironment&)
{
    return s.UseLastSort ? s.SortColumn : 0;
}

int SortDirectionToKeep(const AppSettings& s, const SettingsEnvironment&)
{
    return s.UseLastSort ? s.SortDirection : -1;
}

int ThisVersion(const AppSettings&, const SettingsEnvironment& environment)
{
    return environment.programVersion;
}

int NoHotfix(const AppSettings&, const SettingsEnvironment&)
{
    return 0;
}

const SettingCodec OverriddenGenresCodec = {
    [](AppSettings& s, const QString& text, const StoredTextLookup&) { s.OverriddenGenres = DecodeOverriddenGenres(text); },
    [](const AppSettings& s) { return EncodeOverriddenGenres(s.OverriddenGenres); }};

const SettingCodec MoviesFoldersCodec = {
    [](AppSettings& s, const QString& text, const StoredTextLookup&) { s.MoviesFolders = SplitSettingList(text, u'|'); },
    [](const AppSettings& s) { return JoinSettingList(s.MoviesFolders, u'|'); }};

const SettingCodec TVSeriesFoldersCodec = {
    [](AppSettings& s, const QString& text, const StoredTextLookup&) { s.TVSeriesFolders = SplitSettingList(text, u'|'); },
    [](const AppSettings& s) { return JoinSettingList(s.TVSeriesFolders, u'|'); }};

const SettingCodec PrefixesCodec = {
    [](AppSettings& s, const QString& text, const StoredTextLookup&) { s.Prefixes = SplitSettingList(text, u','); },
    [](const AppSettings& s) { return JoinSettingList(s.Prefixes, u','); }};

const SettingCodec AdultCriteriaCodec = {
    [](AppSettings& s, const QString& text, const StoredTextLookup&) { s.AdultCriteria = DecodeAdultCriteria(text); },
    [](const AppSettings& s) { return EncodeAdultCriteria(s.AdultCriteria); }};

const SettingCodec SeparatorCharCodec = {
    [](AppSettings& s, const QString& text, const StoredTextLookup&) {
        const SettingSeparators separators = DecodeSeparators(text);
        s.ExportSeparator = separators.exportSeparator;
        s.ImportSeparator = separators.importSeparator;
    },
    [](const AppSettings& s) { return EncodeSeparators(s.ExportSeparator, s.ImportSeparator); }};

// The widths belong to the columns: both are decoded together.
const SettingCodec MainColumnsCodec = {
    [](AppSettings& s, const QString& text, const StoredTextLookup& stored) {
        const ColumnLayout layout = DecodeMainColumns(
            text, stored(u"MainColumnsWidths"), QString::fromUtf16(kDefaultMainColumns));
        s.MainColumns = layout.ids;
        s.MainColumnsWidths = layout.widths;
    },
    [](const AppSettings& s) { return EncodeNumberList(s.MainColumns); }};

const SettingCodec MainColumnsWidthsCodec = {
    nullptr, [](const AppSettings& s) { return EncodeNumberList(s.MainColumnsWidths); }};

const SettingCodec ExportColumnsCodec = {
    [](AppSettings& s, const QString& text, const StoredTextLookup& stored) {
        const ColumnLayout layout =
            DecodeExportColumns(text, stored(u"ColumnWidth"), QString::fromUtf16(kDefaultExportColumns),
                                QString::fromUtf16(kDefaultColumnWidths));
        s.ExportColumns = layout.ids;
        s.ColumnWidth = layout.widths;
    },
    [](const AppSettings& s) { return EncodeExportColumns(s.ExportColumns); }};

const SettingCodec ColumnWidthCodec = {
    nullptr, [](const AppSettings& s) { return EncodeExportColumnWidths(s.ColumnWidth); }};

const SettingCodec ImportColumnsCodec = {
    [](AppSettings& s, const QString& text, const StoredTextLookup&) { s.ImportColumns = DecodeImportColumns(text); },
    [](const AppSettings& s) { return EncodeImportColumns(s.ImportColumns); }};

// clang-format off
const SettingEntry kEntries[] = {
    Int(kSettings, u"ShowCollections", &AppSettings::ShowCollections, 1),
    Int(kSettings, u"HideAdultContent", &AppSettings::HideAdultContent, 0),
    Text(kSettings, u"Databases", &AppSettings::Databases, u"*"),
    Int(kSettings, u"CurrentDatabase", &AppSettings::CurrentDatabase, 0).Range(0, INT_MAX),
    Int(kSettings, u"LimitNumberOfMoviesToAdd", &AppSettings::LimitNumberOfMoviesToAdd, 0),
    Int(kSettings, u"NrLimitNumberOfMoviesToAdd", &AppSettings::NrLimitNumberOfMoviesToAdd, 10).Range(1, INT_MAX),
    Int(kSettings, u"LastUsedSearchTab", &AppSettings::LastUsedSearchTab, 0),
    Int(kSettings, u"UseExternalPlayer", &AppSettings::UseExternalPlayer, 0),
    Text(kSettings, u"ExternalPlayerFilePath", &AppSettings::ExternalPlayerFilePath, u""),
    Text(kSettings, u"ExternalPlayerParameters", &AppSettings::ExternalPlayerParameters, u""),
    Int(kSettings, u"CoverAspectMode", &AppSettings::CoverAspectMode, 3).Range(0, 3),
    Int(kSettings, u"ResizeThumbnailsInHtmlExport", &AppSettings::ResizeThumbnailsInHtmlExport, 1),
    Int(kSettings, u"IncludePlayerInHtmlExport", &AppSettings::IncludePlayerInHtmlExport, 1),
    Int(kSettings, u"ThumbnailHeightInHtmlExport", &AppSettings::ThumbnailHeightInHtmlExport, 350).Range(1, INT_MAX),
    Int(kSettings, u"DeleteMediaFiles", &AppSettings::DeleteMediaFiles, 0),
    Int(kSettings, u"StartFullScreen", &AppSettings::StartFullScreen, 0),
    Int(kSettings, u"SortSecondaryColumn", &AppSettings::SortSecondaryColumn, 1),
    Int(kSettings, u"ShowReservedPositions", &AppSettings::ShowReservedPositions, 1),
    Int(kSettings, u"ScreenFontSize", &AppSettings::ScreenFontSize, 8).Range(1, 200),
    Int(kSettings, u"DoubleClickMode", &AppSettings::DoubleClickMode, 0),
    Int(kSettings, u"DoubleClickThumbnailMode", &AppSettings::DoubleClickThumbnailMode, 0),
    Int(kSettings, u"ZoomFactor", &AppSettings::ZoomFactor, 100).Range(50, 400),
    Text(kSettings, u"ScreenFont", &AppSettings::ScreenFont, u"Tahoma").Checked(IsNotBlank),
    Text(kSettings, u"Skin", &AppSettings::Skin, u""),
    Int(kSettings, u"UseProxy", &AppSettings::UseProxy, 0),
    Int(kSettings, u"PosterMode", &AppSettings::PosterMode, 1),
    Int(kSettings, u"SearchOnSearch", &AppSettings::SearchOnSearch, 1),
    Text(kSettings, u"ProxyServer", &AppSettings::ProxyServer, u""),
    Int(kSettings, u"EnableDelete", &AppSettings::EnableDelete, 0),
    Int(kSettings, u"Renumber", &AppSettings::Renumber, 0),
    Int(kSettings, u"RenameMediaAll", &AppSettings::RenameMediaAll, 0),
    Text(kSettings, u"RenameMediaFormat", &AppSettings::RenameMediaFormat, u"%T (%C, %Y) %V %3").Checked(IsNotBlank),
    Text(kSettings, u"DefaultThumbnail", &AppSettings::DefaultThumbnail, u""),
    Int(kSettings, u"ShowSeenMode", &AppSettings::ShowSeenMode, 0),
    Text(kSettings, u"IgnoreKeywordsString", &AppSettings::IgnoreKeywordsString, u"Trailer"),
    Int(kSettings, u"IgnoreKeywords", &AppSettings::IgnoreKeywords, 1),
    Text(kSettings, u"RemoveKeywordsString", &AppSettings::RemoveKeywordsString, u"unrated,proper,limited,internal,telesync,dvdrip,bdrip,xvid,hdtv,1080p,720p,bluray,x264,x265,hevc"),
    Int(kSettings, u"RemoveKeywords", &AppSettings::RemoveKeywords, 1),
    Int(kSettings, u"NumberDisplayMode", &AppSettings::NumberDisplayMode, 0),
    Int(kSettings, u"BookshelfShowNumbers", &AppSettings::BookshelfShowNumbers, 0),
    Int(kSettings, u"BookshelfShowTitles", &AppSettings::BookshelfShowTitles, 1),
    Int(kSettings, u"BookshelfShowLoaned", &AppSettings::BookshelfShowLoaned, 1),
    Int(kSettings, u"BookshelfShowSeasonsLabel", &AppSettings::BookshelfShowSeasonsLabel, 1),
    Int(kSettings, u"BookshelfShowSeen", &AppSettings::BookshelfShowSeen, 1),
    Int(kSettings, u"BookshelfShowFavoriteIcon", &AppSettings::BookshelfShowFavoriteIcon, 1),
    Int(kSettings, u"ShowBluRayBoxes", &AppSettings::ShowBluRayBoxes, 7),
    Int(kSettings, u"Show4KBoxes", &AppSettings::Show4KBoxes, 11),
    Int(kSettings, u"UseFixedGlowColors", &AppSettings::UseFixedGlowColors, 1),
    Int(kSettings, u"DVDBOX_MARGIN", &AppSettings::DVDBOX_MARGIN, 6).Range(2, 100),
    Int(kSettings, u"BookShelfStyle", &AppSettings::BookShelfStyle, 3).Range(0, INT_MAX),
    Int(kSettings, u"CustomBackgroundOffset", &AppSettings::CustomBackgroundOffset, 0),
    Text(kSettings, u"CustomBackground", &AppSettings::CustomBackground, u""),
    Int(kSettings, u"IgnorePrefixOnTitleSort", &AppSettings::IgnorePrefixOnTitleSort, 1),
    Int(kSettings, u"UseMediaInfo", &AppSettings::UseMediaInfo, 0),
    Text(kSettings, u"MediaInfoPath", &AppSettings::MediaInfoPath, u""),
    Int(kSettings, u"AutoRetrieveTVSeries", &AppSettings::AutoRetrieveTVSeries, 1),
    Int(kSettings, u"ThumbnailQuality", &AppSettings::ThumbnailQuality, 1),
    Int(kSettings, u"MarkAsSeenWhenPlaying", &AppSettings::MarkAsSeenWhenPlaying, 1),
    Int(kSettings, u"SaveDuringBatchUpdate", &AppSettings::SaveDuringBatchUpdate, 1),
    Int(kSettings, u"SaveAfterEverySoManyDuringBatchUpdate", &AppSettings::SaveAfterEverySoManyDuringBatchUpdate, 25).Range(1, INT_MAX),
    Int(kSettings, u"ShowTVSeriesBoxes", &AppSettings::ShowTVSeriesBoxes, 1),
    Int(kSettings, u"ShowVHSBoxes", &AppSettings::ShowVHSBoxes, 1),
    Int(kScraper, u"CurrentScraper", &AppSettings::CurrentScraper, 0).Range(0, 1),
    Int(kScraper, u"ImportTags", &AppSettings::ImportTags, 1),
    Int(kScraper, u"TitleType", &AppSettings::TitleType, 1),
    Int(kScraper, u"StoryLineType", &AppSettings::StoryLineType, 0),
    Int(kScraper, u"AlternativeTitleType", &AppSettings::AlternativeTitleType, 0),
    Int(kScraper, u"Country", &AppSettings::ScraperCountry, 37).Range(0, CountryCount - 1),
    Int(kScraper, u"Language", &AppSettings::ScraperLanguage, 0).Range(0, ScraperLanguageCount - 1),
    Int(kScraper, u"NuberOfActorsToImport", &AppSettings::NuberOfActorsToImport, 5).Range(0, INT_MAX),
    Int(kScraper, u"NuberOfWritersToImport", &AppSettings::NuberOfWritersToImport, 5).Range(0, INT_MAX),
    Int(kScraper, u"NuberOfDirectorsToImport", &AppSettings::NuberOfDirectorsToImport, 5).Range(0, INT_MAX),
    Int(kScraper, u"ImportActorPhotos", &AppSettings::ImportActorPhotos, 1),
    Int(kScraper, u"UseActorsWithPictureFirst", &AppSettings::UseActorsWithPictureFirst, 1),
    Int(kScraper, u"UseIMDbRatings", &AppSettings::UseIMDbRatings, 1),
    Int(kScraper, u"ImportIMDbExclusives", &AppSettings::ImportIMDbExclusives, 1),
    Int(kScraper, u"UseTVDbThumbnailAsMain", &AppSettings::UseTVDbThumbnailAsMain, 0),
    Int(kScraper, u"UseTVDbPlotAsMain", &AppSettings::UseTVDbPlotAsMain, 0),
    Int(kScraper, u"SaveThumbnailToMediaFolder", &AppSettings::SaveThumbnailToMediaFolder, 1),
    Int(kScraper, u"ImportPosters", &AppSettings::ImportPosters, 1),
    Int(kScraper, u"ImportBackdrops", &AppSettings::ImportBackdrops, 1),
    Int(kScraper, u"ImportTomatoMeter", &AppSettings::ImportTomatoMeter, 1),
    Int(kScraper, u"ImportCollections", &AppSettings::ImportCollections, 1),
    Int(kScraper, u"IncludeAdultResults", &AppSettings::IncludeAdultResults, 0),
    Int(kScraper, u"UpdateTitle", &AppSettings::UpdateTitle, 0),
    Int(kScraper, u"UpdateTagline", &AppSettings::UpdateTagline, 1),
    Int(kScraper, u"UpdateAlternativeTitle", &AppSettings::UpdateAlternativeTitle, 0),
    Int(kScraper, u"UpdateCountry", &AppSettings::UpdateCountry, 1),
    Int(kScraper, u"UpdateCast", &AppSettings::UpdateCast, 1),
    Int(kScraper, u"UpdateDirectors", &AppSettings::UpdateDirectors, 1),
    Int(kScraper, u"UpdateWriters", &AppSettings::UpdateWriters, 1),
    Int(kScraper, u"UpdateComposers", &AppSettings::UpdateComposers, 1),
    Int(kScraper, u"UpdateGenres", &AppSettings::UpdateGenres, 1),
    Int(kScraper, u"UpdateStoryline", &AppSettings::UpdateStoryline, 1),
    Int(kScraper, u"UpdateTrailer", &AppSettings::UpdateTrailer, 1),
    Int(kScraper, u"UpdateCertification", &AppSettings::UpdateCertification, 1),
    Int(kScraper, u"UpdateYear", &AppSettings::UpdateYear, 1),
    Int(kScraper, u"UpdateLanguages", &AppSettings::UpdateLanguages, 1),
    Int(kScraper, u"UpdateDuration", &AppSettings::UpdateDuration, 1),
    Int(kScraper, u"UpdateRating", &AppSettings::UpdateRating, 1),
    Int(kScraper, u"UpdateStudio", &AppSettings::UpdateStudio, 1),
    Int(kScraper, u"UpdateAwards", &AppSettings::UpdateAwards, 1),
    Int(kScraper, u"UpdateAspectRatio", &AppSettings::UpdateAspectRatio, 1),
    Int(kScraper, u"UpdateColor", &AppSettings::UpdateColor, 1),
    Int(kSettings, u"ShowCharacters", &AppSettings::ShowCharacters, 1),
    Int(kSettings, u"SortOnFamilyName", &AppSettings::SortOnFamilyName, 1),
    Int(kSettings, u"ShowSeasonInfoInTVSeriesNames", &AppSettings::ShowSeasonInfoInTVSeriesNames, 1),
    Text(kSettings, u"LastUsedTitleSearch", &AppSettings::LastUsedTitleSearch, u""),
    Int(kSettings, u"MatchCaseSearch", &AppSettings::MatchCaseSearch, 0),
    Int(kSettings, u"MatchWholeWordSearch", &AppSettings::MatchWholeWordSearch, 0),
    Int(kSettings, u"AlternativeTitleSearch", &AppSettings::AlternativeTitleSearch, 0),
    Int(kSettings, u"ShowDurationInHoursMinutes", &AppSettings::ShowDurationInHoursMinutes, 0),
    Encoded(kSettings, u"OverriddenGenres", &OverriddenGenresCodec, u""),
    Int(kSettings, u"BrowseUseFirstEntry", &AppSettings::BrowseUseFirstEntry, 0),
    Int(kSettings, u"BrowseQueryIMDB", &AppSettings::BrowseQueryIMDB, 1),
    Int(kSettings, u"BrowsePosponeSelection", &AppSettings::BrowsePosponeSelection, 1),
    Int(kSettings, u"BrowseUseNFO", &AppSettings::BrowseUseNFO, 1),
    Int(kSettings, u"BrowseCreateNFO", &AppSettings::BrowseCreateNFO, 1),
    Int(kSettings, u"IgnoreDriveLetters", &AppSettings::IgnoreDriveLetters, 1),
    Int(kSettings, u"BrowseUseCover", &AppSettings::BrowseUseCover, 1),
    Int(kSettings, u"OnlyUnseenRandom", &AppSettings::OnlyUnseenRandom, 1),
    Int(kSettings, u"ExpandMovieDetailsPanelForRandomMovie", &AppSettings::ExpandMovieDetailsPanelForRandomMovie, 0),
    Int(kSettings, u"ScanSubFolders", &AppSettings::ScanSubFolders, 1),
    Int(kSettings, u"ScanForNewMedia", &AppSettings::ScanForNewMedia, 0),
    Int(kSettings, u"ScanForRemovedMedia", &AppSettings::ScanForRemovedMedia, 0),
    Int(kSettings, u"ScanForMovedMedia", &AppSettings::ScanForMovedMedia, 0),
    Encoded(kSettings, u"MoviesFolders", &MoviesFoldersCodec, u""),
    Int(kSettings, u"ScanForNewTVSeries", &AppSettings::ScanForNewTVSeries, 0),
    Int(kSettings, u"ScanForNewEpisodes", &AppSettings::ScanForNewEpisodes, 0),
    Encoded(kSettings, u"TVSeriesFolders", &TVSeriesFoldersCodec, u""),
    Int(kSettings, u"SortColumn", &AppSettings::SortColumn, 0).Range(0, ColumnIdCount - 1).SavedAs(SortColumnToKeep),
    Int(kSettings, u"SortDirection", &AppSettings::SortDirection, 1).SavedAs(SortDirectionToKeep),
    Int(kSettings, u"LastUsedFilter", &AppSettings::LastUsedFilter, 34),
    Int(kSettings, u"Language", &AppSettings::Language, -1).Range(-1, LanguageCount - 1).SavedAs(CurrentLanguage),
    Int(kSettings, u"UseLastSort", &AppSettings::UseLastSort, 1),
    Int(kSettings, u"UseLastFilter", &AppSettings::UseLastFilter, 0),
    Int(kSettings, u"UseAddMovieDefaults", &AppSettings::UseAddMovieDefaults, 1),
    Int(kSettings, u"ImportMode", &AppSettings::ImportMode, 0),
    Int(kSettings, u"ShowExport", &AppSettings::ShowExport, 1),
    Int(kSettings, u"IncludeAllMovies", &AppSettings::IncludeAllMovies, 1),
    Int(kSettings, u"IncludeFavorites", &AppSettings::IncludeFavorites, 1),
    Int(kSettings, u"IncludeLatestAdditions", &AppSettings::IncludeLatestAdditions, 1),
    Int(kSettings, u"HTMLSortOrder", &AppSettings::HTMLSortOrder, 1),
    Int(kSettings, u"ShowHTMLResult", &AppSettings::ShowHTMLResult, 1),
    Int(kSettings, u"EnableLoanHistory", &AppSettings::EnableLoanHistory, 1),
    Int(kSettings, u"NumberOfLatestAdditions", &AppSettings::NumberOfLatestAdditions, 10).Range(1, 999),
    Int(kSettings, u"CheckForUpdates", &AppSettings::CheckForUpdates, 1),
    Int(kSettings, u"FixTitlePrefix", &AppSettings::FixTitlePrefix, 0),
    Int(kSettings, u"ShowAKAinSearchResults", &AppSettings::ShowAKAinSearchResults, 1),
    Int(kSettings, u"ShowRatings", &AppSettings::ShowRatings, 0),
    Int(kSettings, u"ShowNumberOfVotes", &AppSettings::ShowNumberOfVotes, 1),
    Int(kSettings, u"RoundPersonalRatings", &AppSettings::RoundPersonalRatings, 1),
    Int(kSettings, u"ShowTomatoMeterScore", &AppSettings::ShowTomatoMeterScore, 1),
    Int(kSettings, u"ShowMetaScore", &AppSettings::ShowMetaScore, 1),
    Int(kSettings, u"UseCustomJPEGQualityInHtmlExport", &AppSettings::UseCustomJPEGQualityInHtmlExport, 0),
    Int(kSettings, u"CreateBackupWhenExportingHTML", &AppSettings::CreateBackupWhenExportingHTML, 1),
    Int(kSettings, u"IncludeGenresInHtmlExport", &AppSettings::IncludeGenresInHtmlExport, 1),
    Int(kSettings, u"Include3DInHtmlExport", &AppSettings::Include3DInHtmlExport, 1),
    Int(kSettings, u"IncludeYearsInHtmlExport", &AppSettings::IncludeYearsInHtmlExport, 1),
    Int(kSettings, u"IncludeCollectionsInHtmlExport", &AppSettings::IncludeCollectionsInHtmlExport, 1),
    Int(kSettings, u"ShowCastPhotosInHtmlExport", &AppSettings::ShowCastPhotosInHtmlExport, 1),
    Int(kSettings, u"UseThumbnailsInHtmlExport", &AppSettings::UseThumbnailsInHtmlExport, 1),
    Int(kSettings, u"AddYearToTitleInHtmlExport", &AppSettings::AddYearToTitleInHtmlExport, 1),
    Int(kSettings, u"CustomJPEGQualityInHtmlExport", &AppSettings::CustomJPEGQualityInHtmlExport, 90).Range(10, 100),
    Int(kSettings, u"CreateHTMLPatchFrom", &AppSettings::CreateHTMLPatchFrom, 0),
    Int(kSettings, u"CreateHTMLPatchFolder", &AppSettings::CreateHTMLPatchFolder, 0),
    Encoded(kSettings, u"Prefixes", &PrefixesCodec, u"The,A,De,Het"),
    Text(kSettings, u"DatabasePath", &AppSettings::DatabasePath, u"").FolderPath(),
    Text(kSettings, u"OutputPath", &AppSettings::OutputPath, u""),
    Int(kSettings, u"PrintFontSize", &AppSettings::PrintFontSize, 10).Range(1, 200),
    Int(kSettings, u"LastUsedTemplate", &AppSettings::LastUsedTemplate, 0),
    Int(kSettings, u"AlsoClearThumbnails", &AppSettings::AlsoClearThumbnails, 0),
    Int(kSettings, u"EnableLogging", &AppSettings::EnableLogging, 0),
    Text(kSettings, u"PrintFont", &AppSettings::PrintFont, u"Arial").Checked(IsNotBlank),
    Text(kSettings, u"LastUsedExportFile", &AppSettings::LastUsedExportFile, u""),
    Encoded(kSettings, u"AdultCriteria", &AdultCriteriaCodec, u"G18XDZ"),
    Text(kSettings, u"AdultCertification", &AppSettings::AdultCertification, u""),
    Text(kPaths, u"BrowseHD", &AppSettings::BrowseHD, u""),
    Color(kSettings, u"Odd Color", &AppSettings::OddColor, 16777215),
    SystemTextColor(kSettings, u"Odd Text Color", &AppSettings::OddTextColor),
    Int(kSettings, u"Glow Color", &AppSettings::GlowColor, 0).Range(0, 5),
    Color(kSettings, u"Even Color", &AppSettings::EvenColor, 15794160),
    SystemTextColor(kSettings, u"Even Text Color", &AppSettings::EvenTextColor),
    Color(kSettings, u"Selection Color", &AppSettings::SelectionColor, 55295),
    Color(kSettings, u"Selection Text Color", &AppSettings::SelectionTextColor, 0),
    Color(kSettings, u"Labels Color", &AppSettings::LabelsColor, 8388608),
    Color(kSettings, u"Background Color", &AppSettings::BackgroundColor, 16118254),
    Color(kSettings, u"Text Color", &AppSettings::TextColor, 6576710),
    Color(kSettings, u"ToolbarButtonColor", &AppSettings::ToolbarButtonColor, 16309445),
    Color(kSettings, u"SeenLabelColor", &AppSettings::SeenLabelColor, 139),
    Color(kSettings, u"LoanedLabelColor", &AppSettings::LoanedLabelColor, 25600),
    Color(kSettings, u"CollectionsLabelColor", &AppSettings::CollectionsLabelColor, 255),
    Color(kSettings, u"CollectionsLabelTextColor", &AppSettings::CollectionsLabelTextColor, 16777215),
    Color(kSettings, u"CompleteLabelColor", &AppSettings::CompleteLabelColor, 8454143),
    Color(kSettings, u"SeenLabelTextColor", &AppSettings::SeenLabelTextColor, 7504122),
    Color(kSettings, u"LoanedLabelTextColor", &AppSettings::LoanedLabelTextColor, 3329434),
    Color(kSettings, u"CompleteLabelTextColor", &AppSettings::CompleteLabelTextColor, 32768),
    Int(kSettings, u"UseColoredRowsForPrinting", &AppSettings::UseColoredRowsForPrinting, 1),
    Color(kSettings, u"PrintRowColor", &AppSettings::PrintRowColor, 16247513),
    Int(kSettings, u"MultipleIMDBResultsMode", &AppSettings::MultipleIMDBResultsMode, 1).Range(0, 2),
    Int(kSettings, u"Only Query New Movies", &AppSettings::OnlyQueryNewMovies, 0),
    Int(kSettings, u"Last Options Page", &AppSettings::LastOptionsPage, 0),
    Int(kSettings, u"AutoBackup", &AppSettings::AutoBackup, 2),
    Int(kSettings, u"ShowMovieDetails", &AppSettings::ShowMovieDetails, 1),
    Int(kSettings, u"Bookshelf", &AppSettings::Bookshelf, 1),
    Int(kSettings, u"ShowToolBar", &AppSettings::ShowToolBar, 1),
    Int(kSettings, u"PosterSubtitles", &AppSettings::PosterSubtitles, 1),
    Int(kSettings, u"PosterSlideShow", &AppSettings::PosterSlideShow, 1),
    Int(kSettings, u"StartInTVMode", &AppSettings::StartInTVMode, 0),
    Int(kSettings, u"ShowPlotOutlineInTVMode", &AppSettings::ShowPlotOutlineInTVMode, 0),
    Int(kSettings, u"PosterSlideShowInterval", &AppSettings::PosterSlideShowInterval, 5).Range(1, INT_MAX),
    Int(kSettings, u"PosterSlideShowDelay", &AppSettings::PosterSlideShowDelay, 30).Range(1, INT_MAX),
    Int(kSettings, u"SortOnLoanDuration", &AppSettings::SortOnLoanDuration, 1),
    Int(kSettings, u"ShowLoanDuration", &AppSettings::ShowLoanDuration, 1),
    Int(kSettings, u"UseRelativePathsForPlayingMovies", &AppSettings::UseRelativePathsForPlayingMovies, 0),
    Int(kSettings, u"StoreDriveLabels", &AppSettings::StoreDriveLabels, 1),
    Int(kSettings, u"LastRanVersion", &AppSettings::LastRanVersion, 0).SavedAs(ThisVersion),
    Int(kSettings, u"LastRanHotfix", &AppSettings::LastRanHotfix, 0).SavedAs(NoHotfix),
    Int(kSettings, u"TVDBLanguageId", &AppSettings::TVDBLanguageId, 7),
    Int(kSettings, u"UseGroupsWhenSortingTitles", &AppSettings::UseGroupsWhenSortingTitles, 1),
    Int(kSettings, u"SortInGroupsMode", &AppSettings::SortInGroupsMode, 0),
    Int(kSettings, u"ShowToolTipsInBookShelf", &AppSettings::ShowToolTipsInBookShelf, 1),
    Int(kSettings, u"ToolTipOnSelectedOnly", &AppSettings::ToolTipOnSelectedOnly, 1),
    Int(kSettings, u"ToolTipOnRightClick", &AppSettings::ToolTipOnRightClick, 0),
    Int(kSettings, u"SimpleToolTips", &AppSettings::SimpleToolTips, 1),
    Int(kSettings, u"ToolTipDelay", &AppSettings::ToolTipDelay, 500).Range(0, INT_MAX),
    Encoded(kSettingsLower, u"MainColumns", &MainColumnsCodec, kDefaultMainColumns),
    Encoded(kSettingsLower, u"MainColumnsWidths", &MainColumnsWidthsCodec, u""),
    Int(kSettings, u"AutoColumnWidth", &AppSettings::AutoColumnWidth, 1),
    Text(kDefaults, u"Resolution", &AppSettings::DefaultResolution, u"720×576 (PAL DVD)"),
    Text(kDefaults, u"Location", &AppSettings::DefaultLocation, u""),
    Int(kDefaults, u"Codec", &AppSettings::DefaultCodec, 0),
    Int(kDefaults, u"AspectRatio", &AppSettings::DefaultAspectRatio, 0),
    Int(kDefaults, u"Source", &AppSettings::DefaultSource, 0),
    Int(kDefaults, u"Service", &AppSettings::DefaultService, 0),
    Int(kDefaults, u"Media", &AppSettings::DefaultMedia, 0),
    Int(kDefaults, u"Case", &AppSettings::DefaultCase, 0),
    Int(kDefaults, u"Container", &AppSettings::DefaultContainer, 0),
    Text(kDefaults, u"Languages", &AppSettings::DefaultLanguages, u""),
    Text(kDefaults, u"SubtitleLanguages", &AppSettings::DefaultSubtitleLanguages, u""),
    Int(kDefaults, u"System", &AppSettings::DefaultSystem, 0),
    Int(kDefaults, u"Region", &AppSettings::DefaultRegion, 0),
    Int(kDefaults, u"SeenOwnWishList", &AppSettings::DefaultSeenOwnWishList, 0),
    Int(kDefaults, u"Features", &AppSettings::DefaultFeatures, 0),
    Text(kDefaults, u"SoundTypes", &AppSettings::DefaultSoundTypes, u""),
    Text(kDefaults, u"SoundLanguages", &AppSettings::DefaultSoundLanguages, u""),
    Text(kCustom, u"CustomField1", &AppSettings::CustomField1, u""),
    Text(kCustom, u"CustomField2", &AppSettings::CustomField2, u""),
    Int(kSettings, u"CreateBackupsForAllDatabases", &AppSettings::CreateBackupsForAllDatabases, 1),
    Text(kPaths, u"Backups", &AppSettings::Backups, u"").FolderPath(),
    Encoded(kSettingsLower, u"ImportColumns", &ImportColumnsCodec, u""),
    Encoded(kSettingsLower, u"ExportColumns", &ExportColumnsCodec, kDefaultExportColumns),
    Encoded(kSettingsLower, u"ColumnWidth", &ColumnWidthCodec, kDefaultColumnWidths),
    Encoded(kSettings, u"SeparatorChar", &SeparatorCharCodec, u";;"),


    // Addresses of the web services and their keys (kept out of the file
    // until they differ from the defaults).
    Text(kWeb, u"MakerSite", &AppSettings::MakerSite, u"https://www.kivo.example").Checked(IsWebAddress).WrittenWhenSet(),
    Text(kWeb, u"ImdbSite", &AppSettings::ImdbSite, u"https://www.imdb.com").Checked(IsWebAddress).WrittenWhenSet(),
    Text(kWeb, u"ImdbPictureDomain", &AppSettings::ImdbPictureDomain, u"media-amazon.com").Checked(IsNotBlank).WrittenWhenSet(),
    Text(kWeb, u"TmdbApi", &AppSettings::TmdbApi, u"https://api.themoviedb.org").Checked(IsWebAddress).WrittenWhenSet(),
    Text(kWeb, u"TmdbImages", &AppSettings::TmdbImages, u"https://image.tmdb.org/t/p/").Checked(IsWebAddress).WrittenWhenSet(),
    Text(kWeb, u"TmdbSite", &AppSettings::TmdbSite, u"https://www.themoviedb.org").Checked(IsWebAddress).WrittenWhenSet(),
    Text(kWeb, u"TmdbApiKey", &AppSettings::TmdbApiKey, u"").WrittenWhenSet(),
    Text(kWeb, u"TvdbApi", &AppSettings::TvdbApi, u"https://api.thetvdb.com").Checked(IsWebAddress).WrittenWhenSet(),
    Text(kWeb, u"TvdbArtwork", &AppSettings::TvdbArtwork, u"https://artworks.thetvdb.com").Checked(IsWebAddress).WrittenWhenSet(),
    Text(kWeb, u"TvdbApiKey", &AppSettings::TvdbApiKey, u"4C7E21B9-A05D-4F3A-8E62-D19B7C40A5F8").Checked(IsNotBlank).WrittenWhenSet(),
    Text(kWeb, u"TvdbSite", &AppSettings::TvdbSite, u"https://www.thetvdb.com").Checked(IsWebAddress).WrittenWhenSet(),
    Text(kWeb, u"RottenTomatoesSite", &AppSettings::RottenTomatoesSite, u"https://www.rottentomatoes.com").Checked(IsWebAddress).WrittenWhenSet(),
    Text(kWeb, u"BarcodeApi", &AppSettings::BarcodeApi, u"https://api.upcitemdb.com").Checked(IsWebAddress).WrittenWhenSet(),
    Text(kWeb, u"WebSearchSite", &AppSettings::WebSearchSite, u"https://www.google.com").Checked(IsWebAddress).WrittenWhenSet(),
    Text(kWeb, u"VideoSite", &AppSettings::VideoSite, u"https://www.youtube.com").Checked(IsWebAddress).WrittenWhenSet(),

    // Read at start-up, never written back.
    Int(kSettings, u"SuccessfullyEnded", &AppSettings::SuccessfullyEnded, 1).NotWritten(),
    Int(kSettings, u"RestoredPreviousVersion", &AppSettings::RestoredPreviousVersion, 0).NotWritten(),
    Int(kSettings, u"IncludeTomatometerInHtmlExport", &AppSettings::IncludeTomatometerInHtmlExport, 1).NotWritten(),
    Int(kSettings, u"MaxHTMLParsing", &AppSettings::MaxHTMLParsing, 30000).NotWritten(),
    Text(kSettings, u"LastSaved", &AppSettings::LastSaved, u"").NotWritten(),
    Int(kScraper, u"UpdateThumbnails", &AppSettings::UpdateThumbnails, 0).NotWritten(),
};
// clang-format on

} // namespace

std::span<const SettingEntry> AppSettingsEntries()
{
    return kEntries;
}
