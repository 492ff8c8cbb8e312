#include "collection/DatabaseObjectForm.h"

#include "app/LanguageTable.h"
#include "collection/CharacterScan.h"
#include "collection/DatabaseLoadState.h"
#include "collection/DatabaseLoadSteps.h"
#include "collection/DatabaseNumberText.h"
#include "collection/DatabaseRecordDecoder.h"
#include "collection/JsonKeySearch.h"
#include "collection/MovieStore.h"
#include "collection/ParallelParts.h"
#include "collection/RecordOperations.h"
#include "platform/MemoryPages.h"
#include "platform/WebLibraryHold.h"

#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <exception>
#include <initializer_list>
#include <numeric>
#include <optional>
#include <span>
#include <thread>
#include <vector>

namespace {
bool OnlyArraySeparators(QStringView gap)
{
    for (const QChar c : gap)
        if (!c.isSpace() && c != u',')
            return false;
    return true;
}

constexpr JsonKeyMatch kFirst = JsonKeyMatch::FirstFound;

QString FieldOf(QStringView element, QStringView key)
{
    return JsonGetValue(key, element, 0, false, kFirst);
}

// The elements of a top-level array of objects, cut before anything is
// unescaped, so that a name holding a double-quote character stays whole.
QStringList ObjectElements(QStringView key, QStringView text, const ObjectFormOutline& outline)
{
    QStringList elements;
    const qsizetype p = outline.keys.Position(key, text);
    if (p >= 0)
        JsonGetArray(key, elements, text, p, kFirst, true);
    return elements;
}

// The fields of each element (each of the keys in turn, element after
// element), read in parts on threads of their own.
std::vector<QString> ElementFields(const QStringList& elements, std::initializer_list<QStringView> keys)
{
    const qsizetype count = elements.size();
    const size_t perElement = keys.size();
    std::vector<QString> fields(size_t(count) * perElement);
    RunParallelParts(ParallelPartCount(count), count, [&](int, qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i) {
            size_t f = size_t(i) * perElement;
            for (const QStringView key : keys)
                fields[f++] = FieldOf(elements[i], key);
        }
    });
    return fields;
}

// The texts one part of a people array gives: the names and, for actors,
// their keys.
struct PeoplePart
{
    std::vector<QString> names, keys;
};

// A stretch of the text (from .. to - 1) and how it is read: read(begin,
// end, out) reads what begins inside begin .. end - 1 (an element's "{", a
// key pattern) and may read on past end for it, so that reads of parts of
// the stretch together find what one read of the whole stretch finds.
struct PeopleStretch
{
    qsizetype from = 0;
    qsizetype to = 0;
    std::function<void(qsizetype begin, qsizetype end, PeoplePart& out)> read;
};

// Reads every stretch in parts, all of them in one round of threads: the
// stretches are laid end to end and cut into parts as one list, and a part
// that covers the end of one stretch and the start of the next reads its
// piece of each. Gives for each stretch what each part put out, in order.
std::vector<std::vector<PeoplePart>> ReadStretchesInParts(const std::vector<PeopleStretch>& stretches)
{
    constexpr qsizetype kCharsPerElement = 64;
    qsizetype total = 0;
    for (const PeopleStretch& stretch : stretches)
        total += stretch.to - stretch.from;
    const int parts = ParallelPartCount(total / kCharsPerElement);
    std::vector<std::vector<PeoplePart>> outs(stretches.size(), std::vector<PeoplePart>(size_t(parts)));
    RunParallelParts(parts, total, [&](int part, qsizetype begin, qsizetype end) {
        qsizetype offset = 0; // where the stretch begins among those laid end to end
        for (size_t k = 0; k < stretches.size(); ++k) {
            const PeopleStretch& stretch = stretches[k];
            const qsizetype length = stretch.to - stretch.from;
            const qsizetype first = std::max(begin, offset);
            const qsizetype last = std::min(end, offset + length);
            if (first < last)
                stretch.read(stretch.from + first - offset, stretch.from + last - offset, outs[k][size_t(part)]);
            offset += length;
        }
    });
    return outs;
}

// Each list joined from its parts, one part after another: lists holds the
// parts of the first list, then those of the next, parts of each. The texts
// of part p of every list are moved into place on a thread of that part, all
// parts in one round.
std::vector<std::vector<QString>> JoinPartTexts(std::vector<std::vector<QString>*>& lists, int parts)
{
    const size_t count = lists.size() / size_t(std::max(parts, 1));
    std::vector<std::vector<QString>> joined(count);
    std::vector<size_t> starts(lists.size(), 0);
    for (size_t l = 0; l < count; ++l) {
        size_t at = 0;
        for (int p = 0; p < parts; ++p) {
            starts[l * size_t(parts) + size_t(p)] = at;
            at += lists[l * size_t(parts) + size_t(p)]->size();
        }
        joined[l].resize(at);
    }
    RunParallelParts(parts, parts, [&](int part, qsizetype, qsizetype) {
        for (size_t l = 0; l < count; ++l) {
            const size_t piece = l * size_t(parts) + size_t(part);
            std::vector<QString>& mine = *lists[piece];
            std::move(mine.begin(), mine.end(), joined[l].begin() + std::ptrdiff_t(starts[piece]));
            mine = {};
        }
    });
    return joined;
}

// The stretch of a top-level array, from its key to the first "]" after
// it, with its reader; none without the key.
std::optional<PeopleStretch> ArrayStretch(QStringView key, QStringView text, const ObjectFormOutline& outline,
                                          std::function<void(qsizetype, qsizetype, PeoplePart&)> read)
{
    const qsizetype p = outline.keys.Position(key, text);
    const qsizetype end = p < 0 ? -1 : outline.ArrayEndAfter(p);
    if (end < 0)
        return std::nullopt;
    return PeopleStretch{p + 1, end, std::move(read)};
}

struct KeyPattern
{
    MovieKey key;
    QLatin1StringView text; // the key, a double-quote character and ":"
};

constexpr KeyPattern kMovieKeyPatterns[] = {
    {KeyTitle, QLatin1StringView("title\":")},
    {KeyYear, QLatin1StringView("year\":")},
    {KeyGenres, QLatin1StringView("genres\":")},
    {KeyAudio, QLatin1StringView("audio\":")},
    {KeyCast, QLatin1StringView("cast\":")},
    {KeyPlot, QLatin1StringView("plot\":")},
    {KeyComments, QLatin1StringView("comments\":")},
    {KeyLoaned, QLatin1StringView("loaned\":")},
    {KeyRating, QLatin1StringView("rating\":")},
    {KeyTagline, QLatin1StringView("tagline\":")},
    {KeyCustomFields, QLatin1StringView("custom-fields\":")},
};

// The value of each key of one movie object: the first occurrence of each
// key pattern in the object, as a search for each key would find it, found
// in one pass over the object's double-quote characters.
MovieKeyValues ScanMovieKeys(QStringView movie)
{
    // The patterns (by their place in kMovieKeyPatterns) whose key begins
    // with each character of the ASCII range: most double-quote characters
    // open or close a value, and the first character after one rules out
    // nearly every key.
    constexpr int kPatterns = int(std::size(kMovieKeyPatterns));
    static_assert(kPatterns <= 16, "a bit for each pattern");
    static constexpr std::array<quint16, 128> kPatternsByFirst = [] {
        std::array<quint16, 128> table{};
        for (int k = 0; k < kPatterns; ++k)
            table[size_t(kMovieKeyPatterns[k].text.front().unicode())] |= quint16(1u << k);
        return table;
    }();
    MovieKeyValues values;
    unsigned unfound = (1u << kPatterns) - 1;
    const char16_t* data = movie.utf16();
    const qsizetype size = movie.size();
    ForEachCharacterOf(data, 0, size, std::array{u'"'}, [&](qsizetype q) {
        const char16_t next = q + 1 < size ? data[q + 1] : 0;
        unsigned candidates = next < kPatternsByFirst.size() ? kPatternsByFirst[next] & unfound : 0;
        for (; candidates != 0; candidates &= candidates - 1) {
            const int k = __builtin_ctz(candidates);
            const KeyPattern& pattern = kMovieKeyPatterns[k];
            if (!movie.mid(q + 1).startsWith(pattern.text))
                continue;
            unfound &= ~(1u << k);
            values[pattern.key] = JsonCutValueAt(movie, q + 1 + pattern.text.size());
            break;
        }
        return unfound != 0;
    });
    return values;
}
} // namespace

int ObjectFormVersion(QStringView text)
{
    return ReadLeadingInt(JsonGetValue(u"version", text, 0, false, kFirst), 10);
}

void ReadObjectTags(DatabaseLoadState& state, QStringView text, const ObjectFormOutline& outline)
{
    const QStringList elements = ObjectElements(u"tags", text, outline);
    const std::vector<QString> fields = ElementFields(elements, {u"name", u"id", u"color"});
    for (size_t f = 0; f < fields.size(); f += 3)
        AddFileTag(state, fields[f], quint32(ReadLeadingInt(fields[f + 1], 10)),
                   quint32(ReadLeadingInt(fields[f + 2], 10)));
}

void ReadObjectCollections(DatabaseLoadState& state, QStringView text, const ObjectFormOutline& outline)
{
    const bool idRead = state.version >= 68;
    const QStringList elements = ObjectElements(idRead ? u"collections" : u"groups", text, outline);
    const std::vector<QString> fields = ElementFields(elements, {u"name", u"sort-string", u"id"});
    for (size_t f = 0; f < fields.size(); f += 3)
        AddFileCollection(state, fields[f], fields[f + 1], quint32(ReadLeadingInt(fields[f + 2], 10)), idRead);
}

void ReadObjectCustomLists(QStringView text, int version, const ObjectFormOutline& outline)
{
    MovieStore& s = Store();
    const auto readObjectList = [text, &outline](QStringView key, std::array<QString, 10>& list) {
        const qsizetype p = outline.keys.Position(key, text);
        const QStringView object = p < 0 ? QStringView() : JsonCutValue(key, text, p, kFirst);
        for (int i = 0; i < 10; ++i)
            list[size_t(i)] = object.isEmpty() ? QString()
                                               : JsonGetValue(QString::asprintf("%02d", i), object, 0, false, kFirst);
    };
    const auto readArrayList = [text, &outline](QStringView key, std::array<QString, 10>& list) {
        const QStringList elements = ObjectElements(key, text, outline);
        for (int i = 0; i < 10; ++i)
            list[size_t(i)] = i < elements.size() ? FieldOf(elements[i], u"name") : QString();
    };
    if (version >= 69) {
        readObjectList(u"custom-genres", s.customGenres);
        readObjectList(u"custom-languages", s.customLanguages);
        readObjectList(u"custom-services", s.customServices);
        readObjectList(u"custom-versions", s.customVersions);
    } else {
        readArrayList(u"custom-genres", s.customGenres);
        readArrayList(u"custom-languages", s.customLanguages);
    }
    if (version >= 75)
        readObjectList(u"custom-theaters", s.customTheaters);
}

namespace {
enum PeopleArray { Actors, Directors, Writers, Composers, PeopleArrayCount };
constexpr QStringView kPeopleArrayKeys[PeopleArrayCount] = {u"actors", u"directors", u"writers", u"composers"};

// The texts the people arrays give, in file order, before the store has
// them.
struct ObjectPeopleLists
{
    std::vector<QString> names[PeopleArrayCount];
    std::vector<QString> actorKeys; // empty when the file has no actors
};

// Reads the people arrays of a file of the version in parts on threads of
// their own, all in one round, and joins them in order. An actor is each
// element from its "{" up to the first "}" after it; the other arrays give
// every "name" key between their key and their end. Reads only the text.
ObjectPeopleLists ReadObjectPeopleLists(int version, QStringView text, const ObjectFormOutline& outline)
{
    const auto readActors = [text](qsizetype begin, qsizetype stop, PeoplePart& out) {
        // Each field as FieldOf reads it, with its key pattern made once.
        static const QString namePattern = QStringLiteral("\"name\":");
        static const QString idPattern = QStringLiteral("\"id\":");
        const auto field = [](QStringView element, const QString& pattern) {
            const qsizetype at = element.indexOf(pattern, 1);
            return at < 0 ? QString() : JsonValueText(JsonCutValueAt(element, at + pattern.size()));
        };
        for (qsizetype o = text.indexOf(u'{', begin); o >= 0 && o < stop; o = text.indexOf(u'{', o + 1)) {
            const qsizetype c = text.indexOf(u'}', o + 1);
            if (c < 0)
                break;
            const QStringView element = text.mid(o, c - o);
            out.names.push_back(field(element, namePattern));
            out.keys.push_back(field(element, idPattern));
        }
    };
    const auto readNames = [text](qsizetype begin, qsizetype stop, PeoplePart& out) {
        for (qsizetype o = JsonFindKey(u"name", text, begin, kFirst); o >= 0 && o < stop;
             o = JsonFindKey(u"name", text, o + 1, kFirst))
            out.names.push_back(JsonGetValue(u"name", text, o, false, kFirst));
    };
    const std::function<void(qsizetype, qsizetype, PeoplePart&)> readers[PeopleArrayCount] = {
        readActors, readNames, readNames, readNames};
    const int arrays = version >= 53 ? PeopleArrayCount : Composers;
    std::vector<PeopleStretch> stretches;
    std::vector<int> arrayOf; // the array each stretch is of
    for (int a = 0; a < arrays; ++a) {
        std::optional<PeopleStretch> stretch = ArrayStretch(kPeopleArrayKeys[a], text, outline, readers[a]);
        if (stretch) {
            stretches.push_back(std::move(*stretch));
            arrayOf.push_back(a);
        }
    }
    std::vector<std::vector<PeoplePart>> parts = ReadStretchesInParts(stretches);
    const int partCount = parts.empty() ? 0 : int(parts.front().size());
    // The lists to join, each as its parts: every stretch's names, then the
    // actors' keys.
    std::vector<std::vector<QString>*> pieces;
    for (std::vector<PeoplePart>& stretchParts : parts)
        for (PeoplePart& part : stretchParts)
            pieces.push_back(&part.names);
    const bool actorsRead = !arrayOf.empty() && arrayOf.front() == Actors;
    if (actorsRead)
        for (PeoplePart& part : parts.front())
            pieces.push_back(&part.keys);
    std::vector<std::vector<QString>> joined = JoinPartTexts(pieces, partCount);
    ObjectPeopleLists lists;
    for (size_t k = 0; k < arrayOf.size(); ++k)
        lists.names[arrayOf[k]] = std::move(joined[k]);
    if (actorsRead)
        lists.actorKeys = std::move(joined.back());
    return lists;
}

void AddObjectPeople(DatabaseLoadState& state, ObjectPeopleLists&& lists)
{
    AddFileActors(state, std::move(lists.names[Actors]), std::move(lists.actorKeys));
    AddFileDirectors(state, std::move(lists.names[Directors]));
    AddFileWriters(state, std::move(lists.names[Writers]));
    if (state.version >= 53)
        AddFileComposers(state, std::move(lists.names[Composers]));
}

// How many actors ReadObjectPeopleLists reads from the file, counted without
// reading them: an actor for each "{" of the array's stretch that a "}"
// follows somewhere in the text.
qint64 CountObjectActors(QStringView text, const ObjectFormOutline& outline)
{
    const std::optional<PeopleStretch> stretch = ArrayStretch(kPeopleArrayKeys[Actors], text, outline, {});
    if (!stretch)
        return 0;
    const qsizetype end = std::min(stretch->to, text.lastIndexOf(u'}'));
    const qsizetype count = std::max<qsizetype>(end - stretch->from, 0);
    std::vector<qint64> counts(size_t(ParallelPartCount(count >> 10)), 0);
    RunParallelParts(int(counts.size()), count, [&](int part, qsizetype begin, qsizetype stop) {
        qint64 found = 0;
        ForEachCharacterOf(text.utf16(), stretch->from + begin, stretch->from + stop, std::array{u'{'},
                           [&found](qsizetype) {
                               ++found;
                               return true;
                           });
        counts[size_t(part)] = found;
    });
    return std::accumulate(counts.begin(), counts.end(), qint64(0));
}
} // namespace

void ReadObjectPeople(DatabaseLoadState& state, QStringView text, const ObjectFormOutline& outline)
{
    AddObjectPeople(state, ReadObjectPeopleLists(state.version, text, outline));
}

MovieObjectSpans FindMovieObjects(QStringView text)
{
    return FindMovieObjects(text, ObjectFormOutline::Find(text));
}

namespace {
// What a walk over a run of the array's braces finds.
struct ObjectRun
{
    std::vector<std::pair<qsizetype, qsizetype>> objects;
    bool closed = true;
    // The walk failed on the gap after its last object, with no "{" left in
    // its run: a walk of the whole array goes on to the next object.
    bool failedAtRunEnd = false;
};

// Walks the braces of a run, between objects at the start with the gap
// beginning at gapStart: each object runs from a "{" to the first "}" after
// it, and the next begins at the first "{" after that; between them stand
// only blanks and commas. With no "{" left, the gap up to tailEnd must be
// blanks and commas too. A "{" without a "}" after it ends at arrayEnd. The
// walk stops at the first gap that holds other text, after the object that
// follows it.
ObjectRun WalkObjectBraces(QStringView text, std::span<const qsizetype> braces, qsizetype gapStart,
                           qsizetype tailEnd, qsizetype arrayEnd)
{
    const char16_t* data = text.utf16();
    ObjectRun run;
    std::size_t next = 0;
    while (run.closed) {
        while (next < braces.size() && data[braces[next]] != u'{')
            ++next;
        if (next >= braces.size()) {
            run.closed = OnlyArraySeparators(text.mid(gapStart, tailEnd - gapStart));
            run.failedAtRunEnd = !run.closed;
            break;
        }
        const qsizetype o = braces[next++];
        if (!OnlyArraySeparators(text.mid(gapStart, o - gapStart)))
            run.closed = false;
        while (next < braces.size() && data[braces[next]] != u'}')
            ++next;
        qsizetype c = arrayEnd;
        if (next < braces.size())
            c = braces[next++];
        else
            run.closed = false;
        run.objects.emplace_back(o, c);
        gapStart = c + 1;
    }
    return run;
}
} // namespace

MovieObjectSpans FindMovieObjects(QStringView text, const ObjectFormOutline& outline)
{
    MovieObjectSpans spans;
    const qsizetype p = outline.keys.Position(u"movies", text);
    if (p < 0)
        return spans;
    spans.keyFound = true;
    const qsizetype end = outline.ArrayEndAfter(p);
    const qsizetype open = text.indexOf(u'[', p);
    // The key's value is the array: only blanks stand between its ":" and "[".
    const qsizetype colon = text.indexOf(u':', p);
    spans.closed = end >= 0 && open >= 0 && open < end && colon >= 0 && colon < open
                   && text.mid(colon + 1, open - colon - 1).trimmed().isEmpty();
    if (!spans.closed)
        return spans;
    // Other text between the objects means that the "]" found belongs to a
    // later array. The braces between the key and the "]" are taken from
    // the outline.
    const auto firstBrace = std::lower_bound(outline.braces.begin(), outline.braces.end(), p);
    const std::span<const qsizetype> braces(firstBrace, std::lower_bound(firstBrace, outline.braces.end(), end));
    const char16_t* data = text.utf16();
    // A long array is walked in runs on all cores, since reading the
    // character at each brace costs a miss of the cache. After any "}" a
    // walk is between objects, so every run but the first begins after one.
    const int parts = ParallelPartCount(qsizetype(braces.size()));
    std::vector<std::size_t> cuts = {0};
    for (int part = 1; part < parts; ++part) {
        std::size_t k = std::max(cuts.back(), braces.size() * std::size_t(part) / std::size_t(parts));
        while (k < braces.size() && data[braces[k]] != u'}')
            ++k;
        if (k >= braces.size())
            break;
        if (k + 1 > cuts.back())
            cuts.push_back(k + 1);
    }
    cuts.push_back(braces.size());
    const int runs = int(cuts.size()) - 1;
    std::vector<ObjectRun> found(static_cast<std::size_t>(runs));
    RunParallelParts(runs, runs, [&](int r, qsizetype, qsizetype) {
        const std::size_t from = cuts[std::size_t(r)];
        const std::size_t to = cuts[std::size_t(r) + 1];
        const bool last = r + 1 == runs;
        found[std::size_t(r)] = WalkObjectBraces(text, braces.subspan(from, to - from),
                                                 r == 0 ? open + 1 : braces[from - 1] + 1,
                                                 last ? end : braces[to - 1] + 1, end);
    });
    // An object takes two braces at least.
    spans.objects.reserve(braces.size() / 2);
    for (int r = 0; r < runs && spans.closed; ++r) {
        const ObjectRun& run = found[std::size_t(r)];
        spans.objects.insert(spans.objects.end(), run.objects.begin(), run.objects.end());
        if (run.closed)
            continue;
        spans.closed = false;
        if (!run.failedAtRunEnd)
            break;
        for (int later = r + 1; later < runs; ++later)
            if (!found[std::size_t(later)].objects.empty()) {
                spans.objects.push_back(found[std::size_t(later)].objects.front());
                break;
            }
    }
    return spans;
}

namespace {
// Gives back the memory of a run of movie objects as they are decoded (see
// DatabaseLoadState::releaseDecodedMovies), in steps of about 1 MiB: each
// release stops the other cores for a moment to forget the pages, so the
// steps are few, and small beside the file.
class DecodedTextRelease
{
public:
    // The run of objects first .. last - 1 of the movie array.
    DecodedTextRelease(const DatabaseLoadState& state, QStringView text, const MovieObjectSpans& movies,
                       qsizetype first, qsizetype last)
        : m_active(state.releaseDecodedMovies && last > first), m_text(text.utf16()), m_movies(movies)
    {
        if (m_active)
            m_from = m_runStart = m_text + movies.objects[size_t(first)].first;
    }

    // Objects up to decoded - 1 are decoded.
    void Decoded(qsizetype decoded, bool last = false)
    {
        if (!m_active || decoded <= 0)
            return;
        const char16_t* end = m_text + m_movies.objects[size_t(decoded - 1)].second;
        if (!last && (end - m_from) * qsizetype(sizeof(char16_t)) < kBytesPerRelease)
            return;
        ReleaseMemoryPages(m_from, end);
        // The page that end falls in is given back by the next release:
        // it begins at that page, never before the run.
        const std::uintptr_t page = MemoryPageSize();
        const auto* pageStart =
            reinterpret_cast<const char16_t*>(reinterpret_cast<std::uintptr_t>(end) / page * page);
        m_from = std::max(pageStart, m_runStart);
    }

private:
    static constexpr qsizetype kBytesPerRelease = qsizetype(1) << 20;

    bool m_active = false;
    const char16_t* m_text = nullptr;
    const MovieObjectSpans& m_movies;
    const char16_t* m_runStart = nullptr;
    const char16_t* m_from = nullptr; // where the next release begins
};
} // namespace

void ReleaseTextOutsideMovies(const DatabaseLoadState& state, QStringView text, const MovieObjectSpans& movies)
{
    if (!state.releaseDecodedMovies || text.isEmpty())
        return;
    const char16_t* data = text.utf16();
    if (movies.objects.empty()) {
        ReleaseMemoryPages(data, data + text.size());
        return;
    }
    // Only whole pages go: those that the first and the last object share
    // with the text beside them stay.
    ReleaseMemoryPages(data, data + movies.objects.front().first);
    ReleaseMemoryPages(data + movies.objects.back().second, data + text.size());
}

void WalkObjectMovies(DatabaseLoadState& state, QStringView text, const MovieObjectSpans& movies)
{
    const MovieKeySet keys = ObjectFormKeys(state.version);
    MovieStore& s = Store();
    const qsizetype count = qsizetype(movies.objects.size());
    const int first = s.SlotCount();
    // The room is made once, before the records and with what follows them.
    const int room = SlotRoomAfterLoad(first + int(count));
    s.ForEachColumn([room](auto& column) { column.reserve(room); });
    const int parts = state.merge ? 1 : ParallelPartCount(count);
    if (parts == 1) {
        DecodedTextRelease release(state, text, movies, 0, count);
        for (qsizetype i = 0; i < count; ++i) {
            const auto& [start, end] = movies.objects[size_t(i)];
            DecodeMovieRecord(state, ScanMovieKeys(text.mid(start, end - start)), keys);
            release.Decoded(i + 1);
        }
        release.Decoded(count, true);
        return;
    }

    // Outside merge mode a record only fills its own slot: the slots are
    // made first, then each part decodes its run of records into them with
    // its own copy of the state, whose running counter starts where the
    // records before it leave it (every record counts one).
    AppendDefaultRecords(int(count));
    // Twelve chunks a thread: threads the system runs less (the window's own
    // and the people lists run beside them) take fewer, and the last chunks
    // are short, so the threads end within a few milliseconds of each other.
    const int chunks = parts * 12;
    // Each chunk's state on cache lines of its own: a chunk writes its
    // counts while the next one, on another thread, reads its settings.
    struct alignas(64) ChunkState
    {
        DatabaseLoadState state;
    };
    std::vector<ChunkState> partStates(size_t(chunks), ChunkState{state});
    RunParallelChunks(parts, chunks, count, [&](int part, qsizetype begin, qsizetype end) {
        DatabaseLoadState& local = partStates[size_t(part)].state;
        local.runningCounter = state.runningCounter + quint32(begin);
        local.counts = MergeCounts();
        DecodedTextRelease release(state, text, movies, begin, end);
        for (qsizetype i = begin; i < end; ++i) {
            const auto& [start, stop] = movies.objects[size_t(i)];
            DecodeMovieRecordAt(local, first + int(i), ScanMovieKeys(text.mid(start, stop - start)), keys);
            release.Decoded(i + 1);
        }
        release.Decoded(end, true);
    });
    state.runningCounter += quint32(count);
    for (const auto& [local] : partStates) {
        state.counts.moviesAdded += local.counts.moviesAdded;
        state.recordsRepaired = state.recordsRepaired || local.recordsRepaired;
        state.highestMovieId = std::max(state.highestMovieId, local.highestMovieId);
    }
    PublishRecordFindings(state);
}

void WalkObjectMoviesBesidePeople(DatabaseLoadState& state, QStringView text, const ObjectFormOutline& outline,
                                  const MovieObjectSpans& movies, bool tagsAndCollections)
{
    // A record's cast is checked against the number of actors, counted
    // ahead; the names follow once both are read.
    state.fileActorCount = CountObjectActors(text, outline);
    ObjectPeopleLists lists;
    std::exception_ptr failure;
    const int version = state.version;
    // The tags and collections keep what they note of the file in a state of
    // their own (the walk's parts copy the state as they start).
    DatabaseLoadState sideState = state;
    std::thread people([&lists, &failure, &state, &sideState, &movies, version, text, &outline, tagsAndCollections] {
        try {
            if (tagsAndCollections) {
                ReadObjectTags(sideState, text, outline);
                ReadObjectCollections(sideState, text, outline);
            }
            lists = ReadObjectPeopleLists(version, text, outline);
            // Nothing reads the text outside the movie objects from here on.
            ReleaseTextOutsideMovies(state, text, movies);
        } catch (...) {
            failure = std::current_exception();
        }
        // The rest of the load runs on the part threads, which are made: a
        // web library may load beside it now.
        ReleaseWebLibraryLoad();
    });
    try {
        WalkObjectMovies(state, text, movies);
    } catch (...) {
        people.join();
        state.fileActorCount = -1;
        throw;
    }
    people.join();
    state.fileActorCount = -1;
    if (failure)
        std::rethrow_exception(failure);
    if (tagsAndCollections)
        state.collectionsByPosition = std::move(sideState.collectionsByPosition);
    AddObjectPeople(state, std::move(lists));
}
