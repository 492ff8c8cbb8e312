#include "media/FileNameAnalysis.h"

#include <climits>

namespace {

QChar CharAt(const QString& text, int position)
{
    return position >= 0 && position < text.size() ? text[position] : QChar();
}

// The number that follows a season/episode marker must start exactly at
// `at`. Returns 1 and its value and end when it does, 0 when no number
// follows, and -1 with the later number's end when one starts further on.
int NumberAt(const QString& text, int at, int& end, int& value)
{
    int start = 0;
    if (!FindNextNumber(text, at, start, end, value))
        return 0;
    return start == at ? 1 : -1;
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

bool ParseSeasonEpisode(const QString& name, int& season, int& episode, QString* rest)
{
    QString t = name.toLower();
    for (const char* noise : {"x264", "x265", "720", "1080"})
        t.remove(QLatin1String(noise));

    season = -1;
    episode = -1;
    int p = 0;
    while (p != -1) {
        int s = 0;
        int e = 0;
        int v = 0;
        if (!FindNextNumber(t, p, s, e, v))
            break;
        // A marked form: the episode number must start exactly at `at`; the
        // marker from `cutFrom` to the episode's end is cut out of rest.
        // True when it was found.
        auto markedForm = [&](int at, int cutFrom) {
            int e2 = 0;
            int w = 0;
            const int found = NumberAt(t, at, e2, w);
            p = found < 0 ? e2 + 1 : e + 1;
            if (found <= 0)
                return false;
            season = v;
            episode = w;
            if (rest)
                *rest = t.left(cutFrom) + t.mid(e2 + 1);
            return true;
        };
        if (CharAt(t, s - 1) == QLatin1Char('s')) {
            int m = -1;
            if (CharAt(t, e + 1) == QLatin1Char('e'))
                m = e + 2;
            else if (CharAt(t, e + 2) == QLatin1Char('e') && QStringLiteral("._x ").contains(CharAt(t, e + 1)))
                m = e + 3;
            if (m < 0)
                p = e + 1;
            else if (markedForm(m, s - 1))
                break;
        } else if (CharAt(t, e + 1) == QLatin1Char('x')) {
            if (markedForm(e + 2, s))
                break;
        } else {
            p = e + 1;
            const bool pointAfter = e + 1 == t.size() || t[e + 1] == QLatin1Char('.');
            if (s > 0 && v > 100 && t[s - 1] == QLatin1Char('.') && pointAfter) {
                season = v / 100;
                episode = v % 100;
            }
        }
    }
    return episode != -1;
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
