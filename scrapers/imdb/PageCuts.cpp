#include "scrapers/imdb/PageCuts.h"

#include "collection/HtmlCoding.h"

qsizetype FindFrom(QStringView text, QStringView marker, qsizetype from)
{
    if (from < 0 || from > text.size())
        return -1;
    return text.indexOf(marker, from);
}

QString TextBetween(QStringView text, QStringView open, QStringView close, qsizetype from, qsizetype* end)
{
    const qsizetype openAt = FindFrom(text, open, from);
    if (openAt < 0) {
        if (end)
            *end = -1;
        return {};
    }
    const qsizetype start = openAt + open.size();
    qsizetype closeAt = FindFrom(text, close, start);
    if (closeAt < 0)
        closeAt = text.size();
    if (end)
        *end = closeAt;
    return text.mid(start, closeAt - start).toString();
}

QString DecodedBetween(QStringView text, QStringView open, QStringView close, qsizetype from)
{
    QString value = TextBetween(text, open, close, from);
    DecodeHtmlEntities(value);
    return value;
}

QString DecodedUpTo(QStringView text, qsizetype from, QStringView end, QStringView stop)
{
    if (from < 0 || from > text.size())
        return {};
    qsizetype last = FindFrom(text, end, from);
    const qsizetype stopAt = FindFrom(text, stop, from);
    if (last < 0)
        last = text.size();
    if (stopAt >= 0 && stopAt < last)
        last = stopAt;
    QString part = text.mid(from, last - from).toString();
    DecodeHtmlEntities(part);
    return part;
}

int LeadingNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > 1000000000)
            return 1000000000;
    }
    return static_cast<int>(value);
}

bool IsDigitsText(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

double LeadingDecimal(QStringView text)
{
    qsizetype end = 0;
    while (end < text.size() && ((text[end] >= u'0' && text[end] <= u'9') || text[end] == u'.'))
        ++end;
    bool ok = false;
    const double value = text.left(end).toDouble(&ok);
    return ok ? value : 0.0;
}

QString WithoutLineBreaks(const QString& text)
{
    QString result = text;
    result.remove(u'\n');
    result.remove(u'\r');
    result.remove(u'\t');
    return result;
}
