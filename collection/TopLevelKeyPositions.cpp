#include "collection/TopLevelKeyPositions.h"

#include "collection/JsonKeySearch.h"

namespace {
constexpr const auto& kKeys = TopLevelKeyPositions::kKeys;

int KeyIndex(QStringView key)
{
    for (int k = 0; k < TopLevelKeyPositions::kKeyCount; ++k)
        if (kKeys[size_t(k)] == key)
            return k;
    return -1;
}

// True when the pattern of key ("\"key\":") begins at the double-quote
// character at q. Most double-quote characters of a file open a value or
// a movie's own key: the first characters tell them apart.
bool PatternAt(const char16_t* data, qsizetype size, qsizetype q, QStringView key)
{
    const qsizetype length = key.size();
    if (q + length + 2 >= size)
        return false;
    const char16_t* at = data + q + 1;
    const char16_t* name = key.utf16();
    for (qsizetype i = 0; i < length; ++i)
        if (at[i] != name[i])
            return false;
    return at[length] == u'"' && at[length + 1] == u':';
}

} // namespace

TopLevelKeyPositions TopLevelKeyPositions::Empty()
{
    TopLevelKeyPositions keys;
    keys.m_found = true;
    keys.m_positions.fill(-1);
    keys.m_unfound = quint16((1u << kKeyCount) - 1);
    return keys;
}

void TopLevelKeyPositions::NoteCandidatesAt(QStringView text, qsizetype q, unsigned candidates)
{
    for (; candidates != 0; candidates &= candidates - 1) {
        const int k = __builtin_ctz(candidates);
        if (PatternAt(text.utf16(), text.size(), q, kKeys[size_t(k)])) {
            m_positions[size_t(k)] = q;
            m_unfound &= quint16(~(1u << k));
            return; // the patterns differ in their key, so one begins here at most
        }
    }
}

void TopLevelKeyPositions::JoinLater(const TopLevelKeyPositions& later)
{
    for (int k = 0; k < kKeyCount; ++k) {
        if (m_positions[size_t(k)] < 0 && later.m_positions[size_t(k)] >= 0) {
            m_positions[size_t(k)] = later.m_positions[size_t(k)];
            m_unfound &= quint16(~(1u << k));
        }
    }
}

qsizetype TopLevelKeyPositions::Position(QStringView key, QStringView text) const
{
    const int k = KeyIndex(key);
    if (m_found && k >= 0)
        return m_positions[size_t(k)];
    return JsonFindKey(key, text, 0, JsonKeyMatch::FirstFound);
}
