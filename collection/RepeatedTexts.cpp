/*
 * Looks a text up in a table where each hash leads to exactly one place, without probing further.
 */
#include "collection/RepeatedTexts.h"

#include <QHashFunctions>

QString RepeatedTexts::Text(QStringView text)
{
    if (text.isEmpty() || text.size() > kLongestKept)
        return text.toString();
    if (m_places.empty())
        m_places.resize(kPlaces);
    // The mask keeps the low ten bits, 0 to 1023.
    QString& place = m_places[qHash(text) & (kPlaces - 1)];
    if (place != text)
        place = text.toString();
    return place;
}
