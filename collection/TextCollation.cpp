/*
 * Builds collators for a locale and compares texts with one cached per thread, remade when the
 * user's locale changes.
 */
#include "collection/TextCollation.h"

#include "collection/UserLocale.h"

#include <optional>

QCollator MakeUserCollator()
{
    return MakeUserCollator(UserLocale());
}

QCollator MakeUserCollator(const QLocale& locale)
{
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    return collator;
}

int CompareTextUserLocale(const QString& a, const QString& b)
{
    thread_local std::optional<QCollator> collator;
    const QLocale locale = UserLocale();
    if (!collator || collator->locale() != locale)
        collator = MakeUserCollator();
    const int result = collator->compare(a, b);
    // QCollator promises only the sign of its result, hence the reduction.
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}
