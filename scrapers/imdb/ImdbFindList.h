#pragma once
// The results table of the IMDb find pages of 2017 to 2022
// (<table class="findList">, one <tr class="findResult"> per result).
#include "scrapers/imdb/ImdbSearchPage.h"

// The first table's rows, at most 100, by the row rules of
// ReadImdbSearchPage. A title's year is the first four-digit year in
// parentheses after its link ("(IV) (2015) (Short)" gives 2015); a person's
// description is the text in parentheses after the name ("Actor, The Matrix
// (1999)").
ImdbSearchRows ReadImdbFindList(const QString& page, bool peopleSearch);
