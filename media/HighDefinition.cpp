/*
 * Decides from the medium, the resolution text and the case type whether a movie counts as HD or
 * 4K. The two movie tests read the columns of the open store at the movie's index and stop at the
 * first test that succeeds, while the text tests work on the given string alone.
 */
#include "media/HighDefinition.h"

#include "collection/MovieStore.h"

#include <array>

namespace {

constexpr QChar kTimesSign(0x00D7);

bool IsDigitOrBlank(QChar c)
{
    return c.isDigit() || c == QLatin1Char(' ');
}

// The number at the start of the text, leading blanks skipped.
long LeadingNumber(const QString& text)
{
    int i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    long value = 0;
    // Stops at the first character that is no digit, so "1280 x 720" gives 1280 and a text without
    // a leading number gives 0. Leaving the loop above 1000000 keeps a long run of digits from
    // overflowing.
    for (; i < text.size() && text[i].isDigit(); ++i) {
        value = value * 10 + text[i].digitValue();
        if (value > 1000000)
            break;
    }
    return value;
}

} // namespace

bool IsHighDefinitionMedium(quint32 medium)
{
    static constexpr std::array<quint32, 9> kHdMedia = {8, 9, 16, 17, 18, 19, 22, 23, 24};
    for (quint32 hd : kHdMedia) {
        if (medium == hd)
            return true;
    }
    return false;
}

bool IsHDResolutionText(const QString& text)
{
    static const std::array<QString, 7> kNamedForms = {
        QStringLiteral("1280") + kTimesSign + QStringLiteral("720 (BLURAY)"),
        QStringLiteral("1920") + kTimesSign + QStringLiteral("1080 (BLURAY)"),
        QStringLiteral("3840") + kTimesSign + QStringLiteral("2160 (4K UHD)"),
        QStringLiteral("1080p"), QStringLiteral("1080i"),
        QStringLiteral("720p"), QStringLiteral("720i"),
    };
    // These match as whole texts, which lets in forms the width test below refuses: "1080p" has no
    // separator and 3840 is above 1920.
    for (const QString& form : kNamedForms) {
        if (text == form)
            return true;
    }
    const QString lower = text.toLower();
    int separator = lower.indexOf(kTimesSign);
    if (separator < 0)
        separator = lower.indexOf(QLatin1Char('x'));
    // At position 0 there is no width before the separator.
    if (separator <= 0)
        return false;
    // Only digits and blanks may stand before the separator: the width must
    // start the text.
    for (int i = separator - 1; i >= 0; --i) {
        if (!IsDigitOrBlank(lower[i]))
            return false;
    }
    const long width = LeadingNumber(lower);
    return width >= 1280 && width <= 1920;
}

bool Is4KResolutionText(const QString& text)
{
    return text == QLatin1String("2160p") || text.startsWith(QLatin1String("3840"));
}

bool IsHighDefinition(int movie, int flags)
{
    const MovieStore& store = Store();
    if ((flags & kHdTestMedium) && IsHighDefinitionMedium(store.medium[movie]))
        return true;
    if (flags & kHdTestResolution)
        return IsHDResolutionText(store.resolution[movie]);
    return false;
}

bool IsUltraHD(int movie, int flags)
{
    const MovieStore& store = Store();
    if ((flags & kUhdTestMedium) && store.medium[movie] == kUltraHdBlurayMedium)
        return true;
    bool ultraHd = false;
    if (flags & kUhdTestResolution)
        ultraHd = Is4KResolutionText(store.resolution[movie]);
    // Reached with a medium or resolution that did not decide it, so the case type can only add a
    // yes.
    if (!ultraHd && (flags & kUhdTestCaseType))
        ultraHd = store.caseType[movie] == kUltraHdCaseType;
    return ultraHd;
}
