#include "media/FileNameAnalysis.h"

#include <QSet>
#include <algorithm>
#include <climits>

namespace {

QChar CharAt(const QString& text, qsizetype position)
{
    return position >= 0 && position < text.size() ? text[position] : QChar();
}

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber();
}

// True when no letter or digit lies right before position at.
bool StartsToken(const QString& text, qsizetype at)
{
    return !IsWordChar(CharAt(text, at - 1));
}

// The end (one past the last digit) of the digit run at at; at itself when
// no digit lies there.
qsizetype DigitsEnd(const QString& text, qsizetype at)
{
    qsizetype end = at;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    return end;
}

// At most max characters of the set, from at; the position after them.
qsizetype SkipSeparators(const QString& text, qsizetype at, int max, QLatin1String set)
{
    while (max-- > 0 && at < text.size() && set.contains(text[at]))
        ++at;
    return at;
}

// The start of an episode number after a season number that ends before
// at: an "e" right after separators or after the digits themselves, or a
// spelled "ep" or "episode" with blanks allowed before the number. -1 when
// none follows.
qsizetype EpisodeDigitsAfter(const QString& text, qsizetype at)
{
    qsizetype p = SkipSeparators(text, at, 4, QLatin1String(" ._-("));
    if (p == at && CharAt(text, p) == QLatin1Char('x') && CharAt(text, p + 1) == QLatin1Char('e'))
        ++p; // "s01xe02"
    for (const QLatin1String marker : {QLatin1String("episode"), QLatin1String("ep")}) {
        if (text.mid(p, marker.size()) == marker) {
            const qsizetype digits = SkipSeparators(text, p + marker.size(), 2, QLatin1String(" ._"));
            return IsDigit(CharAt(text, digits)) ? digits : -1;
        }
    }
    if (CharAt(text, p) == QLatin1Char('e') && IsDigit(CharAt(text, p + 1)))
        return p + 1;
    return -1;
}

// Where the season marker of the number at start begins: its "s", or the
// word "season" before it; -1 when there is none.
qsizetype SeasonMarkerBefore(const QString& text, qsizetype start)
{
    if (CharAt(text, start - 1) == QLatin1Char('s') && StartsToken(text, start - 1))
        return start - 1;
    qsizetype p = start;
    for (int i = 0; i < 2 && p > 0 && QLatin1String(" ._").contains(text[p - 1]); ++i)
        --p;
    const QLatin1String word("season");
    if (p < start && p >= word.size() && text.mid(p - word.size(), word.size()) == word
        && StartsToken(text, p - word.size()))
        return p - word.size();
    return -1;
}

bool IsResolutionNumber(int value)
{
    return value == 480 || value == 576 || value == 720 || value == 1080 || value == 2160;
}

// A number of three or four digits between points that reads as a season
// and an episode: no year, resolution or codec number.
bool IsDottedEpisodeCode(const QString& text, qsizetype start, qsizetype end, int value)
{
    const qsizetype length = end - start;
    if (length < 3 || length > 4 || value <= 100)
        return false;
    if (CharAt(text, start - 1) != QLatin1Char('.') || (end != text.size() && text[end] != QLatin1Char('.')))
        return false;
    if ((length == 4 && value >= 1900 && value <= 2099) || IsResolutionNumber(value))
        return false;
    // "h.264", "x.265": the codec's letter stands alone before the point.
    const QChar before = CharAt(text, start - 2);
    return !((before == QLatin1Char('h') || before == QLatin1Char('x')) && StartsToken(text, start - 2));
}

// The most episodes one range of a multi-episode name may stand for.
constexpr int kMaxEpisodeRange = 50;

// The further episodes of a multi-episode name after the episode number
// that ends before at, appended to episodes: each further marker ("e", after
// one separator at most; "x" right after the number in the other form) adds
// one ("s01e01e02", "s01.e02.e03", "1x02x03"); a hyphen before it, or before
// a bare number of at most three digits, adds the range up to it
// ("s01e01-e03", "s01e01-03", "1x02-04"). The position after the last
// number read.
qsizetype ReadFurtherEpisodes(const QString& text, qsizetype at, bool xForm, QVector<int>& episodes)
{
    while (at < text.size()) {
        const bool range = text[at] == QLatin1Char('-');
        // One separator at most, and the marker itself: "e" or, in the
        // other form, "x".
        const qsizetype marker = SkipSeparators(text, at, 1, QLatin1String("-._ "));
        qsizetype digits = -1;
        if (CharAt(text, marker) == (xForm ? QLatin1Char('x') : QLatin1Char('e')) && IsDigit(CharAt(text, marker + 1))
            && (!xForm || marker == at))
            digits = marker + 1;
        if (digits < 0 && range && IsDigit(CharAt(text, at + 1)) && DigitsEnd(text, at + 1) - (at + 1) <= 3
            && !IsWordChar(CharAt(text, DigitsEnd(text, at + 1))))
            digits = at + 1;
        if (digits < 0)
            break;
        const qsizetype end = DigitsEnd(text, digits);
        if (end - digits > 4)
            break;
        const int value = text.mid(digits, end - digits).toInt();
        const int last = episodes.last();
        if (range) {
            if (value <= last || value - last > kMaxEpisodeRange)
                break;
            for (int episode = last + 1; episode <= value; ++episode)
                episodes.append(episode);
        } else if (!episodes.contains(value)) {
            episodes.append(value);
        }
        at = end;
    }
    return at;
}

} // namespace

bool FindNextNumber(const QString& text, int from, int& start, int& end, int& value)
{
    if (from < 0)
        from = 0;
    int i = from;
    while (i < text.size() && !(text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')))
        ++i;
    if (i >= text.size())
        return false;
    start = i;
    long long number = 0;
    while (i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
        number = number * 10 + (text[i].unicode() - '0');
        if (number > INT_MAX)
            number = INT_MAX;
        ++i;
    }
    end = i - 1;
    value = static_cast<int>(number);
    return true;
}

QVector<NumberRun> NumberRuns(const QString& text)
{
    QVector<NumberRun> runs;
    runs.reserve(8); // a release name's numbers, nearly always
    int start = 0;
    int last = 0;
    int value = 0;
    for (int from = 0; FindNextNumber(text, from, start, last, value); from = last + 1)
        runs.append({start, last + 1, value});
    return runs;
}

bool ParseSeasonEpisode(const QString& name, int& season, int& episode, QString* rest)
{
    QVector<int> episodes;
    const bool found = ParseSeasonEpisodes(name, season, episodes, rest);
    episode = found ? episodes.first() : -1;
    return found;
}

bool ParseSeasonEpisodes(const QString& name, int& season, QVector<int>& episodes, QString* rest)
{
    const QString t = name.toLower();
    season = -1;
    int episode = -1;
    episodes.clear();
    const QVector<NumberRun> runs = NumberRuns(t);
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const int s = runs[i].start;
        const int e = runs[i].end - 1;
        const int v = runs[i].value;
        qsizetype markerStart = SeasonMarkerBefore(t, s);
        qsizetype episodeStart = markerStart >= 0 ? EpisodeDigitsAfter(t, e + 1) : -1;
        bool xForm = false;
        if (episodeStart < 0 && e - s < 2 && StartsToken(t, s) && CharAt(t, e + 1) == QLatin1Char('x')
            && IsDigit(CharAt(t, e + 2)) && DigitsEnd(t, e + 2) - (e + 2) <= 3) {
            markerStart = s; // "1x02"
            episodeStart = e + 2;
            xForm = true;
        }
        if (episodeStart >= 0) {
            // The episode number is the next run of digits.
            const NumberRun& number = runs[i + 1];
            season = v;
            episodes.append(number.value);
            const qsizetype end = ReadFurtherEpisodes(t, number.end, xForm, episodes);
            if (rest)
                *rest = t.left(markerStart) + t.mid(end);
            return true;
        }
        if (episode == -1 && IsDottedEpisodeCode(t, s, e + 1, v)) {
            season = v / 100;
            episode = v % 100;
        }
    }
    if (episode != -1)
        episodes.append(episode);
    return episode != -1;
}

bool IsAscii(QStringView text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

namespace {

char16_t AsciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

// QString::indexOf without regard to case, for a text and a word of ASCII
// characters alone (where case folding is the ASCII one): no folding of
// every character through the Unicode tables.
qsizetype IndexOfAsciiNoCase(QStringView text, QStringView word, qsizetype from)
{
    const qsizetype last = text.size() - word.size();
    const char16_t first = AsciiLower(word.front().unicode());
    for (qsizetype at = from; at <= last; ++at) {
        if (AsciiLower(text[at].unicode()) != first)
            continue;
        qsizetype i = 1;
        while (i < word.size() && AsciiLower(text[at + i].unicode()) == AsciiLower(word[i].unicode()))
            ++i;
        if (i == word.size())
            return at;
    }
    return -1;
}

} // namespace

qsizetype IndexOfNoCase(const QString& text, const QString& word, qsizetype from)
{
    if (from >= 0 && !word.isEmpty() && IsAscii(word) && IsAscii(text))
        return IndexOfAsciiNoCase(text, word, from);
    return text.indexOf(word, from, Qt::CaseInsensitive);
}

bool ContainsText(QStringView text, QStringView word)
{
    if (word.isEmpty())
        return true;
    const char16_t* data = text.utf16();
    const char16_t* wanted = word.utf16();
    const char16_t first = wanted[0];
    const qsizetype length = word.size();
    const qsizetype last = text.size() - length;
    for (qsizetype at = 0; at <= last; ++at)
        if (data[at] == first && std::equal(wanted + 1, wanted + length, data + at + 1))
            return true;
    return false;
}

qsizetype FindWholeWord(const QString& text, const QString& word, qsizetype from)
{
    if (word.isEmpty())
        return -1;
    const bool checkBefore = IsWordChar(word.front());
    const bool checkAfter = IsWordChar(word.back());
    for (qsizetype at = IndexOfNoCase(text, word, from); at >= 0; at = IndexOfNoCase(text, word, at + 1)) {
        if ((!checkBefore || StartsToken(text, at)) && (!checkAfter || !IsWordChar(CharAt(text, at + word.size()))))
            return at;
    }
    return -1;
}

QString NextToken(const QString& text, qsizetype from, qsizetype* tokenStart)
{
    qsizetype start = std::max<qsizetype>(from, 0);
    while (start < text.size() && !IsWordChar(text[start]))
        ++start;
    qsizetype end = start;
    while (end < text.size() && IsWordChar(text[end]))
        ++end;
    if (tokenStart)
        *tokenStart = start;
    return text.mid(start, end - start);
}

namespace {

// The digits 0-9 from position p on, p left after them; their count.
qsizetype SkipAsciiDigits(QStringView text, qsizetype& p)
{
    const qsizetype start = p;
    while (p < text.size() && IsDigit(text[p]))
        ++p;
    return p - start;
}

} // namespace

bool IsReleasePattern(QStringView token)
{
    // A final line break may follow, as "$" in a pattern allows.
    if (token.endsWith(u'\n'))
        token.chop(1);
    const qsizetype size = token.size();
    // "1080p", "1080i", "720p60": three or four digits, "p" or "i", digits.
    qsizetype p = 0;
    qsizetype digits = SkipAsciiDigits(token, p);
    if (digits >= 3 && digits <= 4 && p < size && (token[p] == u'p' || token[p] == u'i')) {
        ++p;
        SkipAsciiDigits(token, p);
        if (p == size)
            return true;
    }
    // "1x02": one or two digits, "x", one to three digits.
    p = 0;
    digits = SkipAsciiDigits(token, p);
    if (digits >= 1 && digits <= 2 && p < size && token[p] == u'x') {
        ++p;
        const qsizetype episode = SkipAsciiDigits(token, p);
        if (episode >= 1 && episode <= 3 && p == size)
            return true;
    }
    // "x264", "h265".
    if (size == 4 && (token[0] == u'x' || token[0] == u'h') && token[1] == u'2' && token[2] == u'6'
        && (token[3] == u'4' || token[3] == u'5'))
        return true;
    if (size < 2 || token[0] != u's')
        return false;
    // "s01": "s" and one or two digits; "s01e02", "s01e02e03": "s" and one to
    // four digits, then one or more times "e" and one to four digits.
    p = 1;
    digits = SkipAsciiDigits(token, p);
    if (p == size)
        return digits >= 1 && digits <= 2;
    if (digits < 1 || digits > 4)
        return false;
    int episodes = 0;
    while (p < size && token[p] == u'e') {
        ++p;
        const qsizetype episode = SkipAsciiDigits(token, p);
        if (episode < 1 || episode > 4)
            return false;
        ++episodes;
    }
    return episodes > 0 && p == size;
}

bool IsReleaseToken(const QString& token)
{
    static const QSet<QString> kWords = [] {
        QSet<QString> words;
        for (const char* word :
             {"480", "576", "720", "1080", "2160", "4k", "8k", "uhd", "hd", "sd", "hdr", "hdr10", "dv", "3d", "sbs",
              "x264", "x265", "h264", "h265", "hevc", "avc", "xvid", "divx", "vc1", "mpeg2", "10bit", "8bit", "aac",
              "ac3", "eac3", "dts", "dtshd", "truehd", "atmos", "flac", "mp3", "dd5", "ddp5", "dd2", "lpcm", "opus",
              "bluray", "bdrip", "brrip", "bdremux", "remux", "bd25", "bd50", "dvd", "dvdrip", "dvdscr", "dvdr",
              "dvd5", "dvd9", "web", "webrip", "webdl", "hdtv", "pdtv", "hdrip", "hdcam", "hdts", "cam", "camrip",
              "ts", "telesync", "tc", "scr", "r5", "r6", "vhsrip", "tvrip", "upscaled", "proper", "repack",
              "internal", "limited", "unrated", "uncut", "extended", "remastered", "theatrical", "directors", "dc",
              "imax", "criterion", "complete", "readnfo", "stv", "docu", "festival", "multi", "dual", "french",
              "truefrench", "vostfr", "vf", "vff", "german", "ita", "eng", "english", "spanish", "subforced",
              "subs", "pal", "ntsc", "hc", "ws"})
            words.insert(QString::fromLatin1(word));
        return words;
    }();
    return kWords.contains(token) || IsReleasePattern(token);
}

void StripBracketedParts(QString& text)
{
    static const char pairs[][2] = {{'{', '}'}, {'[', ']'}, {'(', ')'}};
    for (const auto& pair : pairs) {
        const QChar open = QLatin1Char(pair[0]);
        const QChar close = QLatin1Char(pair[1]);
        while (!text.isEmpty() && text.contains(open)) {
            const int b = text.indexOf(open);
            const int c = text.indexOf(close, b);
            if (c < 0)
                break;
            text.remove(b, c - b + 1);
        }
    }
}
