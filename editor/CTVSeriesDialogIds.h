#pragma once
// The control numbers of the TV-series window, shared by its files.
namespace TVSeriesDialogIds {
enum : int {
    IdOk = 1, IdAddEpisode = 3, IdPlayEpisode = 5, IdSeasonPoster = 6, IdAddSeason = 7, IdRemoveEpisode = 8,
    IdRemoveSeason = 9, IdScanFolder = 10, IdChangeBanner = 11, IdPlaySeason = 12, IdRemoveMissing = 13,
    IdEpisodeList = 1002, IdLanguage = 1008, IdYear = 1023, IdImport = 1031, IdSeenSeason = 1087,
    IdSeenSeries = 1088, IdLockSeason = 1090, IdSingleSeason = 1091, IdCancelLanguages = 1092, IdStatus = 1093, IdSeenDate = 1100,
    IdRuntime = 1132, IdMediaFile = 1133, IdTvdbId = 1134, IdEpisodeOverview = 1140, IdOverview = 1142,
    IdSeasons = 1144, IdEpisodeCount = 1218, IdPoster = 1219, IdLogo = 1220, IdBanner = 1325,
    IdEpisodeTitle = 1326, IdEpisodeGroup = 1328, IdFirstAired = 1329, IdSeasonCombo = 1327,
    IdSingleHint = 1354, IdComplete = 1355, IdSeenEpisode = 1576, IdBrowseMedia = 33001, IdSeenDatePicker = 1423,
};
} // namespace TVSeriesDialogIds
