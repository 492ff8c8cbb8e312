#pragma once
// Title texts: the display title (with the season of a TV series, and
// without its prefix for sorting), also-known-as texts with their kind, the
// season and edition texts, and the title-prefix rule over titlePrefixes.
#include <QString>
#include <QStringList>

// The title without enclosing double quotes, with " - " and the season of a
// TV series when ShowSeasonInfoInTVSeriesNames is on; forSorting drops the
// prefix when IgnorePrefixOnTitleSort is on.
QString GetDisplayTitle(int movie, bool forSorting);

// Shows the kind tag of an also-known-as text ("#D" becomes " (DVD title)",
// "#L" and a language code " (German title)"); plain only drops the tag.
void FormatAlsoKnownAs(QString& text, bool plain);

// "Specials", "Complete Series" or "Season 1-3" ("Season ???" when empty).
QString FormatSeasonText(const QString& season);
// The season text of a TV series, else empty.
QString GetMovieSeasonText(int movie);
// "TV-Series" for a series, then " - " and the edition name when set.
QString GetVersionText(int movie);

// Makes the list the title prefixes of the settings ("Prefixes") and of the
// store's title rule.
void SetTitlePrefixes(const QStringList& prefixes);

// moveToEnd: "The Sea" becomes "Sea, The"; otherwise the reverse. Only the
// first matching prefix applies; false when no prefix matched.
bool ApplyTitlePrefixRule(QString& title, bool moveToEnd);
// Removes the first prefix (followed by a blank, or ending in "'") that the
// title begins with.
void RemoveTitlePrefix(QString& title);
