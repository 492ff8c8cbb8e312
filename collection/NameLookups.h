#pragma once
// Names behind the ids and codes that movies store: persons by index,
// collections and tags by id, genres by index or code. Look-ups return new
// texts; only GetTagIdByName changes the store (user-interface thread).
#include <QChar>
#include <QString>

// An index at or beyond a list's end gives an empty text; a negative index
// throws std::invalid_argument. Actor indexes may carry the voice offset.
QString GetActorName(qint64 index);
QString GetActorKey(qint64 index);
QString GetDirectorName(qint64 index);
QString GetWriterName(qint64 index);
QString GetComposerName(qint64 index);

// The ", "-joined names of a ","-separated id list; ids beyond the list are
// skipped. With lastFirst each name is given family name first.
QString DirectorIdsToText(const QString& ids, bool lastFirst);
QString WriterIdsToText(const QString& ids, bool lastFirst);
QString ComposerIdsToText(const QString& ids, bool lastFirst);
// "Last, First Middle" of "First Middle Last"; a single word unchanged.
QString LastNameFirst(const QString& name);

// Empty for -1, "UNKNOWN COLLECTION" for an id no collection has.
QString GetCollectionName(qint32 collectionId);
QString GetMovieCollectionName(int movie);
QString GetCollectionSortName(qint32 collectionId);

// The id of the tag of that exact name, or a new tag with the colour.
qint32 GetTagIdByName(const QString& name, quint32 colour);
QString TagIdsToText(const QString& ids);

// Genre index 0-38: the custom name (29-38), the user's name from
// OverriddenGenres, else the translated built-in name; empty outside 0-38.
QString GetGenreName(int index);
QString GetGenreNameByCode(QChar code, bool ignoreUserName);
// ", "-joined names of a code text; the TV-series mark "#" is not listed.
QString GenreCodesToText(const QString& codes);
