#include "tests/app/support/QtPrinters.h"

namespace {
// Line ends and tabs shown as escapes, so that expected and actual texts can
// be compared by eye.
QString visible(const QString& text)
{
    QString shown = text;
    shown.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    shown.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    shown.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    shown.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return shown;
}
}

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << visible(text).toStdString() << '"';
}

void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '{';
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0)
            *out << ", ";
        PrintTo(list[i], out);
    }
    *out << '}';
}
