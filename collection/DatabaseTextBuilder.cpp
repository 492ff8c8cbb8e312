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

// Builds one packed value: sub-fields protected one by one, joined by the
// character 30.
class PackedValue
{
public:
    PackedValue() { m_value.reserve(256); }
    PackedValue& Text(QStringView text, DbTextKind kind = DbTextKind::Plain)
    {
        Separate();
        AppendProtectedDbText(m_value, text, kind);
        return *this;
    }
    PackedValue& Number(quint32 value)
    {
        Separate();
        m_value += DbNumberText(value);
        return *this;
    }
    // A number whose "not set" value is written as an empty sub-field.
    PackedValue& NumberUnless(quint32 value, quint32 notSet)
    {
        Separate();
        if (value != notSet)
            m_value += DbNumberText(value);
        return *this;
    }
    PackedValue& Hex(quint32 value)
    {
        Separate();
        m_value += DbHexText(value);
        return *this;
    }
    PackedValue& Raw(QStringView text)
    {
        Separate();
        m_value += text;
        return *this;
    }
    const QString& Value() const { return m_value; }
    // True when every sub-field is empty.
    bool AllEmpty() const
    {
        for (QChar c : m_value)
            if (c != kFieldSeparator)
                return false;
        return true;
    }

private:
    void Separate()
    {
        if (m_count++ > 0)
            m_value += kFieldSeparator;
    }
    QString m_value;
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

QString FieldText(const JsonArrayField& field, int element)
{
    if (field.texts)
        return ProtectDbText((*field.texts)[element]);
    if (field.numbers)
        return DbNumberText((*field.numbers)[element]);
    return QString();
}

QString ResolutionText(const QString& resolution)
{
    const QString stored = ResolutionToStoredText(resolution);
    return stored == resolution ? ProtectDbText(resolution, DbTextKind::Resolution) : stored;
}

// plot and comments: CR LF written as "<br/>", every line protected.
QString LineBreakText(const QString& text)
{
    QString converted;
    converted.reserve(text.size() + 16);
    bool first = true;
    for (QStringView line : QStringView(text).split(kCrLf)) {
        if (!first)
            converted += QLatin1StringView("<br/>");
        converted += ProtectDbText(line, DbTextKind::LineBreaks);
        first = false;
    }
    return converted;
}

void AppendPairLine(QString& out, QStringView key, QStringView value)
{
    out += QLatin1StringView(",\r\n");
    AppendJsonPair(out, key, value, 2);
}

void AppendMovie(QString& out, const MovieStore& s, int i, quint32 movieId)
{
    if (s.title[i].isEmpty()) {
        AppendJsonPair(out, u"title", u"#", 2);
        out += QLatin1StringView("\r\n    }");
        return;
    }
    PackedValue title;
    title.Text(s.title[i], DbTextKind::Title).Text(s.alsoKnownAs[i]).Text(s.studio[i]).Number(s.collectionId[i]);
    AppendJsonPair(out, u"title", title.Value(), 2);

    PackedValue year;
    year.Text(s.year[i])
        .Text(s.directors[i], DbTextKind::NoLeadingAngle)
        .NumberUnless(s.runningTime[i], kNone)
        .Text(s.country[i])
        .NumberUnless(s.videoFormat[i], kNotSet)
        .NumberUnless(s.aspectRatio[i], kNotSet)
        .Raw(ResolutionText(s.resolution[i]))
        .Text(s.location[i])
        .Number(s.version[i])
        .Number(s.flags[i])
        .Number(s.discCount[i])
        .Number(s.colorAndFrameRate[i])
        .Number(s.videoSystem[i])
        .Number(s.region[i])
        .Number(movieId)
        .Text(s.writers[i])
        .Text(s.composers[i]);
    AppendPairLine(out, u"year", year.Value());

    PackedValue genres;
    genres.Text(s.genres[i])
        .Raw(ProtectDbText(s.imdbId[i], DbTextKind::ImdbId) + u'|' + DbNumberText(s.top250[i]))
        .Text(s.dateAdded[i], DbTextKind::NoLeadingAngle)
        .Text(s.certification[i])
        .Text(s.season[i], DbTextKind::Season)
        .Raw(u"")
        .Number(s.price[i])
        .Text(s.trailer[i])
        .Text(s.lastPlayed[i])
        .Text(s.tomatoesLink[i])
        .Text(s.tmdbId[i]);
    AppendPairLine(out, u"genres", genres.Value());

    PackedValue audio;
    audio.Text(s.audioFormats[i]).Text(s.audioLanguages[i]).Text(s.customNumber[i]).Text(s.awards[i]);
    AppendPairLine(out, u"audio", audio.Value());

    PackedValue cast;
    cast.Text(s.cast[i] == QLatin1StringView("-1") ? QString() : s.cast[i]).Text(s.characters[i]);
    AppendPairLine(out, u"cast", cast.Value());

    const QString plot = LineBreakText(s.plot[i]);
    if (!plot.isEmpty())
        AppendPairLine(out, u"plot", plot);

    PackedValue tagline;
    tagline.Text(s.tagline[i]).Text(s.tags[i]).Text(s.webLink[i]);
    if (!tagline.AllEmpty())
        AppendPairLine(out, u"tagline", tagline.Value());

    const QString comments = LineBreakText(s.comments[i]);
    if (!comments.isEmpty())
        AppendPairLine(out, u"comments", comments);
    if (!s.loan[i].isEmpty())
        AppendPairLine(out, u"loaned", ProtectDbText(s.loan[i]));

    const quint32 medium = s.medium[i] < 32 ? s.medium[i] : 0;
    PackedValue rating;
    rating.Hex(s.imdbRating[i])
        .Hex(s.userRating[i])
        .Hex(medium + 1000 * s.caseType[i])
        .Hex(s.source[i])
        .Hex(s.features[i])
        .Text(s.spokenLanguages[i])
        .Text(s.subtitleLanguages[i])
        .Number(s.imdbVotes[i])
        .Number(s.fileSize[i])
        .Number(s.scores[i])
        .Text(s.eanUpc[i]);
    AppendPairLine(out, u"rating", rating.Value());

    PackedValue custom;
    custom.Text(s.customField1[i]).Text(s.customField2[i]);
    if (!custom.AllEmpty())
        AppendPairLine(out, u"custom-fields", custom.Value());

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
            const QString value = FieldText(field, int(e));
            if (objects && value.isEmpty())
                continue;
            if (written > 0)
                out += QLatin1StringView(",\r\n");
            Indent(out, 8);
            if (!objects)
                out += u'{';
            AppendJsonPair(out, field.name, value, 0);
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
            out.reserve((end - begin) * 64);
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
            out.reserve(size);
            quint32 id = firstId;
            for (qsizetype p = begin; p < end; ++p) {
                const int i = movies[size_t(p)];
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
                        const std::function<bool(QString&& piece)>& take)
{
    const std::vector<PieceMaker> pieces = DatabaseTextPieces(s, selection);
    const int threads = std::clamp(QThread::idealThreadCount() - 1, 1, 64);
    return RunOrderedPieces(
        int(pieces.size()), threads,
        [&pieces](int piece) {
            QString out;
            pieces[size_t(piece)](out);
            return out;
        },
        take);
}

QString BuildDatabaseText(const MovieStore& s, const DatabaseMovieSelection& selection)
{
    QString out;
    StreamDatabaseText(s, selection, [&out](QString&& piece) {
        out += piece;
        return true;
    });
    return out;
}
