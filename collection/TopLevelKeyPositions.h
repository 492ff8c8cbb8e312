#pragma once
// Where the top-level keys of a database file's object form stand, found in
// one pass over the text on all cores rather than one search of the whole
// text for each key (the people lists stand after the movies, so each of
// their searches would cross nearly the whole file).
//
// A position is what JsonFindKey(key, text, 0, JsonKeyMatch::FirstFound)
// gives: where the key's first pattern ("\"key\":") begins, -1 when the text
// holds none.
#include <QStringView>
#include <array>

class TopLevelKeyPositions
{
public:
    // Nothing found yet: every key is searched on its own.
    TopLevelKeyPositions() = default;

    static TopLevelKeyPositions Find(QStringView text);

    // The position of key's pattern in text (the text Find was given); a
    // key outside the object form's own is searched for.
    qsizetype Position(QStringView key, QStringView text) const;

    static constexpr int kKeyCount = 14;

private:
    bool m_found = false;
    std::array<qsizetype, kKeyCount> m_positions{};
};
