#pragma once
// Cast texts: a role text for display (episode counts after "#", "/#" for a
// literal "#", web words translated), one cast entry, the whole cast list and
// the caption under an actor's picture. Every function returns a new text.
#include <QString>
#include <QStringList>
#include <optional>

QString FormatRoleText(const QString& role, bool multiLine);
// "Name  (as Role)", "Name  (voice of Role)", "Name  (voice)" or the name;
// a negative id names nobody and gives an empty name.
QString FormatCastEntry(qint64 actorId, const QString& role);
// The entries of a "," cast text joined by ", "; roles from a "|" characters
// text when given and the setting ShowCharacters is on.
QString FormatCastList(const QString& cast, const std::optional<QString>& characters = std::nullopt);
// The same entries one by one (an id that names nobody gives an empty one).
QStringList FormatCastEntries(const QString& cast, const std::optional<QString>& characters = std::nullopt);
QString FormatRoleCaption(qint64 actorId, const std::optional<QString>& role);
