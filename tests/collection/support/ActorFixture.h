#pragma once
// Actors with photo files for the tests of the cast merges.
#include "collection/MovieStore.h"
#include "tests/support/TempTree.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// Appends an actor; a photo is written as "Actors/" + key + ".jpg" of the tree.
inline void AddActorWithPhoto(const TempTree& tree, const QString& name, const QString& key,
                              const QByteArray& photo = QByteArray())
{
    Store().actorNames.append(name);
    Store().actorKeys.append(key);
    if (!photo.isEmpty())
        tree.writeFile(QStringLiteral("Actors/") + key + QStringLiteral(".jpg"), photo);
}

// The bytes of the key's photo in the folder, "(none)" without one.
inline QByteArray ActorPhotoBytes(const QString& folder, const QString& key)
{
    QFile file(folder + QLatin1Char('/') + key + QStringLiteral(".jpg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}
