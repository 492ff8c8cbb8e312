/*
 * Writes and reads numbers by the rules of the C locale, with "." as the decimal point, whatever
 * locale the user has. The parsers hand the shared locale object to the library call; vsnprintf
 * takes none, so FormatC switches the calling thread's locale while it runs.
 */
#include "platform/CLocaleNumbers.h"

#include <QByteArray>

#include <cerrno>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace {

// Created on first use and kept until the program ends, so no thread can be left with a freed
// locale.
locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// Makes the C locale the calling thread's locale for the life of the object.
class ThreadCLocale
{
public:
    ThreadCLocale() : m_previous(uselocale(cLocale())) {}
    ~ThreadCLocale() { uselocale(m_previous); }
    ThreadCLocale(const ThreadCLocale&) = delete;
    ThreadCLocale& operator=(const ThreadCLocale&) = delete;

private:
    locale_t m_previous;
};

} // namespace

QString FormatC(const char* format, ...)
{
    ThreadCLocale inC;
    char small[256];
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf uses up args, so the second pass needs its own copy, taken beforehand.
    va_copy(again, args);
    const int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (length < 0) {
        va_end(again);
        return QString();
    }
    // The length leaves out the closing zero: 255 bytes still fit, 256 need the larger buffer.
    if (size_t(length) < sizeof small) {
        va_end(again);
        return QString::fromUtf8(small, length);
    }
    QByteArray large(length + 1, Qt::Uninitialized);
    std::vsnprintf(large.data(), size_t(large.size()), format, again);
    va_end(again);
    return QString::fromUtf8(large.constData(), length);
}

double ParseCDouble(const QString& text, bool* ok)
{
    const QByteArray bytes = text.toUtf8();
    char* end = nullptr;
    const double value = strtod_l(bytes.constData(), &end, cLocale());
    // Only a text with no number at its start fails: "1.5abc" gives 1.5, "abc" gives 0.0 and
    // false.
    const bool parsed = end != bytes.constData();
    if (ok)
        *ok = parsed;
    return parsed ? value : 0.0;
}

long long ParseCInteger(const QString& text, bool* ok)
{
    const QByteArray bytes = text.toUtf8();
    char* end = nullptr;
    errno = 0;
    const long long value = strtoll_l(bytes.constData(), &end, 10, cLocale());
    const bool parsed = end != bytes.constData();
    if (ok)
        *ok = parsed;
    return parsed ? value : 0;
}

// Affects the whole process, but only the number category.
void ResetNumericLocale()
{
    std::setlocale(LC_NUMERIC, "C");
}
