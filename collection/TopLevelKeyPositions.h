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
    static constexpr std::array<QStringView, kKeyCount> kKeys = {
        u"version",         u"custom-genres", u"custom-languages", u"custom-services", u"custom-versions",
        u"custom-theaters", u"collections",   u"groups",           u"tags",            u"movies",
        u"actors",          u"directors",     u"writers",          u"composers",
    };

    // The pattern of each key beginning at the double-quote character at q,
    // if any, noted where no earlier one was: a pass over the text in parts
    // notes each part's first finds, and joins the parts in order. Called
    // for every double-quote character of a file: most stand before no
    // key not found yet, which one look at a table tells.
    void NoteAt(QStringView text, qsizetype q)
    {
        if (q + 1 >= text.size())
            return;
        const char16_t first = text.utf16()[q + 1];
        if (first >= kKeysByFirst.size())
            return;
        if (const unsigned candidates = kKeysByFirst[first] & m_unfound)
            NoteCandidatesAt(text, q, candidates);
    }
    void JoinLater(const TopLevelKeyPositions& later);
    // A pass that noted nothing yet, whose positions are the answers.
    static TopLevelKeyPositions Empty();

private:
    // The keys whose name begins with each character of the ASCII range.
    static constexpr std::array<quint16, 128> kKeysByFirst = [] {
        static_assert(kKeyCount <= 16, "a bit for each key");
        std::array<quint16, 128> table{};
        for (int k = 0; k < kKeyCount; ++k)
            table[kKeys[size_t(k)][0].unicode()] |= quint16(1u << k);
        return table;
    }();

    void NoteCandidatesAt(QStringView text, qsizetype q, unsigned candidates);

    bool m_found = false;
    std::array<qsizetype, kKeyCount> m_positions{};
    quint16 m_unfound = 0; // a bit for each key not found yet
};
