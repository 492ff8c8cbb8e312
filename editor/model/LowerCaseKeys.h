#pragma once
// Hashes and compares texts as QString::toLower leaves them, without making
// the lower-cased copies: unit by unit, each UTF-16 unit beyond ASCII
// lowered through a table filled as the units are met. A text is simple when
// each of its units lowers to one unit; a text that is not (a surrogate
// pair, a capital whose lower case is two letters) is left to the caller,
// who lower-cases it and hashes the result with HashAsIs.
#include <QStringView>
#include <QtGlobal>
#include <vector>

class LowerCaseKeys
{
public:
    // The hash of the text lower-cased; false, and no hash, when the text is
    // not simple.
    bool Hash(QStringView text, quint64& hash);
    // Whether two simple texts are equal once lower-cased.
    bool Same(QStringView a, QStringView b);
    // The hash of the text as it is: for a lower-cased text, the hash Hash
    // gives every simple text that lowers to it.
    static quint64 HashAsIs(QStringView text);

private:
    char16_t Lower(char16_t unit);

    std::vector<char16_t> m_lowered; // by unit; 0 while not yet known
};
