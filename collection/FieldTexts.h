#pragma once
// Display texts of the packed movie fields: language and audio-stream codes,
// picture features, medium, source, numbers, ratings, durations, the watched
// state and awards. Every function returns a new text in the current
// user-interface language; "." of a number becomes DecimalPoint for display.
// (Dates and loans: DateTexts.h. Audio-format and country names come from the
// vocabulary: GetAudioFormatName and CountryDisplayName of DisplayNames.h.)
#include <QString>

// The language names of a text of language codes, joined by ", "; "&" alone
// is "Silent Movie"; an unknown code adds nothing.
QString LanguageCodesToText(const QString& codes);
// "Format - Language  /  Format - Language"; "?" for a stream without a
// language; the unknown format "a" shows the language only.
QString FormatStreamList(const QString& formatCodes, const QString& languageCodes);
QString GetAudioStreamsText(int movie);

// Words of the menu, extras, HDR, subtitle and D-Box bits, joined by ", ".
QString FormatFeatureFlags(quint32 features, const QString& subtitleCodes);
// The 3D kind; none gives "" when emptyWhenNone, else "No".
QString Get3DText(quint32 features, bool emptyWhenNone);
// The HDR kind, else "No".
QString GetHdrText(quint32 features);
QString GetMediumName(quint32 medium);
// Source name, with the streaming service or the cinema in parentheses.
QString GetSourceText(quint32 source);

// (videoFormat mod 10000) / 100; "not set" gives 99.
int GetContainerCode(int movie);
// The "No." of a movie by the setting NumberDisplayMode.
QString GetMovieNumberText(int movie, int row);

// "700 MB", "4.20 GB", "512 KB"; empty below 1e-13 megabytes.
QString FormatFileSize(double megabytes);
// "1.5K", "2K", "1000K", "1000".
QString FormatCount(qint64 count);
// "7.5/10  (1.2K votes)"; a rating of 0 (after taking off a leading 100) is
// empty. The rating is in points, the stored tenths divided by 10.
QString FormatRating(double rating, bool noScale, qint64 votes);
// "95 minutes", "2h 05min", "11 hours"; 0 is empty.
QString FormatDuration(int minutes, bool hoursAlways);

// By the setting ShowSeenMode: "Yes"/"No", "✔"/"" or the last-played date
// (in the long form, or with dateShortening 1 or 2 FormatShorterDateText's
// medium or short form).
QString GetWatchedText(int movie, bool symbols, int dateShortening = 0);
// "3 Oscars, 1 Golden Globe" of an award code "O%02d%02dG%02dB%02d".
QString FormatAwards(const QString& awardCode);

// The four numbers of an award code: wins, nominations, globes, baftas.
struct AwardCounts
{
    int wins = 0, nominations = 0, globes = 0, baftas = 0;
};
AwardCounts ReadAwardCode(const QString& awardCode);
