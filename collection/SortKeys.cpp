#include "collection/SortKeys.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "collection/CollationByteKeys.h"
#include "collection/CollationKeyCache.h"
#include "collection/ColumnTexts.h"
#include "collection/DeferredRelease.h"
#include "collection/DateTexts.h"
#include "collection/FieldTexts.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/NameLookups.h"
#include "collection/ParallelParts.h"
#include "collection/RecordOperations.h"
#include "collection/StoreClock.h"
#include "collection/TextCollation.h"
#include "collection/TextUtilities.h"
#include "collection/TitleTexts.h"
#include "collection/UserLocale.h"

#include <QCollatorSortKey>
#include <QHash>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

namespace {

// What every key of one sort reads besides the movie: taken once per sort.
struct KeyContext
{
    int sortDirection;
    int numberDisplayMode;
    int sortOnLoanDuration;
    int showSeenMode;
    int sortInGroupsMode;
    bool groupTitles;
    bool ignorePrefix;
    bool showCollections;
    bool secondaryColumn;
    QString copyOfMark;
    // Sort names by collection id (the first listed of an id), filled by
    // PrepareCollections so that a sort of many movies looks each up once.
    std::optional<QHash<qint32, QString>> collectionSortNames;

    void PrepareCollections()
    {
        const MovieStore& s = Store();
        QHash<qint32, QString> names;
        names.reserve(s.collectionIds.size());
        for (int k = 0; k < s.collectionIds.size(); ++k)
            if (!names.contains(s.collectionIds.Signed(k)))
                names.insert(s.collectionIds.Signed(k), GetCollectionSortName(s.collectionIds.Signed(k)));
        collectionSortNames = std::move(names);
    }

    QString CollectionSortName(qint32 collection) const
    {
        if (!collectionSortNames)
            return GetCollectionSortName(collection);
        return collectionSortNames->value(collection);
    }

    static KeyContext Current()
    {
        const AppSettings& set = Settings();
        return {set.SortDirection,
                set.NumberDisplayMode,
                set.SortOnLoanDuration,
                set.ShowSeenMode,
                set.SortInGroupsMode,
                Views().ShowCollectionRows || set.UseGroupsWhenSortingTitles || set.ShowCollections,
                set.IgnorePrefixOnTitleSort != 0,
                set.ShowCollections != 0,
                set.SortSecondaryColumn != 0,
                GetText(SharedText::CopyOf) + QChar(' '),
                std::nullopt};
    }

    const char* Filler(const char* descending, const char* ascending) const
    {
        return sortDirection == 1 ? descending : ascending;
    }
};

QString TitleKey(const KeyContext& c, int movie, bool plainTitles)
{
    const MovieStore& s = Store();
    QString key;
    const qint32 collection = s.collectionId.Signed(movie);
    if (plainTitles || !c.groupTitles || collection == -1) {
        key = GetDisplayTitle(movie, true);
    } else {
        key = c.CollectionSortName(collection);
        switch (c.sortInGroupsMode) {
        case 1: key += IntToPaddedText(movie, 6); break;
        case 2: key += s.year[movie]; break;
        case 3: key += IntToPaddedText(9999 - TextToInt(s.year[movie]), 4); break;
        default: key += GetDisplayTitle(movie, true); break;
        }
        if (c.ignorePrefix)
            RemoveTitlePrefix(key);
    }
    if (key.contains(c.copyOfMark))
        key.remove(c.copyOfMark);
    return key;
}

QString RatingKey(const KeyContext& c, quint32 rating)
{
    int r = static_cast<int>(rating);
    if (r >= 1000)
        r -= 1000;
    if (r == 100)
        return QStringLiteral("x");
    if (r == 0 && c.sortDirection == 0)
        return QStringLiteral("y");
    return IntToPaddedText(r, 2);
}

QString FilledOr(const KeyContext& c, const QString& value, const char* descending, const char* ascending)
{
    return value.isEmpty() ? QString::fromLatin1(c.Filler(descending, ascending)) : value;
}

QString RuleKey(const KeyContext& c, int type, int movie, bool plainTitles)
{
    const MovieStore& s = Store();
    switch (type) {
    case ColumnId::Number:
        if (c.numberDisplayMode == 2)
            return FilledOr(c, s.customNumber[movie], "     ", "~~~~~");
        if (c.numberDisplayMode == 1)
            return IntToPaddedText(movie + 1, 6);
        return IntToPaddedText(s.runningNumber.Signed(movie), 6);
    case ColumnId::Title: return TitleKey(c, movie, plainTitles);
    case ColumnId::Year: return FilledOr(c, s.year[movie], "AAAA", "****");
    case ColumnId::Runtime:
        return s.runningTime[movie] == 0 ? QString::fromLatin1(c.Filler("AAAAAA", "******"))
                                         : IntToPaddedText(s.runningTime.Signed(movie), 6);
    case ColumnId::Loaned: {
        const QString& loan = s.loan[movie];
        if (!c.sortOnLoanDuration)
            return loan.left(loan.indexOf(QChar('|')) < 0 ? loan.size() : loan.indexOf(QChar('|')));
        const QDate date = DateFromYmdText(GetLoanDate(loan));
        if (!date.isValid())
            return {};
        return IntToPaddedText(WholeDaysBetween(date.startOfDay(), StoreNow()), 4);
    }
    case ColumnId::ImdbRating: return RatingKey(c, s.imdbRating[movie]);
    case ColumnId::UserRating: return RatingKey(c, s.userRating[movie]);
    case ColumnId::Directors: return DirectorIdsToText(s.directors[movie], true);
    case ColumnId::Seen: {
        const QString count = IntToPaddedText(GetPlayCount(movie), 4);
        if (c.showSeenMode == 0 && !s.lastPlayed[movie].isEmpty())
            return s.lastPlayed[movie];
        return count;
    }
    case ColumnId::AlsoKnownAs: {
        const QString& aka = s.alsoKnownAs[movie];
        return aka.startsWith(QChar('"')) ? aka.mid(1) : aka;
    }
    case ColumnId::Discs: return IntToPaddedText(s.discCount.Signed(movie), 3);
    case ColumnId::DateAdded: return FilledOr(c, s.dateAdded[movie], "00000000", "99999999");
    case ColumnId::Value: return IntToPaddedText(s.price.Signed(movie), 6);
    case ColumnId::FileSize:
        return s.fileSize[movie] == 0 ? QString::fromLatin1(c.Filler("AAAAAAAAA", "*********"))
                                      : IntToPaddedText(s.fileSize.Signed(movie), 9);
    case ColumnId::CustomField1: return s.customField1[movie];
    case ColumnId::CustomField2: return s.customField2[movie];
    case ColumnId::Awards: {
        const AwardCounts a = ReadAwardCode(s.awards[movie]);
        const int weight = 10 * (a.wins + a.globes + a.baftas) + a.nominations;
        return weight > 0 ? IntToPaddedText(weight, 4) : QString::fromLatin1(c.Filler("0000", "9999"));
    }
    case ColumnId::LastPlayed: return FilledOr(c, s.lastPlayed[movie], "00000000", "99999999");
    case ColumnId::Top250:
        return s.top250.Signed(movie) < 1 ? QString::fromLatin1(c.Filler("0000", "9999"))
                                          : IntToPaddedText(s.top250.Signed(movie), 4);
    case ColumnId::CriticsScore: {
        int critics = static_cast<int>((s.scores[movie] / 1000) % 1000);
        if (critics == 999)
            return QString::fromLatin1(c.Filler("AAA", "///"));
        if (critics >= 100 && critics <= 159)
            critics -= 100;
        return IntToPaddedText(critics, 3);
    }
    case ColumnId::Version: {
        const QString text = GetColumnText(ColumnId::Version, movie);
        return text.isEmpty() ? QString::fromLatin1(c.sortDirection != 0 ? "AAA" : "ZZZ") : text;
    }
    case ColumnId::PlayCount:
        if (c.showCollections && s.collectionId.Signed(movie) != -1)
            return QString::fromLatin1(c.Filler("AAAAAAAA", "////////"));
        return IntToPaddedText(GetPlayCount(movie), 8);
    default: return GetColumnText(type, movie, 0, 0, false, -1, true);
    }
}

QString SortKey(const KeyContext& c, int type, int movie, bool plainTitles)
{
    QString key = RuleKey(c, type, movie, plainTitles);
    if (key.isEmpty())
        key = QString::fromLatin1(c.Filler("000", "ZZZ"));
    if (c.secondaryColumn && type != ColumnId::Number && type != ColumnId::Title
        && type != ColumnId::Top250) {
        const QString title = GetDisplayTitle(movie, false);
        key.reserve(key.size() + 1 + title.size());
        key += QChar(' ');
        key += title;
    }
    return key;
}

// The key texts of movieAt(0) .. movieAt(count - 1), a long list made on
// all cores, each part into its own places (a key reads the store and the
// settings only).
template <typename MovieAt>
std::vector<QString> KeyTexts(const KeyContext& c, int type, qsizetype count, bool plainTitles, MovieAt movieAt)
{
    std::vector<QString> texts(static_cast<std::size_t>(count));
    RunParallelParts(ParallelPartCount(count), count, [&](int, qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i)
            texts[std::size_t(i)] = SortKey(c, type, movieAt(i), plainTitles);
    });
    return texts;
}

// Empties the items of a list, a long one on all cores: many texts or
// collation keys are given back in parts rather than one after another.
template <typename T>
void ReleaseOnAllCores(std::vector<T>& items)
{
    const qsizetype count = qsizetype(items.size());
    const int parts = ParallelPartCount(count);
    if (parts >= 2)
        RunParallelParts(parts, count, [&items](int, qsizetype begin, qsizetype end) {
            for (qsizetype i = begin; i < end; ++i)
                items[std::size_t(i)] = T();
        });
    items = std::vector<T>();
}

// The same, once the open release deferral closes (DeferredRelease.h) when
// one is open.
template <typename T>
void ReleaseOnAllCoresWhenAllowed(std::vector<T>& items)
{
    auto held = std::make_shared<std::vector<T>>(std::move(items));
    std::function<void()> release = [held] { ReleaseOnAllCores(*held); };
    if (!DeferRelease(release))
        release();
}

// Where the first k items of the stable merge of a (length n) and b
// (length m) end in a: they are a's first i and b's first k - i items.
template <typename Less>
qsizetype MergeSplit(const int* a, qsizetype n, const int* b, qsizetype m, qsizetype k, Less less)
{
    qsizetype lo = std::max<qsizetype>(0, k - m);
    qsizetype hi = std::min(k, n);
    // The least i at which b's last item taken comes before a[i].
    while (lo < hi) {
        const qsizetype i = lo + (hi - lo) / 2;
        if (less(b[k - i - 1], a[i]))
            hi = i;
        else
            lo = i + 1;
    }
    return lo;
}

// Sorts the items by less, a long list on all cores: runs sorted apart,
// then merged pairwise in rounds, every merge of a round cut into pieces of
// the output so that all cores work in each round.
template <typename Less>
void SortOnAllCores(std::vector<int>& items, Less less)
{
    const qsizetype count = qsizetype(items.size());
    int parts = 1;
    while (parts * 2 <= ParallelPartCount(count))
        parts *= 2;
    if (parts < 2) {
        std::sort(items.begin(), items.end(), less);
        return;
    }
    // The bounds RunParallelParts gives its parts.
    const auto bound = [&](int part) { return count * part / parts; };
    RunParallelParts(parts, count, [&](int part, qsizetype, qsizetype) {
        std::sort(items.begin() + bound(part), items.begin() + bound(part + 1), less);
    });
    std::vector<int> merged(items.size());
    for (int width = 1; width < parts; width *= 2) {
        // Each merge of two runs of width parts is cut into 2 * width pieces.
        const int pieces = 2 * width;
        RunParallelParts(parts, parts, [&](int job, qsizetype, qsizetype) {
            const int first = job / pieces * pieces;
            const int piece = job % pieces;
            const qsizetype begin = bound(first);
            const qsizetype middle = bound(first + width);
            const qsizetype end = bound(first + pieces);
            const int* a = items.data() + begin;
            const int* b = items.data() + middle;
            const qsizetype n = middle - begin;
            const qsizetype m = end - middle;
            const qsizetype from = (n + m) * piece / pieces;
            const qsizetype to = (n + m) * (piece + 1) / pieces;
            const qsizetype i0 = MergeSplit(a, n, b, m, from, less);
            const qsizetype i1 = MergeSplit(a, n, b, m, to, less);
            std::merge(a + i0, a + i1, b + (from - i0), b + (to - i1), merged.begin() + begin + from, less);
        });
        items.swap(merged);
    }
}

// The first eight bytes of a byte key as a number (zeros after its end):
// two keys whose numbers differ compare as the numbers do.
std::uint64_t KeyPrefix(const char* key)
{
    std::uint64_t prefix = 0;
    int k = 0;
    for (; k < 8 && key[k] != 0; ++k)
        prefix = prefix << 8 | static_cast<unsigned char>(key[k]);
    return k == 0 ? 0 : prefix << (8 * (8 - k));
}

// The ranks CollationRanks gives (below) for a long list, made on all cores
// without the key cache: every text's key made as bytes into its part's
// block (each part with a collator of its own), the positions sorted by
// their keys, equal neighbours sharing a rank. A later sort of the same
// list takes the ranks MovieRanks kept. None when a collator could not be
// made.
std::optional<std::vector<int>> CollationRanksOnAllCores(const std::vector<QString>& texts)
{
    const qsizetype count = qsizetype(texts.size());
    const QLocale locale = UserLocale();
    const int parts = ParallelPartCount(count);
    std::vector<std::vector<char>> blocks(static_cast<std::size_t>(parts));
    std::vector<const char*> keys(texts.size());
    std::vector<std::uint64_t> prefixes(texts.size());
    std::vector<char> partMade(std::size_t(parts), 0);
    RunParallelParts(parts, count, [&](int part, qsizetype begin, qsizetype end) {
        const CollationByteKeys collator(locale);
        // Filled here and kept in blocks once whole: the blocks' own
        // bookkeeping shares cache lines with the other parts'.
        std::vector<char> block;
        block.reserve(std::size_t(end - begin) * 32);
        std::vector<std::size_t> starts(std::size_t(end - begin));
        for (qsizetype i = begin; i < end; ++i) {
            starts[std::size_t(i - begin)] = block.size();
            if (!collator.AppendKey(texts[std::size_t(i)], block))
                return;
        }
        // The block is whole: its keys stay where they are.
        blocks[std::size_t(part)] = std::move(block);
        const std::vector<char>& kept = blocks[std::size_t(part)];
        for (qsizetype i = begin; i < end; ++i) {
            const char* key = kept.data() + starts[std::size_t(i - begin)];
            keys[std::size_t(i)] = key;
            prefixes[std::size_t(i)] = KeyPrefix(key);
        }
        partMade[std::size_t(part)] = 1;
    });
    if (std::find(partMade.begin(), partMade.end(), 0) != partMade.end())
        return std::nullopt;
    // Keys of equal prefixes are compared whole.
    const auto compare = [&](int a, int b) {
        const std::uint64_t pa = prefixes[std::size_t(a)];
        const std::uint64_t pb = prefixes[std::size_t(b)];
        if (pa != pb)
            return pa < pb ? -1 : 1;
        return std::strcmp(keys[std::size_t(a)], keys[std::size_t(b)]);
    };
    std::vector<int> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    SortOnAllCores(order, [&](int a, int b) { return compare(a, b) < 0; });
    // Where a key differs from the one before it, compared on all cores;
    // the ranks then count those places in order.
    std::vector<char> differs(texts.size(), 0);
    RunParallelParts(parts, count, [&](int, qsizetype begin, qsizetype end) {
        for (qsizetype k = std::max<qsizetype>(begin, 1); k < end; ++k)
            differs[std::size_t(k)] = compare(order[std::size_t(k) - 1], order[std::size_t(k)]) != 0;
    });
    std::vector<int> ranks(texts.size());
    int rank = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        rank += differs[k];
        ranks[std::size_t(order[k])] = rank;
    }
    ReleaseOnAllCoresWhenAllowed(blocks);
    return ranks;
}

// The rank of every key text in the user's collation: texts that compare
// equal share a rank. Each distinct text is collated and compared once (the
// per-thread key cache hands equal texts the same key); the rows are then
// ordered by plain numbers, so rows with few distinct keys (years, ratings)
// cost little more than reading their keys.
std::vector<int> CollationRanks(const std::vector<QString>& texts)
{
    const std::size_t count = texts.size();
    if (ParallelPartCount(qsizetype(count)) >= 2)
        if (std::optional<std::vector<int>> ranks = CollationRanksOnAllCores(texts))
            return std::move(*ranks);
    CollationKeyCache& cache = CollationKeyCache::ForThisThread();
    cache.Prepare(static_cast<int>(count));
    // Rows grouped by the identity of their cached key.
    std::vector<std::pair<const QCollatorSortKey*, int>> rows(count);
    for (std::size_t i = 0; i < count; ++i)
        rows[i] = {&cache.Key(texts[i]), static_cast<int>(i)};
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return std::less<const QCollatorSortKey*>()(a.first, b.first);
    });
    // The first position in rows of every group; the groups are then
    // ordered by their keys (by index, so no key is copied or moved).
    std::vector<std::size_t> groupStart;
    for (std::size_t k = 0; k < count; ++k)
        if (k == 0 || rows[k].first != rows[k - 1].first)
            groupStart.push_back(k);
    const std::size_t groupCount = groupStart.size();
    groupStart.push_back(count);
    std::vector<int> groups(groupCount);
    std::vector<const QCollatorSortKey*> groupKeys(groupCount);
    for (std::size_t g = 0; g < groupCount; ++g) {
        groups[g] = static_cast<int>(g);
        groupKeys[g] = rows[groupStart[g]].first;
    }
    const auto keyOf = [&](int group) -> const QCollatorSortKey& {
        return *groupKeys[static_cast<std::size_t>(group)];
    };
    std::sort(groups.begin(), groups.end(), [&](int a, int b) { return keyOf(a).compare(keyOf(b)) < 0; });
    std::vector<int> ranks(count);
    int rank = 0;
    for (std::size_t g = 0; g < groupCount; ++g) {
        if (g > 0 && keyOf(groups[g - 1]).compare(keyOf(groups[g])) != 0)
            ++rank;
        const std::size_t group = static_cast<std::size_t>(groups[g]);
        for (std::size_t k = groupStart[group]; k < groupStart[group + 1]; ++k)
            ranks[static_cast<std::size_t>(rows[k].second)] = rank;
    }
    return ranks;
}

// Sorts `items` by ranks (parallel to items). Ranks are few beside the
// items (at most one per text ranked), so they are counted out: two passes
// over the items, whatever their order. Items of one rank keep their order.
void SortByRanks(RowArray& items, const std::vector<int>& ranks, int direction)
{
    const std::size_t count = ranks.size();
    if (count < 2)
        return;
    const auto [lowest, highest] = std::minmax_element(ranks.begin(), ranks.end());
    const int low = *lowest;
    const int high = *highest;
    const auto place = [&](int rank) { return std::size_t(direction == 1 ? high - rank : rank - low); };
    const std::size_t places = std::size_t(high - low) + 1;
    std::vector<qint32> sorted(count);
    if (places <= 4 * count + 64) {
        std::vector<std::uint32_t> next(places + 1, 0);
        for (int rank : ranks)
            ++next[place(rank) + 1];
        for (std::size_t p = 1; p <= places; ++p)
            next[p] += next[p - 1];
        for (std::size_t i = 0; i < count; ++i)
            sorted[next[place(ranks[i])]++] = items[int(i)];
    } else {
        // A few items ranked among many texts (kept ranks of all movies).
        std::vector<int> order(count);
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return place(ranks[std::size_t(a)]) < place(ranks[std::size_t(b)]);
        });
        for (std::size_t k = 0; k < count; ++k)
            sorted[k] = items[order[k]];
    }
    items.items() = std::move(sorted);
}

// Sorts `items` by the prepared key texts (parallel to items).
void SortByKeyTexts(RowArray& items, const std::vector<QString>& texts, int direction)
{
    SortByRanks(items, CollationRanks(texts), direction);
}

// The ranks of the movies' key texts (parallel to movies), taken from the
// last sort of the same kind when every movie still has the text it had
// then; else collated anew and kept for the next sort.
std::vector<int> MovieRanks(const RowArray& movies, const std::vector<QString>& texts, int kind)
{
    CollationKeyCache::ItemRanks& kept = CollationKeyCache::ForThisThread().RanksOf(kind);
    const std::size_t count = texts.size();
    std::vector<int> ranks(count);
    // Each part compares its movies' texts with the kept ones (a long list
    // on all cores) and stops at the first that differs.
    const int parts = ParallelPartCount(qsizetype(count));
    std::vector<char> partSame(std::size_t(parts), 1);
    RunParallelParts(parts, qsizetype(count), [&](int part, qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i) {
            const auto movie = static_cast<std::size_t>(movies[static_cast<int>(i)]);
            if (movie >= kept.ranks.size() || kept.ranks[movie] < 0 || kept.texts[movie] != texts[std::size_t(i)]) {
                partSame[std::size_t(part)] = 0;
                return;
            }
            ranks[std::size_t(i)] = kept.ranks[movie];
        }
    });
    if (std::all_of(partSame.begin(), partSame.end(), [](char same) { return same != 0; }))
        return ranks;
    ranks = CollationRanks(texts);
    qint32 lowest = 0;
    qint32 highest = -1;
    for (qint32 movie : movies) {
        lowest = std::min(lowest, movie);
        highest = std::max(highest, movie);
    }
    kept.texts.assign(static_cast<std::size_t>(highest + 1), QString());
    kept.ranks.assign(static_cast<std::size_t>(highest + 1), -1);
    if (lowest < 0)
        return ranks;
    for (std::size_t i = 0; i < count; ++i) {
        const auto movie = static_cast<std::size_t>(movies[static_cast<int>(i)]);
        kept.texts[movie] = texts[i];
        kept.ranks[movie] = ranks[i];
    }
    return ranks;
}

} // namespace

QString GetSortKey(int type, int movie, bool plainTitles)
{
    return SortKey(KeyContext::Current(), type, movie, plainTitles);
}

void SortMovies(RowArray& rows, int type, int direction, bool plainTitles)
{
    KeyContext context = KeyContext::Current();
    if (type == ColumnId::Title && !plainTitles && context.groupTitles)
        context.PrepareCollections();
    std::vector<QString> texts =
        KeyTexts(context, type, rows.size(), plainTitles, [&rows](qsizetype i) { return rows[int(i)]; });
    SortByRanks(rows, MovieRanks(rows, texts, type * 2 + (plainTitles ? 1 : 0)), direction);
    ReleaseOnAllCoresWhenAllowed(texts);
}

MovieRanksAhead RankMoviesAhead(int type, bool plainTitles)
{
    KeyContext context = KeyContext::Current();
    if (type == ColumnId::Title && !plainTitles && context.groupTitles)
        context.PrepareCollections();
    MovieRanksAhead ahead;
    ahead.kind = type * 2 + (plainTitles ? 1 : 0);
    ahead.texts = KeyTexts(context, type, Store().SlotCount(), plainTitles, [](qsizetype i) { return int(i); });
    // Ranks among all movies order every subset of them as its own would.
    ahead.ranks = CollationRanks(ahead.texts);
    return ahead;
}

void KeepMovieRanksAhead(MovieRanksAhead&& ranks)
{
    if (ranks.kind < 0 || ranks.texts.size() != ranks.ranks.size())
        return;
    CollationKeyCache::ItemRanks& kept = CollationKeyCache::ForThisThread().RanksOf(ranks.kind);
    kept.texts = std::move(ranks.texts);
    kept.ranks = std::move(ranks.ranks);
}

void SortIdsByNames(RowArray& ids, const TextArray& names, int direction, bool lastNameFirst)
{
    std::vector<QString> texts;
    texts.reserve(static_cast<std::size_t>(ids.size()));
    for (qint32 id : ids) {
        const QString& name = names[id];
        texts.push_back(lastNameFirst ? LastNameFirst(name) : name);
    }
    SortByKeyTexts(ids, texts, direction);
}

void SortIdsByNamesOnce(RowArray& ids, const TextArray& names)
{
    const QCollator collator = MakeUserCollator();
    // Sorted as (key, position) pairs: a comparison reaches the key straight
    // from the array, and the position settles equal names.
    std::vector<std::pair<QCollatorSortKey, int>> keys;
    keys.reserve(static_cast<std::size_t>(ids.size()));
    for (int position = 0; position < ids.size(); ++position)
        keys.emplace_back(collator.sortKey(names[ids[position]]), position);
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
        const int order = a.first.compare(b.first);
        return order < 0 || (order == 0 && a.second < b.second);
    });
    std::vector<qint32> sorted;
    sorted.reserve(keys.size());
    for (const auto& key : keys)
        sorted.push_back(ids[key.second]);
    ids.items() = std::move(sorted);
}

void SwapDWords(RowArray& array, int a, int b)
{
    std::swap(array[a], array[b]);
}
