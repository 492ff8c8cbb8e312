/*
 * Fills one line at a time and measures each candidate line in pixels before accepting it.
 * Finished lines move to one list, while the current line stays a list of names so that names can
 * still be taken off its end to make room for the ellipsis. The first name that finds no room ends
 * the layout.
 */
#include "mainwindow/model/WholeNamesText.h"

#include "collection/CastTexts.h"

#include <QFontMetrics>

QStringList CastEntries(const QString& cast, const std::optional<QString>& characters)
{
    QStringList entries = FormatCastEntries(cast, characters);
    // A null QString equals an empty one, so entries of either kind go.
    entries.removeAll(QString());
    return entries;
}

QString WholeNamesText(const QStringList& names, const QFontMetrics& metrics, int width, int lines)
{
    const QString separator = QStringLiteral(", ");
    const QString more = separator + QChar(0x2026);
    const auto fits = [&](const QString& text) { return metrics.horizontalAdvance(text) <= width; };
    QStringList done; // full lines
    QStringList line; // names of the line being filled
    for (int i = 0; i < names.size(); ++i) {
        const QString& name = names[i];
        const bool last = i + 1 == names.size();
        // A line that is not the text's last one ends with its comma.
        const QString candidate = (line.isEmpty() ? name : line.join(separator) + separator + name)
                                  + (last ? QString() : QStringLiteral(","));
        if (fits(candidate)) {
            line << name;
            continue;
        }
        // The line being filled counts too: with lines = 2 a break is allowed while done is empty,
        // not once it holds one line.
        if (!line.isEmpty() && done.size() + 1 < lines) {
            done << line.join(separator) + QChar(',');
            line = {name};
            if (fits(name + (last ? QString() : QStringLiteral(","))))
                continue;
        }
        // No more room: the names so far and "…".
        if (line.isEmpty())
            return (done + QStringList{metrics.elidedText(name, Qt::ElideRight, width)}).join(QChar('\n'));
        if (line.size() == 1 && !fits(line.first() + more)) {
            line = {metrics.elidedText(line.first(), Qt::ElideRight, width)};
            return (done + QStringList{line.first()}).join(QChar('\n'));
        }
        // Names come off the end until the ellipsis fits; if none is left, the line is the
        // ellipsis alone.
        while (!line.isEmpty() && !fits(line.join(separator) + more))
            line.removeLast();
        const QString end = line.isEmpty() ? QString(QChar(0x2026)) : line.join(separator) + more;
        return (done + QStringList{end}).join(QChar('\n'));
    }
    if (!line.isEmpty())
        done << line.join(separator);
    return done.join(QChar('\n'));
}
