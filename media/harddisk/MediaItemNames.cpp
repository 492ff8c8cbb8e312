#include "media/harddisk/MediaItemNames.h"

#include "media/FileNameAnalysis.h"

#include <QDir>
#include <QFileInfo>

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

} // namespace

int FindYearInName(QString& name)
{
    static const struct
    {
        const char* text;
        char closing;
    } kPatterns[] = {{"(19", ')'}, {"(20", ')'}, {".19", '.'}, {".20", '.'}};
    qsizetype from = 0;
    for (;;) {
        qsizetype at = -1;
        char closing = 0;
        for (const auto& pattern : kPatterns) {
            at = name.indexOf(QLatin1String(pattern.text), from);
            if (at >= 0) {
                closing = pattern.closing;
                break;
            }
        }
        if (at < 0)
            return -1;
        if (at + 5 < name.size() && name[at + 5] == QLatin1Char(closing)) {
            bool digits = true;
            for (int i = 1; i <= 4; ++i)
                digits = digits && name[at + i].isDigit() && name[at + i].unicode() < 128;
            const int year = digits ? name.mid(at + 1, 4).toInt() : 0;
            if (year >= 1900 && year <= 2099) {
                name.truncate(at);
                return year;
            }
        }
        from = at + 1;
    }
}

PartMarker FindPartMarker(const QString& fileName)
{
    const QString lower = fileName.toLower();
    for (qsizetype at = lower.indexOf(QLatin1String("cd")); at >= 0; at = lower.indexOf(QLatin1String("cd"), at + 1)) {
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

QString FirstKeywordIn(const QString& lowerText, const QStringList& words)
{
    for (const QString& word : words)
        if (lowerText.contains(word.toLower()))
            return word;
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
    const QString lower = text.toLower();
    for (const QString& word : removeWords) {
        const qsizetype at = lower.indexOf(word.toLower());
        if (at >= 0) {
            text.truncate(at);
            break;
        }
    }
    text.replace(QLatin1Char('.'), QLatin1Char(' '));
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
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
