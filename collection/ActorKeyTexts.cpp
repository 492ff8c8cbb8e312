#include "collection/ActorKeyTexts.h"

QString ActorKeyWithoutCustomMark(const QString& key)
{
    return key.startsWith(QLatin1Char('c')) ? key.mid(1) : key;
}

bool IsTmdbActorKey(const QString& key)
{
    return ActorKeyWithoutCustomMark(key).startsWith(QStringLiteral("tmdb-"));
}

bool ActorKeyHasWebId(const QString& key)
{
    const QString rest = ActorKeyWithoutCustomMark(key);
    return IsTmdbActorKey(key) || (!rest.isEmpty() && !rest.startsWith(QLatin1Char('x')));
}

QString ActorIdText(const QString& key)
{
    const QString rest = ActorKeyWithoutCustomMark(key);
    if (ActorKeyHasWebId(key) && !IsTmdbActorKey(key) && !rest.startsWith(QStringLiteral("nm")))
        return QStringLiteral("nm") + rest;
    return rest;
}

QString ActorKeyFromIdText(const QString& oldKey, const QString& idText)
{
    QString key = oldKey.startsWith(QLatin1Char('c')) ? QStringLiteral("c") + idText : idText;
    return key.remove(QStringLiteral("nm"));
}

namespace {
QString Canonical(const QString& key)
{
    QString rest = ActorKeyWithoutCustomMark(key);
    if (rest.startsWith(QStringLiteral("nm")))
        rest.remove(0, 2);
    return rest;
}
} // namespace

bool SameActorKey(const QString& a, const QString& b)
{
    const QString left = Canonical(a);
    return !left.isEmpty() && left == Canonical(b);
}
