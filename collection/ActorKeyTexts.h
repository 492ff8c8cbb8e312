#pragma once
// Actor keys as the person editors show and take them. A key is empty,
// "x" + six digits (a person without web id), the digits of an IMDb person
// ("nm" is never stored), or "tmdb-" + a number; a leading "c" marks a photo
// of the user's own. No state; any thread.
#include <QString>

// The key without a leading "c".
QString ActorKeyWithoutCustomMark(const QString& key);
// The id as shown: the key without "c"; an IMDb key with "nm" in front.
QString ActorIdText(const QString& key);
// True for a key with a web id (IMDb or TheMovieDb).
bool ActorKeyHasWebId(const QString& key);
bool IsTmdbActorKey(const QString& key);
// The key after the id text was typed: "c" kept when the key had it, every
// "nm" removed, so an IMDb key is always its digits.
QString ActorKeyFromIdText(const QString& oldKey, const QString& idText);
// True when two keys name the same person: compared without "c" and with
// an IMDb "nm" form equal to its digits. Empty keys are never the same.
bool SameActorKey(const QString& a, const QString& b);
