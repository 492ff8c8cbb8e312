#include "collection/CollationByteKeys.h"

#include <unicode/ucol.h>

#include <cstring>

CollationByteKeys::CollationByteKeys(const QLocale& locale)
{
    // The collator QCollator makes for this locale, set as MakeUserCollator
    // sets it: case-insensitive (secondary strength), numbers compared as
    // numbers, punctuation counted, text normalised first.
    // QCollator compares the C locale's texts without a collator.
    if (locale.language() == QLocale::C)
        return;
    const QByteArray name = locale.bcp47Name().replace(u'-', u'_').toLatin1();
    UErrorCode status = U_ZERO_ERROR;
    m_collator = ucol_open(name.constData(), &status);
    if (U_FAILURE(status)) {
        if (m_collator)
            ucol_close(m_collator);
        m_collator = nullptr;
        return;
    }
    ucol_setAttribute(m_collator, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    ucol_setAttribute(m_collator, UCOL_STRENGTH, UCOL_SECONDARY, &status);
    ucol_setAttribute(m_collator, UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
    ucol_setAttribute(m_collator, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    if (U_FAILURE(status)) {
        ucol_close(m_collator);
        m_collator = nullptr;
    }
}

CollationByteKeys::~CollationByteKeys()
{
    if (m_collator)
        ucol_close(m_collator);
}

bool CollationByteKeys::AppendKey(const QString& text, std::vector<char>& block) const
{
    if (!m_collator)
        return false;
    const auto* chars = reinterpret_cast<const UChar*>(text.utf16());
    const auto length = static_cast<int32_t>(text.size());
    // Keys are about as long as their texts: most fit the first try.
    uint8_t first[256];
    const int32_t size = ucol_getSortKey(m_collator, chars, length, first, int32_t(sizeof first));
    if (size <= 0)
        return false;
    const std::size_t at = block.size();
    block.resize(at + std::size_t(size));
    if (size <= int32_t(sizeof first)) {
        std::memcpy(block.data() + at, first, std::size_t(size));
        return true;
    }
    if (ucol_getSortKey(m_collator, chars, length, reinterpret_cast<uint8_t*>(block.data() + at), size) != size) {
        block.resize(at);
        return false;
    }
    return true;
}
