#pragma once
// A list of names (a cast) shown in a few lines of fixed width: the lines
// break only between two names, never inside one, and the names that do
// not fit give way to one "…" at the end.
#include <QStringList>

#include <optional>

class QFontMetrics;

// The entries of a movie's cast text (actor ids joined by ","), each as
// FormatCastList writes it, with the role from characters ("|" between
// roles) when those are given and roles are shown.
QStringList CastEntries(const QString& cast, const std::optional<QString>& characters = std::nullopt);

// The names joined with ", ", a line break after the comma where the next
// name would not fit in width, at most `lines` lines; when not all names
// fit, the last line ends with ", …" (a single name wider than a line is
// cut with "…"). Empty for no names.
QString WholeNamesText(const QStringList& names, const QFontMetrics& metrics, int width, int lines);
