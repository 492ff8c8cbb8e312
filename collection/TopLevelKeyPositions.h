#pragma once
// Where the top-level keys of a database file's object form stand, noted in
// one pass over the text (ObjectFormOutline) rather than one search of the
// whole text for each key (the people lists stand after the movies, so each
// of their searches would cross nearly the whole file).
//
// A position is what JsonFindKey(key, text, 0, JsonKeyMatch::FirstFound)
// gives: where the key's first pattern ("\"key\":") begins, -1 when the text
// holds none.
#include <QStringView>
#include <array>

class TopLevelKeyPositions
{
public:
    // Nothing noted: every key is searched on its own.
    TopLevelKeyPositions() = default;

    // The position of key's pattern in text (the text of the pass); a key
    // outside the object form's own is searched for.
    qsizetype Position(QStringView key, QStringView text) const;

    static constexpr int kKeyCount = 14;

    // The pattern of each key beginning at the double-quote character at q,
    // if any, noted where no earlier one was: a pass over the text in parts
    // notes each part's first finds, and joins the parts in order.
    void NoteAt(QStringView text, qsizetype q);
    void JoinLater(const TopLevelKeyPositions& later);
    // A pass that noted nothing yet, whose positions are the answers.
    static TopLevelKeyPositions Empty();

private:
    bool m_found = false;
    std::array<qsizetype, kKeyCount> m_positions{};
};
