/*
 * Keeps the program's movies in one shared store that is laid out by columns: a movie is one index
 * across all the listed columns. The text and number columns are also offered as arrays of
 * pointers, so that copying and checking can loop over them without naming each. Two checks verify
 * that the columns and the side lists have fitting lengths.
 */
#include "collection/MovieStore.h"

// Each counter can be read and written from several threads on its own; together they give no
// consistent picture.
std::atomic<int> DatabaseModified{0};
std::atomic<int> DatabaseVersion{0};
std::atomic<int> LastMovieId{0};
std::atomic<int> LoadingDatabase{0};
std::atomic<int> MovieCount{0};

MovieStore& Store()
{
    // Never destroyed: freeing a large collection record by record at the
    // program's end took longer than its save; the system takes the
    // memory back whole.
    static MovieStore& store = *new MovieStore;
    return store;
}

namespace {
// One template serves the const and the plain store, so both get the same columns in the same
// order.
template <typename Self>
auto TextColumnsOf(Self& s)
{
    using Column = std::conditional_t<std::is_const_v<Self>, const TextColumn, TextColumn>;
    // MovieSnapshot pairs the columns of two stores by their position here. A new text column must
    // be added to this list, and the size 37 changed here and in the TextColumns signatures.
    return std::array<Column*, 37>{
        &s.title, &s.alsoKnownAs, &s.studio, &s.year, &s.directors, &s.country,
        &s.resolution, &s.location, &s.writers, &s.composers, &s.genres, &s.imdbId,
        &s.dateAdded, &s.certification, &s.season, &s.trailer, &s.lastPlayed,
        &s.tomatoesLink, &s.tmdbId, &s.audioFormats, &s.audioLanguages, &s.customNumber,
        &s.awards, &s.cast, &s.characters, &s.plot, &s.tagline, &s.tags, &s.webLink,
        &s.comments, &s.loan, &s.spokenLanguages, &s.subtitleLanguages, &s.eanUpc,
        &s.customField1, &s.customField2, &s.extraText};
}

template <typename Self>
auto NumberColumnsOf(Self& s)
{
    using Column = std::conditional_t<std::is_const_v<Self>, const NumberColumn, NumberColumn>;
    // The same holds for number columns and the size 23. runningNumber is listed too, so code that
    // must not copy it has to skip it.
    return std::array<Column*, 23>{
        &s.collectionId, &s.runningTime, &s.videoFormat, &s.aspectRatio, &s.version,
        &s.flags, &s.discCount, &s.colorAndFrameRate, &s.videoSystem, &s.region,
        &s.movieId, &s.top250, &s.price, &s.imdbRating, &s.userRating, &s.medium,
        &s.caseType, &s.source, &s.features, &s.imdbVotes, &s.fileSize, &s.scores,
        &s.runningNumber};
}
} // namespace

std::array<TextColumn*, 37> MovieStore::TextColumns() { return TextColumnsOf(*this); }
std::array<NumberColumn*, 23> MovieStore::NumberColumns() { return NumberColumnsOf(*this); }
std::array<const TextColumn*, 37> MovieStore::TextColumns() const { return TextColumnsOf(*this); }
std::array<const NumberColumn*, 23> MovieStore::NumberColumns() const { return NumberColumnsOf(*this); }

// Side lists may be longer than their name list but not shorter, so an index valid for the names
// is valid in them as well.
bool MovieStore::SideListsAgree() const
{
    const int collections = collectionNames.size();
    const int tags = tagNames.size();
    return collectionSortNames.size() >= collections && collectionIds.size() >= collections
           && tagIds.size() >= tags && tagColors.size() >= tags && actorKeys.size() >= actorNames.size();
}

bool MovieStore::ColumnSizesAgree() const
{
    // Here the lengths must match exactly, because one slot index is used on every column.
    const int count = SlotCount();
    for (const TextColumn* column : TextColumns())
        if (column->size() != count)
            return false;
    for (const NumberColumn* column : NumberColumns())
        if (column->size() != count)
            return false;
    return true;
}
