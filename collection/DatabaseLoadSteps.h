#pragma once
// The steps of a load that both file forms share: taking the file's tags,
// collections and people into the store. In a normal load they are
// appended; in merge mode they are matched by name with what the store
// holds, and the state's maps record where each of the file's entries went.
#include <QString>
#include <QStringList>
#include <vector>

struct DatabaseLoadState;

// A tag of the file; a colour of 0 becomes the setting "Labels Color".
void AddFileTag(DatabaseLoadState& state, const QString& name, quint32 id, quint32 colour);

// A collection of the file. With idRead false (files before version 68) the
// collection gets a new id (NewCollectionId); in merge mode a collection of
// the same name is matched instead, and an appended one gets a new id and
// its pictures.
void AddFileCollection(DatabaseLoadState& state, const QString& name, const QString& sortName, quint32 id,
                       bool idRead);

// The file's actors in file order. Merge mode: an actor matches the first
// actor that was there before with the same name and a compatible key (one
// of the keys empty, or both equal); the others are appended and counted.
// The texts are moved into the store (taken over whole by an empty list).
void AddFileActors(DatabaseLoadState& state, std::vector<QString> names, std::vector<QString> keys);

// The file's directors, writers and composers: appended, or in merge mode
// matched by name with those that were there before (directors counted).
void AddFileDirectors(DatabaseLoadState& state, std::vector<QString> names);
void AddFileWriters(DatabaseLoadState& state, std::vector<QString> names);
void AddFileComposers(DatabaseLoadState& state, std::vector<QString> names);
