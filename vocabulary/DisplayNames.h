#pragma once
// Vocabulary names as the user interface shows them: looked up in the text
// table, so in the current user-interface language, with English where a
// translation has none.
#include "vocabulary/VocabularyTable.h"

#include <QString>
#include <span>

// The shown name of entry `index`. An entry that has no text number shows
// its English entry. An index outside the table shows entry 0 when entry 0
// is the table's "not known" value, otherwise an empty text.
QString DisplayName(const TranslatedTable& table, int index);

// The first index whose English entry or shown name equals `text` with the
// given case rule; -1 when none does or the text is empty.
int FindByDisplayName(const TranslatedTable& table, QStringView text,
                      Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);

// The shown name of an audio-format code; a code that no entry holds shows
// entry 0 ("-- Unknown --").
QString GetAudioFormatName(QChar code);

// The name of a language index: 0-58 the shown name of the built-in
// language; 59-68 custom language k = index - 58 as the user typed it,
// `customLanguages[k - 1]`, untranslated (empty when the list is shorter).
// Any other index gives an empty text.
QString LanguageDisplayName(int languageIndex, std::span<const QString> customLanguages);

// The shown text of a movie's country field: "#" and a known code gives the
// country's shown name, "#" and an unknown code the code alone; "USA" shows
// as "United States"; in a non-English user interface an English country
// name shows translated. Any other text shows unchanged.
QString CountryDisplayName(QStringView countryText);

// The country that a typed name means: the first index whose English name or
// shown name equals the text ignoring case; -1 when none does.
int FindCountryByTypedName(QStringView typed);
