#pragma once
// The text rules that turn a found media file's name into a title: the year
// in a name, the part markers of a movie split over several files and the
// playlist that joins them, the keyword lists of the scan and the name
// cleaning. Paths use "/" as separator.
#include <QString>
#include <QStringList>

// Looks for "(19", "(20", ".19", ".20" in that order (the first pattern found
// at or after the search position wins, whatever its place), each closed by
// ")" or "." four characters later around a year 1900-2099. On success the
// name is cut before the pattern and the year is returned; else -1 and the
// name is unchanged.
int FindYearInName(QString& name);

// A part marker in a file name: "cd" and one digit 1-5, not preceded by a
// letter and not followed by another digit ("Film-cd2.avi", "Film CD1";
// not "abcd2.avi" nor "cd12"). Only the file name is searched, never the
// folders above it.
struct PartMarker
{
    int position = -1; // of the "c" within the text searched; -1 when none
    int part = 0;
};
PartMarker FindPartMarker(const QString& fileName);

// The playlist of a movie whose first part is the path (a file name with a
// "cd1" marker): the path without the marker and its extension, " .", "-."
// and ".." turned into ".", "-", "." and blanks trimmed, and ".m3u" added.
// Empty when the file name holds no first-part marker.
QString FirstPartPlaylistPath(const QString& firstPartPath);
// The path of part n (2-5) of the movie whose first part is the path: the
// marker's digit replaced. Empty when the file name holds no marker.
QString PartPath(const QString& firstPartPath, int part);

// A stored keyword list ("a,b,c") split at ",", each word trimmed, empty
// words left out; the words keep their case.
QStringList SplitKeywordList(const QString& text);
// The first word of the list that the lower-cased text contains (compared
// in lower case); empty when none does.
QString FirstKeywordIn(const QString& lowerText, const QStringList& words);
// A keyword list as typed in the dialog made into its stored form: ";"
// becomes ",", then ", " becomes "," and every blank is removed.
QString NormaliseKeywordList(const QString& typed);
// The stored form shown in the dialog: a blank after every ",".
QString KeywordListForDisplay(const QString& stored);

// Cleans a name taken from a file or folder: bracketed parts removed; a
// part marker cut out with the separators around it tidied; the name cut
// before the first remove word it contains (when words are given); "." and
// "_" made blanks and blanks trimmed. Empty when nothing is left.
QString CleanMediaName(const QString& name, const QStringList& removeWords);

// The entry of the folder whose name equals name without regard to case;
// the exact name wins. Empty when the folder holds none.
QString FindChildNoCase(const QString& folder, const QString& name);
