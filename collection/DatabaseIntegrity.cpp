#include "collection/DatabaseIntegrity.h"

#include "collection/DatabaseObjectForm.h"
#include "collection/JsonKeySearch.h"

namespace {
bool EndsWithClosingLine(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (!trimmed.endsWith(u'}'))
        return false;
    const qsizetype lineEnd = trimmed.lastIndexOf(u'\n');
    return lineEnd < 0 || trimmed.mid(lineEnd + 1) == QLatin1StringView("}");
}
} // namespace

bool IsWholeObjectText(QStringView text, int version, const MovieObjectSpans& movies)
{
    if (!EndsWithClosingLine(text) || !movies.keyFound || !movies.closed)
        return false;
    for (QStringView key : {u"version", u"actors", u"directors", u"writers"})
        if (JsonFindKey(key, text, 0, JsonKeyMatch::FirstFound) < 0)
            return false;
    return version < 53 || JsonFindKey(u"composers", text, 0, JsonKeyMatch::FirstFound) >= 0;
}

bool IsWholeSectionedText(QStringView text)
{
    return text.contains(QLatin1StringView("[TheEnd]"));
}
