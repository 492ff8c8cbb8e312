#include "collection/DatabaseIntegrity.h"

#include "collection/DatabaseObjectForm.h"

#include <QString>

namespace {
// The text opens with "{" and a key (or the closing "}" of an empty
// object) and ends with "}" on a line of its own, as every version wrote
// it; a text read as one line (its line ends were lone CRs) ends with "}".
bool HasOpeningAndClosingBraces(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (!trimmed.startsWith(u'{') || !trimmed.endsWith(u'}'))
        return false;
    const QStringView afterOpening = trimmed.mid(1).trimmed();
    if (!afterOpening.startsWith(u'"') && !afterOpening.startsWith(u'}'))
        return false;
    const qsizetype lineEnd = trimmed.lastIndexOf(u'\n');
    return lineEnd < 0 || trimmed.mid(lineEnd + 1) == QLatin1StringView("}");
}
} // namespace

bool IsWholeObjectText(QStringView text, const MovieObjectSpans& movies)
{
    return HasOpeningAndClosingBraces(text) && (!movies.keyFound || movies.closed);
}

bool IsWholeSectionedText(QStringView text)
{
    return text.contains(QLatin1StringView("[TheEnd]"));
}
