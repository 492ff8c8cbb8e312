#pragma once
// The settings of "kivo.cfg" as the program uses them: one value per key,
// read once at start-up with its default and written back by SaveSettings.
// Which key, section, type, default and encoding belongs to each member is
// the table of AppSettingsTable.cpp; this struct only holds the values.
//
// Threads: Settings() is the live copy of the user-interface thread, which
// alone changes it, in place. A worker never reads it: its SettingsSnapshot()
// is a copy of what that thread last handed over (PublishSettings: each time
// it has handled its events, before it starts a worker it waits for, and
// after ReadSettings and UpdateSettings). Read and save take the same lock.
#include <QChar>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>

// The nine certification marks of "AdultCriteria", in the order in which
// the text is written.
inline constexpr int AdultMarkCount = 9;
inline constexpr const char16_t* AdultMarks[AdultMarkCount] = {
    u"G", u"16", u"17", u"18", u"X", u"R", u"D", u"Z", u"T"};

// Genres with a user name in "OverriddenGenres", one per genre table entry.
inline constexpr int OverriddenGenreCount = 39;
// Column identifiers of the list, the export and the sort run from 0 to 63;
// 99 ends an export column list and skips an import column.
inline constexpr int ColumnIdCount = 64;
inline constexpr int ColumnListEnd = 99;
inline constexpr int ImportColumnCount = 36;

struct AppSettings
{
    // Section "Settings"
    int SuccessfullyEnded = 0; // 1 when the previous run ended through the exit; 0 offers the recovery
    int RestoredPreviousVersion = 0; // 1 after the previous version was restored; the update check shows text 4077 once and sets it to 0
    int LastRanVersion = 0; // version of the last run; 0 = first run
    int LastRanHotfix = 0; // hotfix level of the last run
    QString DatabasePath; // data folder chosen by the user; empty = the default data folder
    QString Databases; // database list, read by the selection of the current database
    int CurrentDatabase = 0; // index of the current database in that list
    int Language = 0; // user-interface language index; -1 = follow the system user-interface language
    int ScreenFontSize = 0; // point size of the dialog font
    int ZoomFactor = 0; // zoom percentage of the main window
    int DoubleClickMode = 0; // action of a double click in the list of the main window
    int DoubleClickThumbnailMode = 0; // action of a double click on a cover in the main window
    int CreateBackupsForAllDatabases = 0; // pre-upgrade backups of every database, not only the current one
    QString ScreenFont; // face name of the dialog font
    QString Skin; // name of the current skin (options)
    int EvenColor = 0; // background of even list rows
    int EvenTextColor = 0; // text of even list rows
    int GlowColor = 0; // glow colour choice, 0 to 5
    int OddColor = 0; // background of odd list rows
    int OddTextColor = 0; // text of odd list rows
    int SelectionColor = 0; // background of selected rows
    int SelectionTextColor = 0; // text of selected rows
    int LabelsColor = 0; // colour of labels
    int BackgroundColor = 0; // window background colour
    int TextColor = 0; // text colour
    int ToolbarButtonColor = 0; // colour of the toolbar buttons
    int SeenLabelColor = 0; // background of the seen label
    int SeenLabelTextColor = 0; // text of the seen label
    int CollectionsLabelColor = 0; // background of the collections label
    int CollectionsLabelTextColor = 0; // text of the collections label
    int LoanedLabelColor = 0; // background of the loaned label
    int LoanedLabelTextColor = 0; // text of the loaned label
    int CompleteLabelColor = 0; // background of the complete label
    int CompleteLabelTextColor = 0; // text of the complete label
    int CoverAspectMode = 0; // cover aspect mode
    int ResizeThumbnailsInHtmlExport = 0; // web-site export: resize covers
    int IncludePlayerInHtmlExport = 0; // web-site export: include the player
    int IncludeTomatometerInHtmlExport = 0; // web-site export: include the review scores
    int ThumbnailHeightInHtmlExport = 0; // web-site export: cover height in pixels
    int ShowCollections = 0; // show the collection grouping
    int HideAdultContent = 0; // hide movies that meet the adult criteria (`AdultCriteria`, `AdultCertification`)
    int PosterMode = 0; // poster mode of the main window
    int SearchOnSearch = 0; // search option of the main window
    int BrowseUseFirstEntry = 0; // hard-disk scan: use the first entry
    int BrowseQueryIMDB = 0; // hard-disk scan: query the web source
    int BrowsePosponeSelection = 0; // hard-disk scan: postpone the selection
    int BrowseUseNFO = 0; // hard-disk scan: use NFO files
    int BrowseCreateNFO = 0; // hard-disk scan: create NFO files
    int IgnoreDriveLetters = 0; // ignore drive letters of media paths
    int BrowseUseCover = 0; // hard-disk scan: use a cover found with the media
    int OnlyUnseenRandom = 0; // random movie only among unseen movies
    int ExpandMovieDetailsPanelForRandomMovie = 0; // expand the movie details panel for the random movie
    int ScanSubFolders = 0; // media scan: include sub-folders
    int ScanForNewMedia = 0; // media scan: new media
    int ScanForMovedMedia = 0; // media scan: moved media
    int ScanForRemovedMedia = 0; // media scan: removed media
    QStringList MoviesFolders; // media scan: movie folders, joined with "
    int ScanForNewTVSeries = 0; // media scan: new TV series
    int ScanForNewEpisodes = 0; // media scan: new episodes
    QStringList TVSeriesFolders; // media scan: TV-series folders, joined with "
    QString PrintFont; // printing font face
    int PrintFontSize = 0; // printing font size
    int LastUsedTemplate = 0; // last print template
    int AlsoClearThumbnails = 0; // also clear the pictures
    int EnableLogging = 0; // logging on
    int UseProxy = 0; // use the proxy server for web requests
    int NumberDisplayMode = 0; // number display mode
    QString ProxyServer; // proxy server
    int EnableDelete = 0; // enable deleting
    int Renumber = 0; // renumber
    int IgnorePrefixOnTitleSort = 0; // sort titles without their prefix
    int UseMediaInfo = 0; // read media details with the MediaInfo program
    QString MediaInfoPath; // path of the MediaInfo program
    int RenameMediaAll = 0; // rename all media files
    QString RenameMediaFormat; // name pattern for renaming media files
    QString DefaultThumbnail; // default cover picture
    int IgnoreKeywords = 0; // ignore files with the keywords below
    QString IgnoreKeywordsString; // keywords of files to ignore, joined with ","
    int RemoveKeywords = 0; // remove the keywords below from file names
    QString RemoveKeywordsString; // keywords removed from file names, joined with ","
    int ShowSeenMode = 0; // show-seen mode
    int LastUsedSearchTab = 0; // last page of the search sheet
    int AutoRetrieveTVSeries = 0; // retrieve TV-series data automatically
    int ThumbnailQuality = 0; // cover quality
    int MarkAsSeenWhenPlaying = 0; // mark a movie as seen when it is played
    int SaveDuringBatchUpdate = 0; // save the database during batch updates
    int SaveAfterEverySoManyDuringBatchUpdate = 0; // save after this many movies of a batch update
    QStringList OverriddenGenres; // user names of the 39 genres
    int UseExternalPlayer = 0; // play media with an external player
    QString ExternalPlayerFilePath; // external player program
    QString ExternalPlayerParameters; // external player parameters
    int LimitNumberOfMoviesToAdd = 0; // limit the number of movies added by a scan
    int NrLimitNumberOfMoviesToAdd = 0; // that limit
    int DeleteMediaFiles = 0; // delete media files with their movie
    int StartFullScreen = 0; // start with a full-screen main window
    int SortSecondaryColumn = 0; // secondary sort column
    int ShowReservedPositions = 0; // show reserved positions
    QString OutputPath; // output folder of the web-site export
    int SortColumn = 0; // sort column of the list
    int SortDirection = 0; // sort direction of the list
    int LastUsedFilter = 0; // last filter of the main window
    QString LastUsedExportFile; // last export file
    std::array<bool, AdultMarkCount> AdultCriteria{}; // certification marks that make a movie adult
    QString AdultCertification; // further adult certification text
    int BookshelfShowNumbers = 0; // bookshelf: show numbers
    int BookshelfShowTitles = 0; // bookshelf: show titles
    int BookshelfShowLoaned = 0; // bookshelf: show the loaned mark
    int BookshelfShowSeasonsLabel = 0; // bookshelf: show the seasons label
    int BookshelfShowFavoriteIcon = 0; // bookshelf: show the favourite icon
    int BookshelfShowSeen = 0; // bookshelf: show the seen mark
    int ShowBluRayBoxes = 0; // bookshelf: Blu-ray box style
    int Show4KBoxes = 0; // bookshelf: 4K box style
    int UseFixedGlowColors = 0; // bookshelf: fixed glow colours
    int DVDBOX_MARGIN = 0; // bookshelf: margin of the boxes
    int BookShelfStyle = 0; // bookshelf style
    int CustomBackgroundOffset = 0; // bookshelf: offset of the custom background
    QString CustomBackground; // bookshelf: custom background
    int ShowTVSeriesBoxes = 0; // bookshelf: TV-series boxes
    int ShowVHSBoxes = 0; // bookshelf: VHS boxes
    int ShowExport = 0; // show the export result
    int ShowHTMLResult = 0; // show the web-site export result
    int IncludeAllMovies = 0; // web-site export: all movies
    int IncludeFavorites = 0; // web-site export: favourites
    int IncludeLatestAdditions = 0; // web-site export: latest additions
    int HTMLSortOrder = 0; // web-site export: sort order
    int UseLastSort = 0; // keep the sort of the last run
    int UseLastFilter = 0; // keep the filter of the last run
    int CheckForUpdates = 0; // check for a new version at start-up of the main window
    int FixTitlePrefix = 0; // move a title prefix to the end of the title; forced to 0 on an upgrade from before 254
    int ShowAKAinSearchResults = 0; // show alternative titles in search results
    int ShowRatings = 0; // show ratings
    int ShowNumberOfVotes = 0; // show the number of votes
    int RoundPersonalRatings = 0; // round personal ratings
    int ShowTomatoMeterScore = 0; // show the critics score
    int ShowMetaScore = 0; // show the meta score
    int ShowToolTipsInBookShelf = 0; // bookshelf tooltips
    int ToolTipOnSelectedOnly = 0; // tooltip only for the selected item
    int ToolTipOnRightClick = 0; // tooltip on right click
    int SimpleToolTips = 0; // simple tooltips
    int ToolTipDelay = 0; // tooltip delay in milliseconds
    QString LastUsedTitleSearch; // last title search text
    int MatchCaseSearch = 0; // search: match case
    int MatchWholeWordSearch = 0; // search: whole words
    int AlternativeTitleSearch = 0; // search: alternative titles too
    int ShowDurationInHoursMinutes = 0; // show durations as hours and minutes
    int UseAddMovieDefaults = 0; // the movie editor starts with the `Defaults` section
    int EnableLoanHistory = 0; // keep a loan history
    int ImportMode = 0; // import: append or replace
    int MaxHTMLParsing = 0; // longest wait for a web page to be parsed, in milliseconds (web scrapers)
    int UseCustomJPEGQualityInHtmlExport = 0; // web-site export: own JPEG quality
    int CreateBackupWhenExportingHTML = 0; // web-site export: back up first
    int IncludeGenresInHtmlExport = 0; // web-site export: genres
    int Include3DInHtmlExport = 0; // web-site export: 3D
    int IncludeYearsInHtmlExport = 0; // web-site export: years
    int IncludeCollectionsInHtmlExport = 0; // web-site export: collections
    int ShowCastPhotosInHtmlExport = 0; // web-site export: cast photos
    int UseThumbnailsInHtmlExport = 0; // web-site export: covers
    int AddYearToTitleInHtmlExport = 0; // web-site export: year after the title
    int CustomJPEGQualityInHtmlExport = 0; // web-site export: that JPEG quality
    int CreateHTMLPatchFrom = 0; // web-site export: patch from
    int CreateHTMLPatchFolder = 0; // web-site export: patch folder
    int NumberOfLatestAdditions = 0; // number of latest additions
    int MultipleIMDBResultsMode = 0; // what to do with several search results
    int OnlyQueryNewMovies = 0; // query only new movies
    int SortOnLoanDuration = 0; // sort loans by duration
    int ShowLoanDuration = 0; // show the loan duration
    int UseRelativePathsForPlayingMovies = 0; // play media through relative paths
    int StoreDriveLabels = 0; // store drive labels in media paths
    int ShowCharacters = 0; // show character names
    int SortOnFamilyName = 0; // sort persons by family name
    int ShowSeasonInfoInTVSeriesNames = 0; // season information in TV-series names
    int LastOptionsPage = 0; // last page of the options sheet
    int AutoBackup = 0; // automatic backup: 0 never, 1 daily, 2 weekly, 3 monthly (intervals 1, 7, 31 days; any other value: never)
    int ShowMovieDetails = 0; // show the movie details panel
    int ShowToolBar = 0; // show the toolbar
    int Bookshelf = 0; // bookshelf view
    int PosterSubtitles = 0; // poster viewer: poster subtitles
    int PosterSlideShow = 0; // poster viewer: slide show when the main window is idle
    int StartInTVMode = 0; // start in TV mode
    int ShowPlotOutlineInTVMode = 0; // TV mode: plot outline
    int PosterSlideShowInterval = 0; // poster viewer: slide interval in seconds
    int PosterSlideShowDelay = 0; // poster viewer: idle time in seconds before the slide show starts
    int TVDBLanguageId = 0; // TheTVDB language
    int UseGroupsWhenSortingTitles = 0; // sort titles in groups
    int SortInGroupsMode = 0; // group sort mode
    QStringList Prefixes; // title prefixes, joined with ","
    QVector<int> MainColumns; // columns of the list
    int AutoColumnWidth = 0; // automatic column widths
    QVector<int> MainColumnsWidths; // widths of those columns
    QVector<int> ImportColumns; // column map of the delimited-text import
    QVector<int> ExportColumns; // columns of the text export and of printing
    QVector<int> ColumnWidth; // widths of the export columns
    int UseColoredRowsForPrinting = 0; // printing: coloured rows
    int PrintRowColor = 0; // printing: row colour
    QChar ExportSeparator;  // "SeparatorChar": separator of the text export
    QChar ImportSeparator;  // "SeparatorChar": separator of the delimited-text import
    QString LastSaved; // time of the last automatic backup,

    // Section "ScraperOptions"
    int CurrentScraper = 0; // web source chosen for searches
    int StoryLineType = 0; // which storyline to take
    int TitleType = 0; // which title to take
    int AlternativeTitleType = 0; // which alternative title to take
    int ImportTags = 0; // import tags
    int ScraperCountry = 0; // index of the country used by the web sources (country table)
    int ScraperLanguage = 0; // language used by the web sources
    int NuberOfActorsToImport = 0; // number of actors to import
    int NuberOfWritersToImport = 0; // number of writers to import
    int NuberOfDirectorsToImport = 0; // number of directors to import
    int ImportActorPhotos = 0; // import actor photos
    int UseActorsWithPictureFirst = 0; // take actors with a picture first
    int UseIMDbRatings = 0; // use IMDb ratings
    int ImportIMDbExclusives = 0; // import IMDb-only data
    int UseTVDbThumbnailAsMain = 0; // TheTVDB picture as the main cover
    int UseTVDbPlotAsMain = 0; // TheTVDB plot as the main plot
    int SaveThumbnailToMediaFolder = 0; // save the cover into the media folder
    int ImportPosters = 0; // import posters
    int ImportBackdrops = 0; // import backdrops
    int ImportTomatoMeter = 0; // import the review scores
    int ImportCollections = 0; // import collections
    int IncludeAdultResults = 0; // include adult results
    int UpdateTitle = 0; // batch update: title (replaced at start-up)
    int UpdateTagline = 0; // batch update: tagline
    int UpdateAlternativeTitle = 0; // batch update: alternative title (replaced at start-up)
    int UpdateThumbnails = 0; // batch update: covers (replaced at start-up)
    int UpdateCountry = 0; // batch update: country
    int UpdateCast = 0; // batch update: cast
    int UpdateDirectors = 0; // batch update: directors
    int UpdateWriters = 0; // batch update: writers
    int UpdateComposers = 0; // batch update: composers
    int UpdateGenres = 0; // batch update: genres
    int UpdateStoryline = 0; // batch update: storyline
    int UpdateTrailer = 0; // batch update: trailer
    int UpdateCertification = 0; // batch update: certification
    int UpdateYear = 0; // batch update: year
    int UpdateLanguages = 0; // batch update: languages
    int UpdateDuration = 0; // batch update: duration
    int UpdateRating = 0; // batch update: rating
    int UpdateStudio = 0; // batch update: studio
    int UpdateAwards = 0; // batch update: awards
    int UpdateAspectRatio = 0; // batch update: aspect ratio
    int UpdateColor = 0; // batch update: colour

    // Section "Paths"
    QString Backups; // backup folder (created at start-up when missing)
    QString BrowseHD; // last folder of the hard-disk scan

    // Section "Defaults"
    QString DefaultResolution; // resolution of a new movie
    QString DefaultLocation; // location of a new movie
    int DefaultCodec = 0; // video codec of a new movie
    int DefaultAspectRatio = 0; // aspect ratio of a new movie
    int DefaultSource = 0; // source of a new movie
    int DefaultService = 0; // streaming service of a new movie
    int DefaultMedia = 0; // medium of a new movie
    int DefaultCase = 0; // case type of a new movie
    int DefaultContainer = 0; // container of a new movie
    int DefaultSystem = 0; // video standard of a new movie
    int DefaultRegion = 0; // disc region of a new movie
    int DefaultFeatures = 0; // features of a new movie
    QString DefaultSoundTypes; // audio formats of a new movie
    QString DefaultSoundLanguages; // audio languages of a new movie
    int DefaultSeenOwnWishList = 0; // seen, own and wish-list state of a new movie
    QString DefaultLanguages; // languages of a new movie
    QString DefaultSubtitleLanguages; // subtitle languages of a new movie

    // Section "Custom Settings"
    QString CustomField1; // name of the first custom field
    QString CustomField2; // name of the second custom field

    // Section "Custom Settings", read only on an upgrade from before 5.03:
    // the ten custom streaming-service and edition names that the database
    // keeps from then on ("Service 1".."Service 10", "Version 1".."Version 10";
    // empty lists otherwise). Never written back.
    QStringList LegacyCustomServiceNames;
    QStringList LegacyCustomVersionNames;

    // Section "WebSources": addresses of the web services and the keys they
    // need. Keys are never logged or shown; they are written to "kivo.cfg"
    // only when they differ from the default or are already stored there.
    QString MakerSite;          // the maker's web site (home page, update script, fonts, help, splash)
    QString ImdbSite;           // IMDb pages
    QString ImdbPictureDomain;  // domain of IMDb's picture host
    QString TmdbApi;            // TheMovieDb API
    QString TmdbImages;         // TheMovieDb image base (the API's configuration may supply another)
    QString TmdbSite;           // TheMovieDb web pages (person pages)
    QString TmdbApiKey;         // TheMovieDb API key (32 lower-case hexadecimal digits)
    QString TvdbApi;            // TheTVDB API
    QString TvdbArtwork;        // TheTVDB artwork server
    QString TvdbApiKey;         // TheTVDB API key
    QString TvdbPin;            // TheTVDB subscriber PIN (sent with the login when set)
    QString TvdbSite;           // TheTVDB web pages (a series' page)
    QString RottenTomatoesSite; // review scores
    QString BarcodeApi;         // barcode (UPC/EAN) lookup service
    QString WebSearchSite;      // web search for a title
    QString VideoSite;          // trailer watch pages

    bool operator==(const AppSettings&) const = default;
};

// The live settings of the user-interface thread (every setting at its
// default until ReadSettings).
AppSettings& Settings();

// A copy of the settings, taken under the settings lock: on the
// user-interface thread the live ones, on a worker the ones last handed over.
AppSettings SettingsSnapshot();

// Hands the live settings over to the workers' snapshots; on the
// user-interface thread only (elsewhere it does nothing).
void PublishSettings();

// Changes the live settings under the settings lock; the change must not
// call the functions of this header.
void UpdateSettings(const std::function<void(AppSettings&)>& change);

struct SettingsEnvironment;

// Every setting at its default, before any start-up fix; the list's text
// colours take the environment's system colour.
AppSettings DefaultAppSettings(const SettingsEnvironment& environment);

// Reads every setting from the configuration store into Settings(), with the
// default of each key that is missing or holds a value the program cannot
// use, and applies the version-keyed fixes of start-up (a first run is
// "LastRanVersion" 0 and gets the first-run values).
void ReadSettings();

// Writes every setting that is kept back into the configuration store, in
// the fixed key order (the key order of a newly written file), then calls
// the functions registered with AddSettingsSavedHook. Does not write the
// file: SaveSettingsFile does.
void SaveSettings();

// SaveSettings, then "kivo.cfg" written at once (SaveSettingsFile): for the
// settings a file job has just made true (the base location after a move,
// the database list after a folder was made, renamed or removed, a restore),
// so that a kill or crash later in the session never leaves them pointing
// at what is gone. User-interface thread. False when the file could not be
// written (the user was told).
bool WriteSettingsNow();

// Functions that SaveSettings calls after writing, for caches built from the
// settings (the toolkit's drawn case pictures). Returns an id for removal.
int AddSettingsSavedHook(std::function<void()> hook);
void RemoveSettingsSavedHook(int id);
