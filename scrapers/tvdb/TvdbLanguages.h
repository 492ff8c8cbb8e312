#pragma once
// The languages of the TheTVDB service, fetched once per run and kept until
// exit: names (shown in the language pickers), abbreviations and ids, in
// ascending order of id. Guarded by a lock; readers get copies.
#include "scrapers/tvdb/TvdbAnswers.h"

#include <QStringList>

#include <functional>

#include <vector>

std::vector<TvdbLanguage> TVDbLanguages();
QStringList TVDbLanguageNames();
QStringList TVDbLanguageAbbreviations();
QList<qint32> TVDbLanguageIds();

// The abbreviation (the service's code) of the language with that id (the
// TVDBLanguageId setting); "eng" when the id is not listed.
QString TVDbLanguageAbbreviation(int id);

// Replaces the lists (an empty list makes the next FetchLanguages ask again).
void SetTVDbLanguages(std::vector<TvdbLanguage> languages);

// Runs fill while holding the lists' fetch lock when the lists are empty, so
// two workers never fetch them both; fill returns the new lists (empty on
// failure, which leaves them empty).
void FillTVDbLanguagesOnce(const std::function<std::vector<TvdbLanguage>()>& fill);
