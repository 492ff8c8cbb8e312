#include "media/harddisk/MediaItemNames.h"

#include "media/FileNameAnalysis.h"
#include "media/MediaPaths.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

// Replaces " .", "-." and ".." by ".", each in one pass over the text.
void TidyDots(QString& text)
{
    text.replace(QLatin1String(" ."), QLatin1String("."));
    text.replace(QLatin1String("-."), QLatin1String("."));
    text.replace(QLatin1String(".."), QLatin1String("."));
}

// Trims "-", "." and blanks from both ends.
void TrimSeparators(QString& text)
{
    auto separator = [](QChar c) { return c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char(' '); };
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && separator(text[start]))
        ++start;
    while (end > start && separator(text[end - 1]))
        --end;
    text = text.mid(start, end - start);
}

qsizetype FileNameStart(const QString& path)
{
    return path.lastIndexOf(QLatin1Char('/')) + 1;
}

bool IsLetterOrDigitAt(const QString& text, qsizetype at)
{
    return at >= 0 && at < text.size() && text[at].isLetterOrNumber();
}

// No letter or digit touches the run from start to end (exclusive).
bool IsWholeToken(const QString& text, qsizetype start, qsizetype end)
{
    return !IsLetterOrDigitAt(text, start - 1) && !IsLetterOrDigitAt(text, end);
}

// A title word lies before position at: a name never starts with its year.
bool HasTitleBefore(const QString& text, qsizetype at)
{
    for (qsizetype i = 0; i < at; ++i)
        if (text[i].isLetterOrNumber())
            return true;
    return false;
}

// After the separator at position at (-1: the start of the text), two
// numbers of one or two digits one separator apart, one of them 1-12 and
// both 1-31: the month and day of a date, in either order. end receives
// the position after the second number.
bool IsMonthAndDay(const QString& text, qsizetype at, qsizetype* end)
{
    int numbers[2] = {0, 0};
    qsizetype p = at;
    for (int& number : numbers) {
        if (p >= text.size() || (p >= 0 && text[p].isLetterOrNumber()))
            return false;
        const qsizetype digits = ++p;
        while (p < text.size() && p - digits < 3 && text[p].isDigit() && text[p].unicode() < 128)
            ++p;
        if (p - digits < 1 || p - digits > 2 || IsLetterOrDigitAt(text, p))
            return false;
        number = text.mid(digits, p - digits).toInt();
    }
    *end = p;
    const auto day = [](int n) { return n >= 1 && n <= 31; };
    const auto month = [](int n) { return n >= 1 && n <= 12; };
    return day(numbers[0]) && day(numbers[1]) && (month(numbers[0]) || month(numbers[1]));
}

// The year at start..end begins a date ("2016.05.18") or ends one
// ("14-01-2008"): a dated episode names no year of the title.
bool IsPartOfDate(const QString& text, qsizetype start, qsizetype end)
{
    qsizetype dateEnd = 0;
    if (IsMonthAndDay(text, end, &dateEnd))
        return true;
    for (qsizetype separator = std::max<qsizetype>(-1, start - 7); separator < start - 4; ++separator)
        if (IsMonthAndDay(text, separator, &dateEnd) && dateEnd == start - 1)
            return true;
    return false;
}

// "BT.2020", "BT 2020": a colour space, not a year.
bool IsColourSpace(const QString& text, qsizetype start)
{
    const qsizetype at = start - 3;
    return at >= 0 && text.mid(at, 2).compare(QLatin1String("bt"), Qt::CaseInsensitive) == 0
        && !IsLetterOrDigitAt(text, at - 1) && !text[at + 2].isLetterOrNumber();
}

// The name goes on with a title word after position at: the next token
// starts with a letter and is no release word.
bool ContinuesTitle(const QString& name, qsizetype at)
{
    const QString next = NextToken(name, at).toLower();
    return !next.isEmpty() && next.front().isLetter() && !IsReleaseToken(next);
}

} // namespace

int FindYearInName(QString& name)
{
    struct Candidate
    {
        qsizetype start = -1;
        int year = -1;
    };
    Candidate last;
    Candidate lastBeforeRelease;
    for (const NumberRun& run : NumberRuns(name)) {
        const int start = run.start;
        const int end = run.end - 1;
        const int value = run.value;
        if (end - start != 3 || value < 1900 || value > 2099 || !IsWholeToken(name, start, end + 1))
            continue;
        if (!HasTitleBefore(name, start) || IsPartOfDate(name, start, end + 1) || IsColourSpace(name, start))
            continue;
        last = {start, value};
        // Release words, the end or a bracket follow it.
        qsizetype next = 0;
        const QString following = NextToken(name, end + 1, &next).toLower();
        const QStringView between = QStringView(name).mid(end + 1, next - end - 1);
        if (following.isEmpty() || IsReleaseToken(following)
            || std::any_of(between.begin(), between.end(), [](QChar c) { return QLatin1String("()[]{}").contains(c); }))
            lastBeforeRelease = last;
    }
    const Candidate found = lastBeforeRelease.start >= 0 ? lastBeforeRelease : last;
    if (found.start < 0)
        return -1;
    name.truncate(found.start);
    qsizetype keep = name.size();
    while (keep > 0 && QLatin1String(" ._-([{,").contains(name[keep - 1]))
        --keep;
    name.truncate(keep);
    return found.year;
}

PartMarker FindPartMarker(const QString& fileName)
{
    // An ASCII name (nearly every one) is searched as it is, "C" and "D"
    // taken as "c" and "d": no lower-cased copy.
    const bool ascii = IsAscii(fileName);
    const QString lower = ascii ? fileName : fileName.toLower();
    const QString marker = QStringLiteral("cd");
    auto next = [&](qsizetype from) { return ascii ? IndexOfNoCase(lower, marker, from) : lower.indexOf(marker, from); };
    for (qsizetype at = next(0); at >= 0; at = next(at + 1)) {
        if (at > 0 && lower[at - 1].isLetter())
            continue;
        if (at + 2 >= lower.size())
            break;
        const QChar digit = lower[at + 2];
        if (digit < QLatin1Char('1') || digit > QLatin1Char('5'))
            continue;
        if (at + 3 < lower.size() && lower[at + 3].isDigit())
            continue;
        return {static_cast<int>(at), digit.unicode() - u'0'};
    }
    return {};
}

QString FirstPartPlaylistPath(const QString& firstPartPath)
{
    const qsizetype nameStart = FileNameStart(firstPartPath);
    const PartMarker marker = FindPartMarker(firstPartPath.mid(nameStart));
    if (marker.part != 1)
        return QString();
    QString path = firstPartPath;
    path.remove(nameStart + marker.position, 3);
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot > nameStart)
        path.truncate(dot);
    QString name = path.mid(nameStart);
    TidyDots(name);
    TrimSeparators(name);
    if (name.isEmpty())
        return QString();
    return path.left(nameStart) + name + QStringLiteral(".m3u");
}

QString PartPath(const QString& firstPartPath, int part)
{
    const qsizetype nameStart = FileNameStart(firstPartPath);
    const PartMarker marker = FindPartMarker(firstPartPath.mid(nameStart));
    if (marker.position < 0)
        return QString();
    QString path = firstPartPath;
    path[nameStart + marker.position + 2] = QChar(u'0' + part);
    return path;
}

QStringList SplitKeywordList(const QString& text)
{
    QStringList words;
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QString word = part.trimmed();
        if (!word.isEmpty())
            words.append(word);
    }
    return words;
}

QString FirstIgnoreWordIn(const QString& path, const QStringList& words)
{
    // Both forms of a word hold the word: a word the path lacks is in none
    // of its names, and the names are split out only for a word it holds.
    QStringList names;
    bool split = false;
    for (const QString& word : words) {
        if (IndexOfNoCase(path, word) < 0)
            continue;
        if (!split) {
            names = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
            if (!names.isEmpty())
                names.last() = GetFileNameOfPath(names.last(), true);
            split = true;
        }
        const QString forms[] = {word, word + QLatin1Char('s')};
        for (const QString& name : std::as_const(names)) {
            for (const QString& form : forms) {
                for (qsizetype at = FindWholeWord(name, form); at >= 0; at = FindWholeWord(name, form, at + 1)) {
                    if (!ContinuesTitle(name, at + form.size()))
                        return word;
                }
            }
        }
    }
    return QString();
}

QString NormaliseKeywordList(const QString& typed)
{
    QString text = typed;
    text.replace(QLatin1Char(';'), QLatin1Char(','));
    text.replace(QLatin1String(", "), QLatin1String(","));
    text.remove(QLatin1Char(' '));
    return text;
}

QString KeywordListForDisplay(const QString& stored)
{
    QString text = stored;
    text.replace(QLatin1Char(','), QLatin1String(", "));
    return text;
}

QString CleanMediaName(const QString& name, const QStringList& removeWords)
{
    QString text = name;
    StripBracketedParts(text);
    const PartMarker marker = FindPartMarker(text);
    if (marker.position >= 0) {
        text.remove(marker.position, 3);
        TidyDots(text);
        TrimSeparators(text);
    }
    for (const QString& word : removeWords) {
        const qsizetype at = FindWholeWord(text, word);
        if (at >= 0) {
            text.truncate(at);
            break;
        }
    }
    // "." and "_" become blanks in one pass, the text copied only when it holds one.
    auto separator = [](QChar c) { return c == QLatin1Char('.') || c == QLatin1Char('_'); };
    const QStringView before = text;
    const qsizetype first = std::find_if(before.begin(), before.end(), separator) - before.begin();
    if (first < text.size()) {
        QChar* data = text.data(); // copies a shared text: before is not read again
        for (qsizetype i = first; i < text.size(); ++i)
            if (separator(data[i]))
                data[i] = QLatin1Char(' ');
    }
    return text.trimmed();
}

QString FindChildNoCase(const QString& folder, const QString& name)
{
    const QString exact = folder + QLatin1Char('/') + name;
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                       | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + QLatin1Char('/') + entry;
    return QString();
}
