#pragma once
// The user's collation keys of texts as plain bytes, written one after
// another into a block of the caller's: the keys of two texts compare byte
// by byte (as C strings) as the texts' keys from MakeUserCollator compare
// (TextCollation.h). A long list's ranks are worked out this way: keys in a
// few blocks rather than one allocation each, compared without a pointer
// to follow. Each thread makes its own.
#include <QLocale>
#include <QString>
#include <vector>

struct UCollator;

class CollationByteKeys
{
public:
    explicit CollationByteKeys(const QLocale& locale);
    ~CollationByteKeys();
    CollationByteKeys(const CollationByteKeys&) = delete;
    CollationByteKeys& operator=(const CollationByteKeys&) = delete;

    // False when the locale's collator could not be made, and for the C
    // locale, which QCollator orders without one.
    bool Valid() const { return m_collator != nullptr; }

    // Appends the text's key, ended by a zero byte (the only one in it),
    // to block; false (block as it was) when no key could be made.
    bool AppendKey(const QString& text, std::vector<char>& block) const;

private:
    UCollator* m_collator = nullptr;
};
