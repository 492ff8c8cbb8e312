#include "collection/DatabaseTextBuilder.h"

#include "collection/DatabaseFormat.h"
#include "collection/MovieStore.h"
#include "vocabulary/VideoTables.h"

#include <QList>
#include <stdexcept>

namespace {
using dbformat::kCrLf;
using dbformat::kFieldSeparator;

// Builds one packed value: sub-fields protected one by one, joined by the
// character 30.
class PackedValue
{
public:
    PackedValue& Text(QStringView text, DbTextKind kind = DbTextKind::Plain)
    {
        Separate();
        m_value += ProtectDbText(text, kind);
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
    for (int i = 0; i < spaces; ++i)
        out += u' ';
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

// A rough size of the text, so that it grows without copying.
qsizetype EstimatedSize(const MovieStore& s, const DatabaseMovieSelection& selection)
{
    qsizetype size = 4096 + qsizetype(s.actorNames.size()) * 72;
    for (int i : selection.movies)
        size += 420 + s.plot[i].size() + s.comments[i].size() + s.characters[i].size() + s.cast[i].size()
                + s.alsoKnownAs[i].size() + s.location[i].size();
    return size;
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

void WriteJsonTypedArray(QStringView key, const std::vector<JsonArrayField>& fields, QString& out)
{
    if (fields.empty())
        throw std::invalid_argument("WriteJsonTypedArray: no fields");
    const auto countOf = [](const JsonArrayField& f) {
        return f.texts ? f.texts->size() : (f.numbers ? f.numbers->size() : 0);
    };
    const int count = countOf(fields.front());
    for (const JsonArrayField& field : fields)
        if (countOf(field) < count)
            throw std::invalid_argument("WriteJsonTypedArray: a field array is shorter than the first");

    Indent(out, 4);
    AppendKeyText(out, key);
    out += u'[';
    if (count == 0) {
        out += u']';
        return;
    }
    const bool objects = fields.size() >= 2;
    if (objects)
        out += u'{';
    out += kCrLf;
    for (int e = 0; e < count; ++e) {
        int written = 0;
        for (const JsonArrayField& field : fields) {
            const QString value = FieldText(field, e);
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
    if (objects)
        out += kCrLf;
    Indent(out, 4);
    out += u']';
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

QString BuildDatabaseText(const MovieStore& s, const DatabaseMovieSelection& selection)
{
    QString out;
    out.reserve(EstimatedSize(s, selection));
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
    if (!selection.movies.empty()) {
        out += QLatin1StringView("{\r\n");
        quint32 nextId = 0;
        bool first = true;
        for (int i : selection.movies) {
            if (!first)
                out += QLatin1StringView(", {\r\n");
            first = false;
            // A free slot gets no id; only used slots count in a selection.
            quint32 id = s.movieId[i];
            if (selection.renumber && !s.title[i].isEmpty())
                id = nextId++;
            AppendMovie(out, s, i, id);
        }
    }
    out += QLatin1StringView("],\r\n");

    WriteJsonTypedArray(u"actors", {{u"name", &s.actorNames, nullptr}, {u"id", &s.actorKeys, nullptr}}, out);
    out += QLatin1StringView(",\r\n");
    WriteJsonNameArray(u"directors", u"name", s.directorNames, out);
    out += QLatin1StringView(",\r\n");
    WriteJsonNameArray(u"writers", u"name", s.writerNames, out);
    out += QLatin1StringView(",\r\n");
    WriteJsonNameArray(u"composers", u"name", s.composerNames, out);
    out += QLatin1StringView("\r\n}\r\n");
    return out;
}
