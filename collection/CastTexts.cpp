#include "collection/CastTexts.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "collection/MovieStore.h"
#include "collection/NameLookups.h"
#include "collection/TextUtilities.h"

namespace {
const QString kEscapedHash = QStringLiteral("ESCAPED_HASH");

bool IsVoiceId(qint64 id)
{
    return static_cast<quint32>(id) >= kVoiceRoleOffset;
}

QString VoiceWord()
{
    QString word = GetText(SharedText::Voice);
    word.remove(QChar('('));
    word.remove(QChar(')'));
    return word;
}
} // namespace

QString FormatRoleText(const QString& role, bool multiLine)
{
    QString text = role;
    text.replace(QStringLiteral("/#"), kEscapedHash);
    const int hash = text.indexOf(QChar('#'));
    const LanguageTable& table = LanguageTable::Instance();
    if (hash < 0) {
        if (table.IsNotEnglish()) {
            text.replace(table.GetEnglishText(SharedText::Episodes), GetText(SharedText::Episodes));
            text.replace(table.GetEnglishText(3225), GetText(3225));
            text.replace(QStringLiteral("(uncredited)"), GetText(3228));
            text.replace(QStringLiteral("(as "), QStringLiteral("(") + GetText(SharedText::As) + QChar(' '));
        }
    } else {
        const QString separator = multiLine ? QStringLiteral("\r\n\r\n") : QStringLiteral(", ");
        text = text.left(hash) + separator + text.mid(hash + 1) + QChar(' ') + GetText(SharedText::Episodes);
    }
    text.replace(kEscapedHash, QStringLiteral("#"));
    return text;
}

QString FormatCastEntry(qint64 actorId, const QString& role)
{
    if (actorId < 0)
        return {}; // names nobody (the empty-list text "-1")
    const QString shownRole = FormatRoleText(role, false);
    const bool voice = IsVoiceId(actorId);
    const QString name = GetActorName(actorId);
    if (!shownRole.isEmpty())
        return name + QStringLiteral("  (") + GetText(voice ? 1089 : 1088) + QChar(' ') + shownRole
               + QChar(')');
    if (!voice)
        return name;
    return name + QStringLiteral("  (") + VoiceWord() + QChar(')');
}

QString FormatCastList(const QString& cast, const std::optional<QString>& characters)
{
    return FormatCastEntries(cast, characters).join(QStringLiteral(", "));
}

QStringList FormatCastEntries(const QString& cast, const std::optional<QString>& characters)
{
    RowArray ids;
    SplitToIdArray(cast, ids, QChar(','));
    TextArray roles;
    if (characters)
        SplitText(*characters, roles, QChar('|'));
    const bool showRoles = Settings().ShowCharacters;
    QStringList entries;
    for (int i = 0; i < ids.size(); ++i) {
        const QString role = showRoles && i < roles.size() ? roles[i] : QString();
        entries << FormatCastEntry(ids[i], role);
    }
    return entries;
}

QString FormatRoleCaption(qint64 actorId, const std::optional<QString>& role)
{
    const QString shownRole = FormatRoleText(role.value_or(QString()), true);
    if (role && !shownRole.isEmpty())
        return GetText(static_cast<quint32>(actorId) > 9999998u ? 1089 : 1088) + QStringLiteral("\r\n")
               + shownRole;
    if (IsVoiceId(actorId))
        return VoiceWord();
    return {};
}
