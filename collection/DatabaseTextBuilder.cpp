#include "collection/DatabaseTextBuilder.h"

#include "collection/DatabaseFormat.h"
#include "collection/MovieStore.h"
#include "vocabulary/VideoTables.h"

#include "collection/OrderedPieces.h"
#include "collection/ParallelParts.h"

#include <QList>
#include <QThread>
#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {
using dbformat::kCrLf;
using dbformat::kFieldSeparator;

// Writes one pair of a movie object straight into the text: its packed
// value's sub-fields protected and escaped one by one, joined by the
// character 30.
class PackedValue
{
public:
    // The first pair of an object stands on the line after "{"; every
    // other one follows a comma.
    PackedValue(QString& out, QStringView key, bool first = false)
        : m_out(out)
        , m_pairStart(out.size())
    {
        if (!first)
            m_out += QLatin1StringView(",\r\n");
        m_out += QLatin1StringView("        \"");
        m_out += key;
        m_out += QLatin1StringView("\": \"");
        m_valueStart = m_out.size();
    }
    PackedValue& Text(QStringView text, DbTextKind kind = DbTextKind::Plain)
    {
        Separate();
        AppendProtectedEscapedDbText(m_out, text, kind);
        return *this;
    }
    PackedValue& Number(quint32 value)
    {
        Separate();
        AppendDbNumber(m_out, value);
        return *this;
    }
    // A number whose "not set" value is written as an empty sub-field.
    PackedValue& NumberUnless(quint32 value, quint32 notSet)
    {
        Separate();
        if (value != notSet)
            AppendDbNumber(m_out, value);
        return *this;
    }
    PackedValue& Hex(quint32 value)
    {
        Separate();
        AppendDbHex(m_out, value);
        return *this;
    }
    // A sub-field already protected.
    PackedValue& Raw(QStringView text)
    {
        Separate();
        AppendEscapedDbTextBody(m_out, text);
        return *this;
    }
    // Inside the sub-field before: more of it, already protected.
    PackedValue& More(QStringView text)
    {
        AppendEscapedDbTextBody(m_out, text);
        return *this;
    }
    PackedValue& MoreNumber(quint32 value)
    {
        AppendDbNumber(m_out, value);
        return *this;
    }
    void End() { m_out += u'"'; }
    // End, or the pair taken back when every sub-field is empty.
    void EndUnlessAllEmpty()
    {
        if (m_out.size() - m_valueStart == std::max(m_count - 1, 0))
            m_out.truncate(m_pairStart);
        else
            End();
    }

private:
    void Separate()
    {
        if (m_count++ > 0)
            m_out += kFieldSeparator;
    }
    QString& m_out;
    qsizetype m_pairStart;
    qsizetype m_valueStart = 0;
    int m_count = 0;
};

void Indent(QString& out, int spaces)
{
    out += QLatin1StringView("            ").left(spaces);
}

void AppendKeyText(QString& out, QStringView key)
{
    out += u'"';
    out += key;
    out += QLatin1StringView("\": ");
}

bool IsEmptyField(const JsonArrayField& field, int element)
{
    return field.texts && (*field.texts)[element].isEmpty();
}

// The field's pair of one element: its key and its value, protected and
// escaped.
void AppendFieldPair(QString& out, const JsonArrayField& field, int element)
{
    AppendKeyText(out, field.name);
    out += u'"';
    if (field.texts)
        AppendProtectedEscapedDbText(out, (*field.texts)[element]);
    else if (field.numbers)
        AppendDbNumber(out, (*field.numbers)[element]);
    out += u'"';
}

// plot and comments: CR LF written as "<br/>", every line protected. Left
// out when the text is empty.
void AppendLineBreakPair(QString& out, QStringView key, const QString& text)
{
    if (text.isEmpty())
        return;
    PackedValue pair(out, key);
    qsizetype lineStart = 0;
    for (;;) {
        const qsizetype lineEnd = text.indexOf(kCrLf, lineStart);
        const QStringView line = QStringView(text).mid(lineStart, (lineEnd < 0 ? text.size() : lineEnd) - lineStart);
        AppendProtectedEscapedDbText(out, line, DbTextKind::LineBreaks);
        if (lineEnd < 0)
            break;
        out += QLatin1StringView("<br/>");
        lineStart = lineEnd + 2;
    }
    pair.End();
}

void AppendMovie(QString& out, const MovieStore& s, int i, quint32 movieId)
{
    if (s.title[i].isEmpty()) {
        AppendJsonPair(out, u"title", u"#", 2);
        out += QLatin1StringView("\r\n    }");
        return;
    }
    PackedValue(out, u"title", true)
        .Text(s.title[i], DbTextKind::Title)
        .Text(s.alsoKnownAs[i])
        .Text(s.studio[i])
        .Number(s.collectionId[i])
        .End();

    PackedValue year(out, u"year");
    year.Text(s.year[i])
        .Text(s.directors[i], DbTextKind::NoLeadingAngle)
        .NumberUnless(s.runningTime[i], kNone)
        .Text(s.country[i])
        .NumberUnless(s.videoFormat[i], kNotSet)
        .NumberUnless(s.aspectRatio[i], kNotSet);
    // A resolution of the table is written as its entry, any other one
    // protected.
    const QString& resolution = s.resolution[i];
    const QString stored = ResolutionToStoredText(resolution);
    if (stored == resolution)
        year.Text(resolution, DbTextKind::Resolution);
    else
        year.Raw(stored);
    year.Text(s.location[i])
        .Number(s.version[i])
        .Number(s.flags[i])
        .Number(s.discCount[i])
        .Number(s.colorAndFrameRate[i])
        .Number(s.videoSystem[i])
        .Number(s.region[i])
        .Number(movieId)
        .Text(s.writers[i])
        .Text(s.composers[i])
        .End();

    PackedValue(out, u"genres")
        .Text(s.genres[i])
        .Text(s.imdbId[i], DbTextKind::ImdbId)
        .More(u"|")
        .MoreNumber(s.top250[i])
        .Text(s.dateAdded[i], DbTextKind::NoLeadingAngle)
        .Text(s.certification[i])
        .Text(s.season[i], DbTextKind::Season)
        .Raw(u"")
        .Number(s.price[i])
        .Text(s.trailer[i])
        .Text(s.lastPlayed[i])
        .Text(s.tomatoesLink[i])
        .Text(s.tmdbId[i])
        .End();

    PackedValue(out, u"audio")
        .Text(s.audioFormats[i])
        .Text(s.audioLanguages[i])
        .Text(s.customNumber[i])
        .Text(s.awards[i])
        .End();

    PackedValue(out, u"cast")
        .Text(s.cast[i] == QLatin1StringView("-1") ? QStringView() : QStringView(s.cast[i]))
        .Text(s.characters[i])
        .End();

    AppendLineBreakPair(out, u"plot", s.plot[i]);

    PackedValue(out, u"tagline").Text(s.tagline[i]).Text(s.tags[i]).Text(s.webLink[i]).EndUnlessAllEmpty();

    AppendLineBreakPair(out, u"comments", s.comments[i]);
    if (!s.loan[i].isEmpty())
        PackedValue(out, u"loaned").Text(s.loan[i]).End();

    const quint32 medium = s.medium[i] < 32 ? s.medium[i] : 0;
    PackedValue(out, u"rating")
        .Hex(s.imdbRating[i])
        .Hex(s.userRating[i])
        .Hex(medium + 1000 * s.caseType[i])
        .Hex(s.source[i])
        .Hex(s.features[i])
        .Text(s.spokenLanguages[i])
        .Text(s.subtitleLanguages[i])
        .Number(s.imdbVotes[i])
        .Number(s.fileSize[i])
        .Number(s.scores[i])
        .Text(s.eanUpc[i])
        .End();

    PackedValue(out, u"custom-fields").Text(s.customField1[i]).Text(s.customField2[i]).EndUnlessAllEmpty();

    out += QLatin1StringView("\r\n    }");
}

} // namespace

void WriteJsonStringList(QStringView key, const std::array<QString, 10>& list, QString& out)
{
    Indent(out, 4);
    AppendKeyText(out, key);
    out += u'{';
    bool written = false;
    for (int i = 0; i < 10; ++i) {
        if (list[size_t(i)].isEmpty())
            continue;
        if (written)
            out += u',';
        out += kCrLf;
        Indent(out, 8);
        AppendKeyText(out, QString::asprintf("%02d", i));
        AppendEscapedDbText(out, ProtectDbText(list[size_t(i)]));
        written = true;
    }
    if (written) {
        out += kCrLf;
        Indent(out, 4);
    }
    out += u'}';
}

namespace {
qsizetype FieldCount(const JsonArrayField& field)
{
    return field.texts ? field.texts->size() : (field.numbers ? field.numbers->size() : 0);
}

// The element count of a typed array: its first field's; every other array
// must be at least that long.
qsizetype TypedArrayCount(const std::vector<JsonArrayField>& fields)
{
    if (fields.empty())
        throw std::invalid_argument("WriteJsonTypedArray: no fields");
    const qsizetype count = FieldCount(fields.front());
    for (const JsonArrayField& field : fields)
        if (FieldCount(field) < count)
            throw std::invalid_argument("WriteJsonTypedArray: a field array is shorter than the first");
    return count;
}

void AppendTypedArrayHead(QStringView key, const std::vector<JsonArrayField>& fields, qsizetype count, QString& out)
{
    Indent(out, 4);
    AppendKeyText(out, key);
    out += u'[';
    if (count == 0) {
        out += u']';
        return;
    }
    if (fields.size() >= 2)
        out += u'{';
    out += kCrLf;
}

// The elements begin .. end - 1 of an array of count elements.
void AppendTypedArrayElements(const std::vector<JsonArrayField>& fields, qsizetype count, qsizetype begin,
                              qsizetype end, QString& out)
{
    const bool objects = fields.size() >= 2;
    for (qsizetype e = begin; e < end; ++e) {
        int written = 0;
        for (const JsonArrayField& field : fields) {
            if (objects && IsEmptyField(field, int(e)))
                continue;
            if (written > 0)
                out += QLatin1StringView(",\r\n");
            Indent(out, 8);
            if (!objects)
                out += u'{';
            AppendFieldPair(out, field, int(e));
            ++written;
            if (!objects) {
                out += u'}';
                if (e + 1 < count)
                    out += u',';
                out += kCrLf;
            }
        }
        if (objects) {
            out += kCrLf;
            Indent(out, 8);
            out += u'}';
            if (e + 1 < count)
                out += QLatin1StringView(", {\r\n");
        }
    }
}

void AppendTypedArrayTail(const std::vector<JsonArrayField>& fields, qsizetype count, QString& out)
{
    if (count == 0)
        return;
    if (fields.size() >= 2)
        out += kCrLf;
    Indent(out, 4);
    out += u']';
}
} // namespace

void WriteJsonTypedArray(QStringView key, const std::vector<JsonArrayField>& fields, QString& out)
{
    const qsizetype count = TypedArrayCount(fields);
    AppendTypedArrayHead(key, fields, count, out);
    AppendTypedArrayElements(fields, count, 0, count, out);
    AppendTypedArrayTail(fields, count, out);
}

void WriteJsonNameArray(QStringView key, QStringView fieldName, const TextArray& names, QString& out)
{
    WriteJsonTypedArray(key, {JsonArrayField{fieldName, &names, nullptr}}, out);
}

DatabaseMovieSelection WholeStoreSelection(const MovieStore& store)
{
    DatabaseMovieSelection selection;
    selection.movies.reserve(size_t(store.SlotCount()));
    for (int i = 0; i < store.SlotCount(); ++i)
        selection.movies.push_back(i);
    return selection;
}

namespace {
// Pieces of at most this many movies or list elements are made on their own
// (a pinned part minimum, for tests, takes the place of both).
constexpr qsizetype kMoviesPerPiece = 500;
constexpr qsizetype kElementsPerPiece = 4000;

using PieceMaker = std::function<void(QString& out)>;

// A movie's texts lie all over the heap, and their heads in as many
// columns: the maker asks for the heads of a movie well ahead of the one it
// writes, and for the texts of one a little ahead (whose heads have come by
// then), so that their reads overlap instead of following one another.
constexpr qsizetype kHeadsAhead = 16;
constexpr qsizetype kTextsAhead = 4;

template <typename Columns>
void PrefetchMovieHeads(const Columns& columns, int movie)
{
    for (const TextArray* column : columns)
        __builtin_prefetch(column->items().data() + movie);
}

template <typename Columns>
void PrefetchMovieTexts(const Columns& columns, int movie)
{
    for (const TextArray* column : columns)
        __builtin_prefetch(column->items()[size_t(movie)].constData());
}

// Room for the elements begin .. end - 1 of a typed array, with some to
// spare: their texts, and for each field its indent, key, quotes and line
// end (a number as eleven digits at most).
qsizetype TypedArrayElementsSize(const std::vector<JsonArrayField>& fields, qsizetype begin, qsizetype end)
{
    qsizetype size = (end - begin) * 16;
    for (const JsonArrayField& field : fields) {
        size += (end - begin) * (field.name.size() + (field.numbers ? 11 : 0) + 20);
        if (field.texts)
            for (qsizetype e = begin; e < end; ++e)
                size += (*field.texts)[int(e)].size();
    }
    return size + size / 16;
}

// The pieces of one typed array, its separator after it included: its head,
// its elements in runs of at most perPiece, its tail.
void AddTypedArrayPieces(std::vector<PieceMaker>& pieces, QStringView key, std::vector<JsonArrayField> fields,
                         QLatin1StringView after, qsizetype perPiece)
{
    const qsizetype count = TypedArrayCount(fields);
    const auto shared = std::make_shared<const std::vector<JsonArrayField>>(std::move(fields));
    pieces.push_back([key, shared, count](QString& out) { AppendTypedArrayHead(key, *shared, count, out); });
    for (qsizetype begin = 0; begin < count; begin += perPiece) {
        const qsizetype end = std::min(count, begin + perPiece);
        pieces.push_back([shared, count, begin, end](QString& out) {
            out.reserve(TypedArrayElementsSize(*shared, begin, end));
            AppendTypedArrayElements(*shared, count, begin, end, out);
        });
    }
    pieces.push_back([shared, count, after](QString& out) {
        AppendTypedArrayTail(*shared, count, out);
        out += after;
    });
}

void AppendFileHead(const MovieStore& s, bool anyMovie, QString& out)
{
    out += QLatin1StringView("{\r\n");
    AppendJsonPair(out, u"version", QString::number(dbformat::kCurrentVersion), 1);
    out += QLatin1StringView(",\r\n");

    const std::pair<QStringView, const std::array<QString, 10>*> customLists[] = {
        {u"custom-genres", &s.customGenres},     {u"custom-languages", &s.customLanguages},
        {u"custom-services", &s.customServices}, {u"custom-versions", &s.customVersions},
        {u"custom-theaters", &s.customTheaters},
    };
    for (const auto& [key, list] : customLists) {
        WriteJsonStringList(key, *list, out);
        out += QLatin1StringView(",\r\n");
    }

    WriteJsonTypedArray(u"collections",
                        {{u"name", &s.collectionNames, nullptr},
                         {u"sort-string", &s.collectionSortNames, nullptr},
                         {u"id", nullptr, &s.collectionIds}},
                        out);
    out += QLatin1StringView(",\r\n");
    WriteJsonTypedArray(u"tags",
                        {{u"name", &s.tagNames, nullptr}, {u"id", nullptr, &s.tagIds},
                         {u"color", nullptr, &s.tagColors}},
                        out);
    out += QLatin1StringView(",\r\n");

    Indent(out, 4);
    AppendKeyText(out, u"movies");
    out += u'[';
    if (anyMovie)
        out += QLatin1StringView("{\r\n");
}

// Every piece of the file text, in file order.
std::vector<PieceMaker> DatabaseTextPieces(const MovieStore& s, const DatabaseMovieSelection& selection)
{
    const std::optional<qsizetype> pinned = ParallelPartMinimumOverride().Get();
    const qsizetype moviesPerPiece = std::max<qsizetype>(1, pinned.value_or(kMoviesPerPiece));
    const qsizetype elementsPerPiece = std::max<qsizetype>(1, pinned.value_or(kElementsPerPiece));
    const std::vector<int>& movies = selection.movies;

    std::vector<PieceMaker> pieces;
    pieces.push_back([&s, &movies](QString& out) {
        out.reserve(8192);
        AppendFileHead(s, !movies.empty(), out);
    });
    // A selection save numbers the used slots written: each piece starts
    // with the count of those before it.
    quint32 nextId = 0;
    for (qsizetype begin = 0; begin < qsizetype(movies.size()); begin += moviesPerPiece) {
        const qsizetype end = std::min(qsizetype(movies.size()), begin + moviesPerPiece);
        pieces.push_back([&s, &selection, begin, end, firstId = nextId](QString& out) {
            const std::vector<int>& movies = selection.movies;
            qsizetype size = 0;
            for (qsizetype p = begin; p < end; ++p) {
                const int i = movies[size_t(p)];
                size += 420 + s.plot[i].size() + s.comments[i].size() + s.characters[i].size() + s.cast[i].size()
                        + s.alsoKnownAs[i].size() + s.location[i].size();
            }
            // With room to spare: a piece that outgrows its room is copied.
            out.reserve(size + size / 16);
            const auto columns = s.TextColumns();
            quint32 id = firstId;
            for (qsizetype p = begin; p < end; ++p) {
                const int i = movies[size_t(p)];
                if (p + kHeadsAhead < end)
                    PrefetchMovieHeads(columns, movies[size_t(p + kHeadsAhead)]);
                if (p + kTextsAhead < end)
                    PrefetchMovieTexts(columns, movies[size_t(p + kTextsAhead)]);
                if (p > 0)
                    out += QLatin1StringView(", {\r\n");
                // A free slot gets no id; only used slots count in a selection.
                quint32 movieId = s.movieId[i];
                if (selection.renumber && !s.title[i].isEmpty())
                    movieId = id++;
                AppendMovie(out, s, i, movieId);
            }

        });
        if (selection.renumber)
            for (qsizetype p = begin; p < end; ++p)
                if (!s.title[movies[size_t(p)]].isEmpty())
                    ++nextId;
    }
    pieces.push_back([](QString& out) { out += QLatin1StringView("],\r\n"); });

    AddTypedArrayPieces(pieces, u"actors", {{u"name", &s.actorNames, nullptr}, {u"id", &s.actorKeys, nullptr}},
                        QLatin1StringView(",\r\n"), elementsPerPiece);
    AddTypedArrayPieces(pieces, u"directors", {{u"name", &s.directorNames, nullptr}}, QLatin1StringView(",\r\n"),
                        elementsPerPiece);
    AddTypedArrayPieces(pieces, u"writers", {{u"name", &s.writerNames, nullptr}}, QLatin1StringView(",\r\n"),
                        elementsPerPiece);
    AddTypedArrayPieces(pieces, u"composers", {{u"name", &s.composerNames, nullptr}},
                        QLatin1StringView("\r\n}\r\n"), elementsPerPiece);
    return pieces;
}
} // namespace

bool StreamDatabaseText(const MovieStore& s, const DatabaseMovieSelection& selection,
                        const std::function<bool(QStringView piece)>& take)
{
    const std::vector<PieceMaker> pieces = DatabaseTextPieces(s, selection);
    const int threads = std::clamp(QThread::idealThreadCount() - 1, 1, 64);
    return RunOrderedPieces(
        int(pieces.size()), threads,
        [&pieces](int piece, QString& out) { pieces[size_t(piece)](out); }, take);
}

QString BuildDatabaseText(const MovieStore& s, const DatabaseMovieSelection& selection)
{
    QString out;
    StreamDatabaseText(s, selection, [&out](QStringView piece) {
        out += piece;
        return true;
    });
    return out;
}
