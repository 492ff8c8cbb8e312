#pragma once
// Reading properties out of file names: the season and episode of a TV
// episode file, the next number in a text, words matched as whole tokens,
// the words of release names, and removing bracketed parts from a title
// taken from a file name.
#include <QString>
#include <QVector>

// Finds a season and an episode in a file name, compared in lower case. A
// token is a run of letters and digits. The forms read:
// - a season marker and an episode marker: "s01e02" (the "s" starts a
//   token; "s01.e02", "s01_e02", "s01xe02", "s01 e02", "s01-e02",
//   "s6.ep5", "s16 - e29", "s2 (ep 6)"), also "season 1 episode 2";
// - "1x02": a season of one or two digits that starts a token, "x" and an
//   episode of one to three digits ("960x544", a frame size, is not read);
// - a number of three or four digits between points (".102." is season 1,
//   episode 2), unless it is a year 1900-2099, a resolution (480, 576, 720,
//   1080, 2160) or the number of a codec ("h.264").
// The first marked form ("s01e02" or "1x02") wins; else the first number
// between points. season and episode are -1 when not found. True when an
// episode was found. When rest is given and a marked form was found, rest
// receives the lower-cased name without the marker; otherwise rest is left
// as it is.
bool ParseSeasonEpisode(const QString& name, int& season, int& episode, QString* rest = nullptr);
// The same, with every episode of a multi-episode name, the first first:
// after the episode of a marked form each further marker ("e" after at most
// one separator, "x" in the other form) adds one ("s01e01e02",
// "s01.e02.e03", "s04e05e09"; "1x02x03"), and a hyphen before
// the next marker or before a bare number of at most three digits adds the
// range up to it ("s01e01-e03" and "s01e01-03" are 1, 2 and 3; "1x02-04").
// A range that does not rise, or spans more than 50 episodes, ends the list.
// rest then loses every episode number read. episodes is empty when no
// episode was found.
bool ParseSeasonEpisodes(const QString& name, int& season, QVector<int>& episodes, QString* rest = nullptr);

// The first run of decimal digits at or after position from: start and end
// are the positions of its first and last digit, value its decimal value
// (saturated at 2147483647). False when no digit follows.
bool FindNextNumber(const QString& text, int from, int& start, int& end, int& value);

// A run of decimal digits: the positions of its first digit and one past
// its last, and its value (saturated like FindNextNumber's).
struct NumberRun
{
    int start = 0;
    int end = 0;
    int value = 0;
};
// Every run of decimal digits of the text, in order.
QVector<NumberRun> NumberRuns(const QString& text);

// Where the word first occurs in the text at or after from without regard to
// case, as QString::indexOf with Qt::CaseInsensitive finds it (an ASCII text
// and word are compared without the Unicode tables); -1 when it does not.
qsizetype IndexOfNoCase(const QString& text, const QString& word, qsizetype from = 0);
// Whether the text holds the word, case counting, as QString::contains
// answers: the word is compared where its first character stands, so a
// short word whose first character is rare in the text ("/" in a path) is
// looked for without a pass over the text for each character of it.
bool ContainsText(QStringView text, QStringView word);
// True when every character of the text is ASCII.
bool IsAscii(QStringView text);

// Where the word first occurs in the text at or after from as whole tokens,
// without regard to case: no letter or digit touches it on either side
// ("limited" is not found in "Unlimited"; "web-dl" is found in
// "Film.WEB-DL.x264"). -1 when it does not occur; an empty word never does.
qsizetype FindWholeWord(const QString& text, const QString& word, qsizetype from = 0);

// The token (letters and digits) that starts at or after position from,
// skipping everything else; empty at the end of the text. tokenStart
// receives its position (the text's size when there is none).
QString NextToken(const QString& text, qsizetype from, qsizetype* tokenStart = nullptr);

// True for a lower-case token of a release name that is no title word: a
// resolution ("720p", "1080", "4k"), a source ("bluray", "webrip", "hdtv"),
// a video or audio codec ("x264", "hevc", "ac3"), an edition or release tag
// ("extended", "proper"), a release language ("multi", "french") or an
// episode code ("s01e02", "1x02").
bool IsReleaseToken(const QString& token);
// The coded forms among those tokens, case counting: a resolution of three
// or four digits and "p" or "i" (digits may follow: "720p60"), "s01e02" (one
// to four digits each, more "e" episodes allowed), "s01", "1x02", "x264",
// "x265", "h264", "h265". Digits are 0-9; a final line break is allowed.
bool IsReleasePattern(QStringView token);

// Removes "{...}", then "[...]", then "(...)" parts, each from its first
// opening character to the first closing one after it. An opening character
// without a closing one stays; blanks around a removed part stay.
void StripBracketedParts(QString& text);
