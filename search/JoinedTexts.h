#pragma once
// Per element, the texts of several arrays of the store joined into one
// (lower-cased, or as stored), kept between searches in one block of memory
// in element order. A word found in no joined text is in none of its parts,
// so a request over many columns can pass over most movies with one search
// each. Each joined text keeps the texts it was made from (sharing their
// data): an edited or replaced part gets new data, so the joined text is made
// again on its next use; an unchanged one costs a pointer comparison per
// part. User-interface thread only, like the search engine.
#include "collection/CheckedArray.h"

#include <QString>
#include <QStringView>
#include <vector>

class JoinedTexts
{
public:
    // The parts are joined in this order, each followed by a line break.
    JoinedTexts(std::vector<const TextArray*> parts, bool lower);

    // The joined text of element index (every part must hold it); valid
    // until the next call.
    QStringView At(int index);

private:
    struct Span
    {
        qint64 begin = 0;
        qint64 length = 0;
    };
    void Join(std::size_t index);

    std::vector<const TextArray*> m_parts;
    bool m_lower;
    std::vector<QString> m_sources; // per element, one per part
    std::vector<Span> m_spans;
    std::vector<char16_t> m_chars;
    std::size_t m_unused = 0; // characters of texts joined again since
};

// The kept joined texts of these arrays of the store, lower-cased or as stored.
JoinedTexts& JoinedTextsOf(const std::vector<const TextArray*>& parts, bool lower);
// Drops every kept joined text (for a closed collection).
void ClearJoinedTexts();
