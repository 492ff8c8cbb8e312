/*
 * Turns raw names or character texts into display rows plus a sorted order, in a form that suits a
 * worker thread. The shown texts stay in collection order and only the positions are sorted. The
 * stop flag is polled along the way, and a set flag discards the partial result.
 */
#include "search/sheet/PersonListBuild.h"

#include "collection/NameLookups.h"
#include "collection/SortKeys.h"

#include <QSet>

namespace {

// How many items are handled between two looks at the stop flag.
constexpr int kStopCheckInterval = 4096;

} // namespace

// "Neo, voice|Smith||, x" gives "Neo" and "Smith". Spaces are not trimmed, and duplicates stay;
// BuildPersonList removes those.
QStringList CharacterEntries(const QString& characters)
{
    QStringList entries;
    for (const QString& piece : characters.split(u'|', Qt::SkipEmptyParts)) {
        const int comma = piece.indexOf(u',');
        QString entry = comma < 0 ? piece : piece.left(comma);
        if (!entry.isEmpty())
            entries.append(std::move(entry));
    }
    return entries;
}

std::optional<PersonList> BuildPersonList(const PersonListInput& input, const std::atomic<bool>& stop)
{
    PersonList list;
    const int count = input.texts.size();
    if (input.source == PersonListInput::Names) {
        list.shown.items().reserve(static_cast<std::size_t>(count));
        for (int position = 0; position < count; ++position) {
            // The first pass also looks, so a build stopped before it began ends at once.
            if (position % kStopCheckInterval == 0 && stop.load(std::memory_order_relaxed))
                return std::nullopt;
            const QString& name = input.texts[position];
            list.shown.append(input.familyNameFirst ? LastNameFirst(name) : name);
        }
    } else {
        // Each character once, where it first appears.
        QSet<QString> seen;
        seen.reserve(count * 4);
        for (int movie = 0; movie < count; ++movie) {
            if (movie % kStopCheckInterval == 0 && stop.load(std::memory_order_relaxed))
                return std::nullopt;
            for (const QString& entry : CharacterEntries(input.texts[movie])) {
                // Growth of the set shows that the entry is new, which saves a separate lookup.
                const qsizetype known = seen.size();
                seen.insert(entry);
                if (seen.size() > known)
                    list.shown.append(entry);
            }
        }
    }
    // Sized by the shown entries, since for characters their number differs from the number of
    // movies. The order starts as 0, 1, 2 and so on for the sort to rearrange.
    list.order.items().reserve(static_cast<std::size_t>(list.shown.size()));
    for (int position = 0; position < list.shown.size(); ++position)
        list.order.append(position);
    if (stop.load(std::memory_order_relaxed))
        return std::nullopt;
    // A fill's thread ends with the fill: its key cache would never be used again.
    SortIdsByNamesOnce(list.order, list.shown);
    // The sort is not given the flag, so a stop during it is noticed only here.
    if (stop.load(std::memory_order_relaxed))
        return std::nullopt;
    return list;
}
