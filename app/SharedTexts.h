#pragma once
// Numbered texts of the translation files that more than one place of the
// program shows, by the names that code asks the text table for them
// (GetText, FormatText, the message boxes). A text that one file alone
// shows keeps its number there.
namespace SharedText {
enum : int {
    // Buttons, answers and values of the fields.
    Ok = 1050,
    Cancel = 1051,
    NotSpecified = 1052, // "<Not specified>"
    Yes = 1053,
    No = 1054,
    Default = 1058,
    Unknown = 3244,
    UnknownDate = 1556, // "Unknown." where a date is missing
    DefaultDatabase = 5169, // the name shown for the first database
    CustomField = 5521,
    SpokenLanguages = 1651,
    // Words of the composed texts.
    And = 3211,
    As = 1088, // "as" between an actor and the role
    Voice = 1045, // "(voice)" after a voice role
    Hours = 1041, // "h"
    Minutes = 1042, // "min"
    CopyOf = 3269,
    CertifiedFresh = 3241,
    // TV series.
    Specials = 6127,
    CompleteSeries = 1074,
    SeasonLabel = 1046, // "Season:"
    SeenLabel = 1036, // "Seen:"
    Episodes = 3226, // "episodes"
    // The file dialogs' filters.
    AllSupportedFiles = 1506,
    AllFiles = 1507,
    // Notices and progress.
    Loading = 6504,
    LoadingDatabase = 4014,
    Sorting = 4015,
    HoldOn = 4062, // "Hold on. Work in progress..."
    Done = 3217,
    Failed = 5502,
    NoMatchesFound = 4004,
    NoColumnsSelected = 4018,
    WhatsNewInVersion = 5228, // "WHAT'S NEW IN VERSION %s:"
    AutomaticBackupMade = 4309,
    SelectCollectionFor = 6650, // "Select collection for %s"
    // A search inside a collection: the question and its two answers.
    SearchInsideCollection = 1242,
    CollectionOnly = 1243,
    AllMovies = 1244,
    // IMDb and the other web sources.
    ShowMovieOnImdb = 1092,
    ShowPersonOnImdb = 1167, // "Show %s on IMDb..."
    ImdbUpdateProgress = 1450,
    RetrievingImdbData = 1134,
    GettingImdbExclusiveData = 4355,
    DownloadingCastPhotos = 1161, // "Downloading cast photos %d/%d..."
    NoDetailedInformation = 1410,
    // The batch jobs' log lines.
    Updating = 5527,
    UnableToFindMovie = 1459,
    NoUniqueSelectionSkipping = 1456,
    NoMatchesSkipping = 1457,
    Skipping = 1462,
    SkippingLockedMovie = 5299,
    SeriesNotOnTvdb = 1524, // "Can't find series on TheTVDB. Skipping..."
};
} // namespace SharedText
