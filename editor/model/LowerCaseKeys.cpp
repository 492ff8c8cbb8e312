#include "editor/model/LowerCaseKeys.h"

#include <QString>

namespace {

constexpr quint64 kFnvOffset = 14695981039346656037ull;
constexpr quint64 kFnvPrime = 1099511628211ull;
// Marks a unit that lowers to anything but one unit: a lone surrogate is
// never the lower case of a whole letter.
constexpr char16_t kNotSimple = 0xD800;

} // namespace

char16_t LowerCaseKeys::Lower(char16_t unit)
{
    if (unit < 0x80)
        return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + (u'a' - u'A')) : unit;
    if (QChar::isSurrogate(unit))
        return kNotSimple;
    if (m_lowered.empty())
        m_lowered.resize(0x10000);
    char16_t& known = m_lowered[unit];
    if (known == 0) {
        const QString lowered = QString(QChar(unit)).toLower();
        known = lowered.size() == 1 ? lowered[0].unicode() : kNotSimple;
    }
    return known;
}

bool LowerCaseKeys::Hash(QStringView text, quint64& hash)
{
    quint64 h = kFnvOffset;
    for (const QChar c : text) {
        const char16_t unit = Lower(c.unicode());
        if (unit == kNotSimple)
            return false;
        h = (h ^ unit) * kFnvPrime;
    }
    hash = h;
    return true;
}

bool LowerCaseKeys::Same(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype k = 0; k < a.size(); ++k)
        if (Lower(a[k].unicode()) != Lower(b[k].unicode()))
            return false;
    return true;
}

quint64 LowerCaseKeys::HashAsIs(QStringView text)
{
    quint64 h = kFnvOffset;
    for (const QChar c : text)
        h = (h ^ c.unicode()) * kFnvPrime;
    return h;
}
