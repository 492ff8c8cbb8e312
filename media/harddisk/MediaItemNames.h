#pragma once
// The text rules that turn a found media file's name into a title: the year
// in a name, the part markers of a movie split over several files and the
// playlist that joins them, the keyword lists of the scan and the name
// cleaning. Paths use "/" as separator.
#include <QString>
#include <QStringList>

// The year of a release name: a token of four digits 1900-2099 after a
// title word, between any separators ("Film (2010)", "Film.2010.720p",
// "Film 2010 DVDRip"), that is not part of a date ("2016.05.18",
// "14-01-2008") nor a colour space ("BT.2020"). Of several years the last
// one followed by release words (IsReleaseToken), a bracket or the end of the
// name wins ("Blade.Runner.2049.2017.1080p" is 2017); when none is, the last
// one. On success the name is cut before the year, separators and opening
// brackets at its end trimmed, and the year is returned; else -1 and the name
// is unchanged.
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
// The first word of the list (in list order) that a name of the path (a
// folder, or the file without its extension) holds as whole tokens, also
// with an "s" added ("Trailer" is found in "Film-trailer.mkv" and in
// "Trailers/"), and that ends the name's title there: no further title word
// follows it ("Trailer.Park.Boys.S01E01.mkv" holds none). Compared without
// regard to case; empty when none is found.
QString FirstIgnoreWordIn(const QString& path, const QStringList& words);
// A keyword list as typed in the dialog made into its stored form: ";"
// becomes ",", then ", " becomes "," and every blank is removed.
QString NormaliseKeywordList(const QString& typed);
// The stored form shown in the dialog: a blank after every ",".
QString KeywordListForDisplay(const QString& stored);

// Cleans a name taken from a file or folder: bracketed parts removed; a
// part marker cut out with the separators around it tidied; the name cut
// before the first word of the remove list that it holds as whole tokens
// (FindWholeWord: "limited" does not cut "Unlimited"); "." and "_" made
// blanks and blanks trimmed. Empty when nothing is left.
QString CleanMediaName(const QString& name, const QStringList& removeWords);

// The entry of the folder whose name equals name without regard to case;
// the exact name wins. Empty when the folder holds none.
QString FindChildNoCase(const QString& folder, const QString& name);
