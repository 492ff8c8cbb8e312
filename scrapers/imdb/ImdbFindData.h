#pragma once
// The results that the IMDb find pages of 2022 on carry in their own JSON
// data (the "__NEXT_DATA__" script): "titleResults" and "nameResults", each
// with a "results" list.
#include "scrapers/imdb/ImdbSearchPage.h"

// The listed results, at most 100, by the row rules of ReadImdbSearchPage
// applied to each result's texts. A title gives "titleNameText", its
// "titleReleaseText" as the year and the "titlePosterImageModel" picture; a
// person "displayNameText", "knownForJobCategory, knownForTitleText
// (knownForTitleYear)" and the "avatarImageModel" picture. Empty without the
// data or its list, and for results without an id or a name.
ImdbSearchRows ReadImdbFindData(const QString& page, bool peopleSearch);
