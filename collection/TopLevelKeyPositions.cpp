#include "collection/TopLevelKeyPositions.h"

#include "collection/JsonKeySearch.h"
#include "collection/ParallelParts.h"

#include <vector>

namespace {
constexpr std::array<QStringView, TopLevelKeyPositions::kKeyCount> kKeys = {
    u"version",         u"custom-genres", u"custom-languages", u"custom-services", u"custom-versions",
    u"custom-theaters", u"collections",   u"groups",           u"tags",            u"movies",
    u"actors",          u"directors",     u"writers",          u"composers",
};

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

using Positions = std::array<qsizetype, TopLevelKeyPositions::kKeyCount>;

// The first pattern of each key that begins in from .. to - 1 (a pattern may
// reach past to): each double-quote character there is tried against every
// key still missing.
Positions FirstPatternsBetween(QStringView text, qsizetype from, qsizetype to)
{
    Positions found;
    found.fill(-1);
    int missing = TopLevelKeyPositions::kKeyCount;
    const char16_t* data = text.utf16();
    const qsizetype size = text.size();
    for (qsizetype q = text.indexOf(u'"', from); q >= 0 && q < to && missing > 0; q = text.indexOf(u'"', q + 1)) {
        for (int k = 0; k < TopLevelKeyPositions::kKeyCount; ++k) {
            if (found[size_t(k)] < 0 && PatternAt(data, size, q, kKeys[size_t(k)])) {
                found[size_t(k)] = q;
                --missing;
                break; // the patterns differ in their key, so one begins here at most
            }
        }
    }
    return found;
}
} // namespace

TopLevelKeyPositions TopLevelKeyPositions::Find(QStringView text)
{
    // Parts of at least a million characters; each finds the patterns that
    // begin inside it, and the first part's find of a key wins.
    const int parts = ParallelPartCount(text.size() >> 10);
    std::vector<Positions> partFinds(static_cast<size_t>(parts));
    RunParallelParts(parts, text.size(), [&](int part, qsizetype begin, qsizetype end) {
        partFinds[size_t(part)] = FirstPatternsBetween(text, begin, end);
    });
    TopLevelKeyPositions keys;
    keys.m_found = true;
    keys.m_positions.fill(-1);
    for (int k = 0; k < kKeyCount; ++k) {
        for (const Positions& find : partFinds) {
            if (find[size_t(k)] >= 0) {
                keys.m_positions[size_t(k)] = find[size_t(k)];
                break;
            }
        }
    }
    return keys;
}

qsizetype TopLevelKeyPositions::Position(QStringView key, QStringView text) const
{
    const int k = KeyIndex(key);
    if (m_found && k >= 0)
        return m_positions[size_t(k)];
    return JsonFindKey(key, text, 0, JsonKeyMatch::FirstFound);
}
