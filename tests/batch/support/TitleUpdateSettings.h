#pragma once
// The settings of the title-update tests: English titles with the original
// one as the alternative, five persons of each kind, no genre overrides,
// every field and picture taken from TheMovieDb and nothing from IMDb.
#include "app/AppSettings.h"

inline void UseTitleUpdateTestSettings(AppSettings& s)
{
    s.MaxHTMLParsing = 30000;
    s.TitleType = 1;
    s.AlternativeTitleType = 0;
    s.NuberOfActorsToImport = 5;
    s.NuberOfWritersToImport = 5;
    s.NuberOfDirectorsToImport = 5;
    s.OverriddenGenres = QStringList(OverriddenGenreCount, QString());
    s.UpdateTitle = 1;
    s.UpdateStoryline = 1;
    s.UpdateGenres = 1;
    s.UpdateCast = 1;
    s.UpdateThumbnails = 1;
    s.ImportPosters = 1;
    s.ImportBackdrops = 1;
    s.ImportCollections = 1;
    s.ImportActorPhotos = 1;
    s.UpdateDirectors = 1;
    s.CurrentScraper = 0;
    s.ImportIMDbExclusives = 0;
    s.UseIMDbRatings = 0;
}
