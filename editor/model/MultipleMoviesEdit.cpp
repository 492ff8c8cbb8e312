#include "editor/model/MultipleMoviesEdit.h"

#include "app/ProcessGlobals.h"
#include "collection/DateTexts.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "collection/TextCollation.h"
#include "collection/TextUtilities.h"
#include "collection/TitleTexts.h"

#include <QSet>
#include <algorithm>
#include <cstdlib>

namespace {

constexpr quint32 kWishBit = 0x2;
constexpr quint32 kOwnBit = 0x4;
constexpr quint32 kShortListBit = 0x8;
constexpr quint32 kLockBit = 0x10;
constexpr quint32 kFavouriteBit = 0x20;

void SetBit(quint32& word, quint32 bit, bool on)
{
    word = on ? (word | bit) : (word & ~bit);
}

// The tag ids joined in ascending order of their names; ids without a tag
// go last, in the order they had.
QString JoinTagsByName(RowArray ids)
{
    const MovieStore& s = Store();
    auto nameOf = [&s](qint32 id) -> const QString* {
        const int position = s.tagIds.indexOf(static_cast<quint32>(id));
        return position >= 0 && position < s.tagNames.size() ? &s.tagNames[position] : nullptr;
    };
    std::vector<qint32> sorted(ids.begin(), ids.end());
    std::stable_sort(sorted.begin(), sorted.end(), [&nameOf](qint32 a, qint32 b) {
        const QString* na = nameOf(a);
        const QString* nb = nameOf(b);
        if (!na || !nb)
            return na && !nb;
        return CompareTextUserLocale(*na, *nb) < 0;
    });
    RowArray result;
    for (qint32 id : sorted)
        result.append(id);
    return JoinIds(result, QChar(','));
}

QString MergedTags(const QString& movieTags, const RowArray& dialogIds)
{
    RowArray ids;
    SplitToIdArray(movieTags, ids, QChar(','));
    for (qint32 id : dialogIds)
        if (!ids.contains(id))
            ids.append(id);
    return JoinTagsByName(ids);
}

// Recomputes the watched cache of the collection; with no movie left in it
// the entry becomes unknown.
void RefreshCollectionWatched(qint32 collectionId)
{
    MovieStore& s = Store();
    for (int i = 0; i < s.SlotCount(); ++i) {
        if (s.collectionId.Signed(i) == collectionId) {
            ComputeCollectionWatched(i);
            return;
        }
    }
    const int position = s.collectionIds.indexOf(static_cast<quint32>(collectionId));
    if (position >= 0 && position < s.collectionWatchedCache.size())
        s.collectionWatchedCache[position] = kNone;
}

// Writes the marked properties of an unlocked movie; returns how many.
int WriteUnlocked(int k, const MultiEditValues& v, quint32 marks, const RowArray& dialogTags, quint32 cents)
{
    MovieStore& s = Store();
    int written = 0;
    auto marked = [&](quint32 mark) {
        const bool on = (marks & mark) != 0;
        written += on ? 1 : 0;
        return on;
    };
    if (marked(MarkSource)) {
        const quint32 w = s.source[k];
        s.source[k] = w / 100000 * 100000 + (w % 100000) / 100 * 100 + static_cast<quint32>(v.source);
    }
    if (marked(MarkService)) {
        const quint32 w = s.source[k];
        s.source[k] = w / 100000 * 100000 + static_cast<quint32>(v.service) * 100 + w % 100;
    }
    if (marked(MarkSystem))
        s.videoSystem[k] = static_cast<quint32>(v.videoSystem);
    if (marked(MarkRegion))
        s.region[k] = static_cast<quint32>(v.region);
    if (marked(MarkCodec)) {
        const quint32 w = s.videoFormat[k];
        s.videoFormat[k] = w / 10000 * 10000 + (w % 10000) / 100 * 100 + static_cast<quint32>(v.codec);
    }
    if (marked(MarkContainer)) {
        const quint32 w = s.videoFormat[k];
        s.videoFormat[k] = w / 10000 * 10000 + static_cast<quint32>(v.container) * 100 + w % 100;
    }
    if (marked(MarkMedium))
        s.medium[k] = static_cast<quint32>(v.medium);
    if (marked(MarkCase))
        s.caseType[k] = static_cast<quint32>(v.caseType);
    if (marked(MarkResolution))
        s.resolution[k] = v.resolution;
    if (marked(MarkWatchCount)) {
        const quint32 count = static_cast<quint32>(std::max(v.watchCount, 0));
        quint32 flags = count * 256 + s.flags[k] % 256;
        if (count > 0)
            flags &= ~kShortListBit;
        s.flags[k] = flags;
        if (s.lastPlayed[k].isEmpty() && count != 0)
            s.lastPlayed[k] = GetTodayText(false);
        else if (!s.lastPlayed[k].isEmpty() && count == 0)
            s.lastPlayed[k].clear();
    }
    if (marked(MarkLastPlayed)) {
        s.lastPlayed[k] = v.lastPlayed;
        quint32 flags = s.flags[k];
        if (flags >> 8 == 0)
            flags = 256 + flags % 256;
        s.flags[k] = flags & ~kShortListBit;
    }
    quint32 flags = s.flags[k];
    if (marked(MarkShortList))
        SetBit(flags, kShortListBit, v.shortList);
    if (marked(MarkOwn))
        SetBit(flags, kOwnBit, v.own);
    if (marked(MarkFavourite))
        SetBit(flags, kFavouriteBit, v.favourite);
    if (marked(MarkWishList))
        SetBit(flags, kWishBit, v.wishList);
    s.flags[k] = flags;
    if (marked(MarkLocation))
        s.location[k] = v.location;
    if (marked(MarkComments))
        s.comments[k] = v.comments;
    if (marked(MarkSpokenLanguages))
        s.spokenLanguages[k] = v.spokenLanguages;
    if (marked(MarkGenres))
        s.genres[k] = v.genres;
    if (marked(MarkAudioStreams)) {
        s.audioFormats[k] = v.audioFormats;
        s.audioLanguages[k] = v.audioLanguages;
    }
    if (marked(MarkAspectRatio))
        s.aspectRatio[k] = static_cast<quint32>(v.aspectRatio);
    if (marked(MarkFeatures)) {
        quint32 features = s.features[k];
        SetBit(features, 0x1, v.menus);
        SetBit(features, 0x2, v.extras);
        s.features[k] = features;
    }
    if (marked(MarkSubtitles)) {
        s.subtitleLanguages[k] = v.subtitleLanguages;
        quint32 features = s.features[k];
        SetBit(features, 0x4, !v.subtitleLanguages.isEmpty());
        s.features[k] = features;
    }
    if (marked(MarkRating))
        s.userRating[k] = static_cast<quint32>(std::clamp(v.userRating, 0, 100));
    if (marked(MarkCollection))
        s.collectionId[k] = static_cast<quint32>(v.collectionId);
    if (marked(MarkTags))
        s.tags[k] = v.keepExistingTags ? MergedTags(s.tags[k], dialogTags) : v.tags;
    if (marked(MarkPrice))
        s.price[k] = cents;
    if (marked(MarkSwap) && !s.alsoKnownAs[k].isEmpty()) {
        QString alternative = s.alsoKnownAs[k];
        FormatAlsoKnownAs(alternative, true);
        s.alsoKnownAs[k] = s.title[k];
        s.title[k] = alternative;
    }
    return written;
}

} // namespace

MultiEditValues ReadMultiEditValues(int movie)
{
    const MovieStore& s = Store();
    MultiEditValues v;
    v.userRating = static_cast<int>(s.userRating[movie]);
    const quint32 source = s.source[movie];
    v.cinema = static_cast<int>(source / 100000);
    v.service = static_cast<int>(source % 100000 / 100);
    v.source = static_cast<int>(source % 100);
    v.videoSystem = static_cast<int>(s.videoSystem[movie]);
    v.region = static_cast<int>(s.region[movie]);
    const quint32 format = s.videoFormat[movie] % 10000;
    v.container = static_cast<int>(format / 100);
    v.codec = static_cast<int>(format % 100);
    v.medium = static_cast<int>(s.medium[movie]);
    v.aspectRatio = static_cast<int>(s.aspectRatio[movie]);
    v.caseType = static_cast<int>(s.caseType[movie]);
    v.resolution = s.resolution[movie];
    v.location = s.location[movie];
    v.comments = s.comments[movie];
    const quint32 flags = s.flags[movie];
    v.lock = flags & kLockBit;
    v.shortList = flags & kShortListBit;
    v.own = flags & kOwnBit;
    v.favourite = flags & kFavouriteBit;
    v.wishList = flags & kWishBit;
    v.watchCount = static_cast<int>(flags >> 8);
    v.lastPlayed = s.lastPlayed[movie];
    v.menus = s.features[movie] & 0x1;
    v.extras = s.features[movie] & 0x2;
    v.spokenLanguages = s.spokenLanguages[movie];
    v.genres = s.genres[movie];
    v.subtitleLanguages = s.subtitleLanguages[movie];
    v.audioFormats = s.audioFormats[movie];
    v.audioLanguages = s.audioLanguages[movie];
    v.collectionId = s.collectionId.Signed(movie);
    return v;
}

quint32 PriceTextToCents(const QString& text, const QString& monetaryDecimalPoint)
{
    QString plain = text.trimmed();
    if (!monetaryDecimalPoint.isEmpty())
        plain.replace(monetaryDecimalPoint, QStringLiteral("."));
    const QByteArray bytes = plain.toLatin1();
    const double value = std::strtod(bytes.constData(), nullptr);
    const double cents = (value + 0.00001) * 100.0;
    if (!(cents > 0.0))
        return 0;
    return cents >= 4294967295.0 ? 0xFFFFFFFEu : static_cast<quint32>(cents);
}

int ApplyMultipleMoviesEdit(const QList<int>& selection, const MultiEditValues& values, quint32 marks)
{
    MovieStore& s = Store();
    const quint32 cents = (marks & MarkPrice) ? PriceTextToCents(values.price, MonetaryDecimalPoint) : 0;
    RowArray dialogTags;
    SplitToIdArray(values.tags, dialogTags, QChar(','));
    QSet<qint32> touchedCollections;
    int written = 0;
    for (int k : selection) {
        const qint32 before = s.collectionId.Signed(k);
        int movieWrites = 0;
        if (marks & MarkLock) {
            quint32 flags = s.flags[k];
            SetBit(flags, kLockBit, values.lock);
            s.flags[k] = flags;
            ++movieWrites;
        }
        if (!IsLocked(k))
            movieWrites += WriteUnlocked(k, values, marks & ~MarkLock, dialogTags, cents);
        if (movieWrites > 0) {
            touchedCollections.insert(before);
            touchedCollections.insert(s.collectionId.Signed(k));
        }
        written += movieWrites;
    }
    touchedCollections.remove(-1);
    for (qint32 collection : touchedCollections)
        RefreshCollectionWatched(collection);
    if (written > 0)
        DatabaseModified = 1;
    return written;
}
