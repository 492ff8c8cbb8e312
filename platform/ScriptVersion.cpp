/*
 * Scans the script line by line and lets the first version line decide: if its value is bad the
 * result is -1, and later lines are not tried.
 */
#include "platform/ScriptVersion.h"

#include <limits>

namespace {

int DigitsValue(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return -1;
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - '0');
        // Checked after each digit, so value stays far below the qint64 limit however long the
        // text is.
        if (value > std::numeric_limits<int>::max())
            return -1;
    }
    return int(value);
}

} // namespace

int ReadScriptVersion(QStringView script)
{
    qsizetype lineStart = 0;
    while (lineStart < script.size()) {
        qsizetype lineEnd = script.indexOf(QLatin1Char('\n'), lineStart);
        if (lineEnd < 0)
            lineEnd = script.size();
        const QStringView line = script.mid(lineStart, lineEnd - lineStart);
        if (line.startsWith(QLatin1String("#version"))) {
            const qsizetype open = line.indexOf(QLatin1Char('"'));
            const qsizetype close = open < 0 ? -1 : line.indexOf(QLatin1Char('"'), open + 1);
            // For #version "541" the quotes are at 9 and 13, so three characters from 10 are read.
            return close < 0 ? -1 : DigitsValue(line.mid(open + 1, close - open - 1));
        }
        lineStart = lineEnd + 1;
    }
    return -1;
}
