#pragma once
// Reading properties out of file names: the season and episode of a TV
// episode file, the next number in a text, and removing bracketed parts from
// a title taken from a file name.
#include <QString>

// Finds a season and an episode in a file name. The name is lower-cased and
// "x264", "x265", "720" and "1080" are removed first. Three forms are read:
// "s01e02" (also "s01.e02", "s01_e02", "s01xe02", "s01 e02"), "1x02", and a
// number above 100 between points (".102." is season 1, episode 2; a later
// number of any form replaces it). season and episode are -1 when not found.
// True when an episode was found. When rest is given and one of the first two
// forms was found, rest receives the cleaned, lower-cased name without the
// marker; otherwise rest is left as it is.
bool ParseSeasonEpisode(const QString& name, int& season, int& episode, QString* rest = nullptr);

// The first run of decimal digits at or after position from: start and end
// are the positions of its first and last digit, value its decimal value
// (saturated at 2147483647). False when no digit follows.
bool FindNextNumber(const QString& text, int from, int& start, int& end, int& value);

// Removes "{...}", then "[...]", then "(...)" parts, each from its first
// opening character to the first closing one after it. An opening character
// without a closing one stays; blanks around a removed part stay.
void StripBracketedParts(QString& text);
