#pragma once
// The rules of the TV-series window's editing commands on a series model:
// seen marking, seasons and episodes added, removed or kept alone, the
// season playlist and the address of the series page. No widgets: the
// window calls these and shows the result.
//
// Seen dates are stored as "%04d%02d%02d" texts; "today" is passed in so
// that the rules do not depend on the clock.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QUrl>

class TVSeason;
class TVSeries;
struct TVEpisode;

// Every episode of the season is seen (false for a season without any).
bool AllEpisodesSeen(const TVSeason& season);
// Every season of the series is marked seen (false for no seasons).
bool AllSeasonsSeen(const TVSeries& series);

// One episode marked seen or not. Set: its date becomes today (replacing an
// earlier one); the season is seen exactly when all its episodes are, the
// series exactly when all its seasons are. Cleared: its date is emptied and
// the season and the series are not seen. Nothing for a missing episode.
void MarkEpisodeSeen(TVSeries& series, TVSeason& season, int episode, bool seen, const QString& today);

// Every episode of the season marked seen or not. Set: episodes without a
// date get today (earlier dates stay); the series is seen exactly when all
// its seasons are. Cleared: every date is emptied and the series is not
// seen.
void MarkSeasonSeen(TVSeries& series, TVSeason& season, bool seen, const QString& today);

// The series, every season and every episode marked seen or not; dates as
// for MarkSeasonSeen.
void MarkSeriesSeen(TVSeries& series, bool seen, const QString& today);

// The episode seen on that date; the season and series flags are left.
void DateEpisodeSeen(TVEpisode& episode, const QDate& date);

// One more than the highest season number (1 for a series without seasons).
int ProposedSeasonNumber(const TVSeries& series);

// The series index of the season with that number, -1 when there is none.
int SeasonIndexOfNumber(const TVSeries& series, int number);

// Removes the episode at the index: the season's last episode is deleted,
// any other is emptied so that the following ones keep their numbers. True
// when it was deleted.
bool RemoveEpisodeAt(TVSeason& season, int episode);

// Deletes every season but the one at keepIndex, from the last to the
// first (their posters go at the next save). False, changing nothing, for
// an index outside the series.
bool KeepSingleSeason(TVSeries& series, int keepIndex);

// The media files of the season that are video files, in episode order.
QStringList SeasonPlaylistEntries(const TVSeason& season);

// The season's playlist "season-playlist.m3u" in the series folder of the
// movie number: the folder is made when missing and the file written as
// UTF-8 only when the season has a playable file. Returns the file's path,
// empty when there was nothing to play or the file could not be written
// (writeFailed tells the two apart; a movie number below 0 has no folder).
QString WriteSeasonPlaylist(int movieNumber, const TVSeason& season, bool* writeFailed = nullptr);

// The series page on the TheTVDB web site: the site's address with the
// query "tab=series&id=<id>". An id that is not all digits gives an empty
// address.
QUrl TvdbSeriesPageUrl(const QString& site, const QString& tvdbId);

// An edited text stored with "|" for each line break.
QString ToStoredLines(QString text);

// The decimal number at the start of the text (leading blanks skipped), 0
// when there is none.
int LeadingNumber(const QString& text);
