#include "exchange/DelimitedImport.h"

#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "collection/ColumnTexts.h"
#include "collection/DatabaseTextHelpers.h"
#include "collection/DateTexts.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "exchange/DelimitedText.h"
#include "vocabulary/GenreTables.h"
#include "vocabulary/LanguageTables.h"

#include <QHash>
#include <algorithm>

const std::array<int, ImportFieldCount> ImportFieldIds = {
    ColumnId::Title,        ColumnId::Year,          ColumnId::Country,      ColumnId::Runtime,
    ColumnId::Genres,       ColumnId::Loaned,        ColumnId::Cast,         ColumnId::ImdbRating,
    ColumnId::UserRating,   ColumnId::Storyline,     ColumnId::Directors,    ColumnId::Seen,
    ColumnId::Certification, ColumnId::Location,     ColumnId::Medium,       ColumnId::SpokenLanguages,
    ColumnId::AlsoKnownAs,  ColumnId::ImdbId,        ColumnId::Discs,        ColumnId::Comments,
    ColumnId::Subtitles,    ColumnId::WishList,      ColumnId::Own,          ColumnId::DateAdded,
    ColumnId::Region,       ColumnId::UserRating,    ColumnId::Resolution,   ColumnId::CustomNumber,
    ColumnId::CustomField1, ColumnId::CustomField2,  ColumnId::EanUpc,       ColumnId::TmdbId,
};

namespace {

enum Position : int {
    PTitle = 0, PYear, PCountry, PRuntime, PGenres, PLoaned, PCast, PImdbRating, PUserRating, PStoryline,
    PDirectors, PSeen, PCertification, PLocation, PMedium, PSpoken, PAlsoKnownAs, PImdbId, PDiscs, PComments,
    PSubtitles, PWishList, POwn, PDateAdded, PRegion, PUserRating2, PResolution, PCustomNumber, PCustom1,
    PCustom2, PEanUpc, PTmdbId,
};

const QString kNoTitle = QStringLiteral("<<NO TITLE>>");
constexpr qint64 kHighestRating = 100; // 10.0 in tenths
const QString kCheckMark = QStringLiteral("\u2714"); // what our export writes for a set flag

// The languages in the order the import tries them.
constexpr int kLanguageOrder[] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 34, 14, 15, 16, 17, 19, 20, 21, 22,
    23, 24, 25, 26, 27, 30, 31, 32, 33, 35, 36, 39, 40, 41, 42, 43, 44, 45, 46, 47, 29, 48,
    49, 50, 51, 18, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68,
};
static_assert(std::size(kLanguageOrder) == 65);

bool IsWordCharacter(QChar c)
{
    return c.isLetterOrNumber();
}

// Whether the (lower-cased) name stands in the lower-cased value, with no
// letter or digit right before or after it: "music" is not in "musical".
bool ContainsWord(const QString& value, const QString& name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype at = value.indexOf(name); at >= 0; at = value.indexOf(name, at + 1)) {
        const qsizetype end = at + name.size();
        const bool startsWord = at == 0 || !IsWordCharacter(value[at - 1]) || !IsWordCharacter(name[0]);
        const bool endsWord = end >= value.size() || !IsWordCharacter(value[end]) || !IsWordCharacter(name.back());
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

QString WithLineBreaks(QString value)
{
    value.replace(FieldLineBreak(), QStringLiteral("\r\n"));
    return value;
}

// The words of the text table the import compares with, looked up once an
// import (in the current language, and in English where it counts).
struct ImportWords
{
    struct Coded
    {
        QString name; // lower-cased
        QString translated;
        QChar code;
    };

    ImportWords()
    {
        const LanguageTable& table = LanguageTable::Instance();
        yes = GetText(SharedText::Yes).toLower();
        englishYes = table.GetEnglishText(1053).toLower();
        for (const QString& word : {table.GetEnglishText(SharedText::As), GetText(SharedText::As)}) {
            if (!word.isEmpty() && !asMarkers.contains(QChar(' ') + word + QChar(' ')))
                asMarkers << QChar(' ') + word + QChar(' ');
        }
        QString voice = GetText(SharedText::Voice);
        voice.remove(QChar('('));
        voice.remove(QChar(')'));
        voice = voice.trimmed();
        if (!voice.isEmpty())
            voiceMark = QChar('(') + voice + QChar(')');
        for (int i = 0; i < int(GenreNames.size()); ++i)
            genres.push_back({GenreNames[size_t(i)].toString().toLower(), GetText(GenreTexts.textBase + i).toLower(),
                              GenreCodes[size_t(i)][0]});
        for (const int k : kLanguageOrder)
            languages.push_back(
                {GetText(LanguageNameTexts.textBase + k).toLower(), QString(), LanguageCodes[size_t(k)][0]});
        for (int number = 2301; number <= 2331; ++number)
            media << GetText(number).toLower();
        for (int number = 2900; number <= 2912; ++number)
            regions << GetText(number);
    }

    bool IsYes(const QString& value, bool englishToo) const
    {
        const QString lower = value.trimmed().toLower();
        if (lower == QLatin1String("1") || lower == kCheckMark)
            return true;
        if (lower == yes)
            return true;
        return englishToo && lower == englishYes;
    }

    QString yes;
    QString englishYes;
    QStringList asMarkers; // " as " in English and in the current language
    QString voiceMark;     // what our export writes behind a voice role's name
    std::vector<Coded> genres;
    std::vector<Coded> languages;
    QStringList media;   // texts 2301 on, lower-cased
    QStringList regions; // texts 2900 on
};

// The persons of one list by name: the first index of each name, made
// once for the whole import (the lists can be long).
class PersonIndex
{
public:
    explicit PersonIndex(TextArray& names, TextArray* keys = nullptr) : m_names(names), m_keys(keys)
    {
        for (int i = m_names.size() - 1; i >= 0; --i)
            m_first.insert(m_names[i], i);
    }

    int Find(const QString& name)
    {
        const auto found = m_first.constFind(name);
        if (found != m_first.constEnd())
            return found.value();
        const int index = m_names.size();
        m_names.append(name);
        // A new person has no key: nothing of the file becomes a file name.
        if (m_keys)
            m_keys->append(QString());
        m_first.insert(name, index);
        return index;
    }

private:
    TextArray& m_names;
    TextArray* m_keys;
    QHash<QString, int> m_first;
};

// The parts of a list of names: split at ",", "|", ";" and line breaks,
// blanks around each name taken off, empty parts dropped.
QStringList NameParts(QString value)
{
    value.replace(FieldLineBreak(), QStringLiteral(","));
    value.replace(QChar('|'), QChar(','));
    value.replace(QChar(';'), QChar(','));
    QStringList parts;
    for (const QString& part : value.split(QChar(',')))
        parts << part.trimmed();
    return parts;
}

// What one import shares between its rows and fields.
struct People
{
    PersonIndex actors;
    PersonIndex directors;
    const ImportWords& words;
    bool seriesId = false; // the row's TheMovieDb id names a TV series
};

// A TV series is marked by its genre code, in genre order.
void MarkAsSeries(int movie)
{
    QString& genres = Store().genres[movie];
    const QChar series = TVSeriesGenreCode;
    if (genres.contains(series))
        return;
    QString codes;
    for (int i = 0; i < int(GenreCodes.size()); ++i) {
        const QChar code = GenreCodes[size_t(i)][0];
        if (code == series || genres.contains(code))
            codes += code;
    }
    genres = codes;
}

// A cast part "Name as Role" in English or in the current language.
void SplitCastPart(const QString& part, const ImportWords& words, QString& actor, QString& role)
{
    for (const QString& marker : words.asMarkers) {
        const qsizetype at = part.indexOf(marker);
        if (at >= 0) {
            actor = part.left(at).trimmed();
            role = part.mid(at + marker.size()).trimmed();
            return;
        }
    }
    actor = part;
    role.clear();
}

void SetCast(int movie, const QString& value, People& people)
{
    QStringList ids;
    QStringList roles;
    const QString& voiceMark = people.words.voiceMark;
    for (const QString& part : NameParts(value)) {
        QString actor;
        QString role;
        SplitCastPart(part, people.words, actor, role);
        const bool voice = !voiceMark.isEmpty() && actor.endsWith(voiceMark);
        if (voice)
            actor = actor.chopped(voiceMark.size()).trimmed();
        if (actor.isEmpty())
            continue;
        const qint64 id = people.actors.Find(actor) + (voice ? qint64(kVoiceRoleOffset) : 0);
        ids << QString::number(id);
        roles << role;
    }
    MovieStore& s = Store();
    s.cast[movie] = ids.join(QChar(','));
    s.characters[movie] = roles.join(QChar('|'));
}

void SetDirectors(int movie, const QString& value, People& people)
{
    QStringList ids;
    for (const QString& name : NameParts(value)) {
        if (!name.isEmpty())
            ids << QString::number(people.directors.Find(name));
    }
    if (!ids.isEmpty())
        Store().directors[movie] = ids.join(QChar(','));
}

// An ISO date ("2024-01-31", as most programs export it) read without
// the search through the date forms of several languages.
bool ReadIsoDate(const QString& value, QString& date)
{
    if (value.size() != 10 || value[4] != QChar('-') || value[7] != QChar('-'))
        return false;
    const QDate parsed = QDate::fromString(value, Qt::ISODate);
    if (!parsed.isValid())
        return false;
    date = QString::asprintf("%04d%02d%02d", parsed.year(), parsed.month(), parsed.day());
    return true;
}

// A date in the stored form: eight digits of a real day (years past 9999
// have no place in it). A date as our own export writes it reads back as
// that day, also where the date forms of the languages take no such year
// (before 100).
bool ReadDate(const QString& value, QString& date)
{
    if (ReadIsoDate(value, date))
        return true;
    const QDate exported = DateFromDateText(value);
    if (exported.isValid() && exported.year() >= 1 && exported.year() <= 9999) {
        date = QString::asprintf("%04d%02d%02d", exported.year(), exported.month(), exported.day());
        return true;
    }
    date = value;
    return ParseDateText(date) && date.size() == 8 && DateFromYmdText(date).isValid();
}

void SetSeen(int movie, const QString& value, const ImportWords& words)
{
    MovieStore& s = Store();
    QString date;
    bool seen = ReadDate(value, date);
    if (seen)
        s.lastPlayed[movie] = date;
    else
        seen = words.IsYes(value, true);
    if (seen && (s.flags[movie] >> 8) == 0)
        s.flags[movie] = s.flags[movie] + 256;
}

int MediumIndex(const QString& value, const ImportWords& words)
{
    if (value.isEmpty())
        return 0;
    const qsizetype at = words.media.indexOf(value.toLower());
    return at < 0 ? 0 : int(at) + 1;
}

int RegionIndex(const QString& value, const ImportWords& words)
{
    if (value.isEmpty())
        return 0;
    const qsizetype at = words.regions.indexOf(value);
    return at < 0 ? 0 : int(at);
}

QString GenreCodesIn(const QString& value, const ImportWords& words)
{
    const QString lower = value.toLower();
    QString codes;
    for (const ImportWords::Coded& genre : words.genres) {
        if (ContainsWord(lower, genre.name) || ContainsWord(lower, genre.translated))
            codes += genre.code;
    }
    return codes;
}

QString LanguageCodesIn(const QString& value, const ImportWords& words)
{
    const QString lower = value.toLower();
    QString codes;
    for (const ImportWords::Coded& language : words.languages) {
        if (ContainsWord(lower, language.name))
            codes += language.code;
    }
    return codes;
}

void SetField(int movie, int position, const QString& value, People& people)
{
    using namespace ImportValues;
    MovieStore& s = Store();
    switch (position) {
    case PTitle:
        // A title of nothing but quotes would show as an empty title.
        if (!value.isEmpty() && value.count(QChar('"')) != value.size())
            s.title[movie] = value;
        break;
    case PYear: s.year[movie] = value; break;
    case PCountry: s.country[movie] = value; break;
    case PRuntime: s.runningTime[movie] = static_cast<quint32>(LeadingNumber(value)); break;
    case PGenres: s.genres[movie] = GenreCodesIn(value, people.words); break;
    case PLoaned: s.loan[movie] = value; break;
    case PCast: SetCast(movie, value, people); break;
    case PImdbRating: s.imdbRating[movie] = static_cast<quint32>(RatingTenths(value)); break;
    case PUserRating:
    case PUserRating2: s.userRating[movie] = static_cast<quint32>(RatingTenths(value)); break;
    case PStoryline: s.plot[movie] = WithLineBreaks(value); break;
    case PDirectors: SetDirectors(movie, value, people); break;
    case PSeen: SetSeen(movie, value, people.words); break;
    case PCertification: s.certification[movie] = value; break;
    case PLocation: s.location[movie] = value; break;
    case PMedium: s.medium[movie] = static_cast<quint32>(MediumIndex(value, people.words)); break;
    case PSpoken: s.spokenLanguages[movie] = LanguageCodesIn(value, people.words); break;
    case PAlsoKnownAs: s.alsoKnownAs[movie] = value; break;
    case PImdbId: s.imdbId[movie] = ImdbDigits(value); break;
    case PDiscs: s.discCount[movie] = static_cast<quint32>(LeadingNumber(value)); break;
    case PComments: s.comments[movie] = WithLineBreaks(value); break;
    case PSubtitles: s.subtitleLanguages[movie] = LanguageCodesIn(value, people.words); break;
    case PWishList:
    case POwn:
        if (people.words.IsYes(value, false))
            s.flags[movie] = s.flags[movie] | (position == PWishList ? 2u : 4u);
        break;
    case PDateAdded: {
        QString date;
        if (ReadDate(value, date))
            s.dateAdded[movie] = date;
        break;
    }
    case PRegion: s.region[movie] = static_cast<quint32>(RegionIndex(value, people.words)); break;
    case PResolution: s.resolution[movie] = value; break;
    case PCustomNumber: s.customNumber[movie] = value; break;
    case PCustom1: s.customField1[movie] = value; break;
    case PCustom2: s.customField2[movie] = value; break;
    case PEanUpc: s.eanUpc[movie] = value; break;
    case PTmdbId:
        s.tmdbId[movie] = TmdbDigits(value);
        people.seriesId = !s.tmdbId[movie].isEmpty() && value.trimmed().startsWith(QLatin1String("tv/"));
        break;
    default: break;
    }
}

bool AllDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < QChar('0') || c > QChar('9'))
            return false;
    }
    return true;
}

} // namespace

QString ImportFieldCaption(int position)
{
    if (position < 0 || position >= ImportFieldCount)
        return {};
    const QString caption = GetColumnCaption(ImportFieldIds[static_cast<size_t>(position)], true, false);
    if (caption.isEmpty() && position == PSubtitles)
        return QStringLiteral("Subtitles");
    return caption;
}

QVector<QStringList> ParseImportRows(QStringView text, QChar separator, bool header, bool* tooMany)
{
    bool truncated = false;
    QVector<QStringList> rows =
        SplitDelimitedText(text, separator, ImportColumnCount, MaxImportRows + (header ? 1 : 0), &truncated);
    if (tooMany)
        *tooMany = truncated;
    if (truncated)
        return {};
    if (header && !rows.isEmpty())
        rows.removeFirst();
    // A row of empty cells (what spreadsheets write for the blank rows
    // below a table) is no movie.
    rows.removeIf([](const QStringList& row) {
        return std::all_of(row.cbegin(), row.cend(), [](const QString& field) { return field.isEmpty(); });
    });
    return rows;
}

qsizetype CountImportRows(QStringView text, QChar separator, bool header)
{
    return CountFilledDelimitedRows(text, separator, header, ImportColumnCount);
}

QVector<int> AddImportedMovies(const QVector<QStringList>& rows, const ImportColumnChoices& columns,
                               ImportProgress progress, void* context)
{
    QVector<int> added;
    if (rows.isEmpty())
        return added;
    MovieStore& s = Store();
    added.reserve(rows.size());
    // The free slots first (as a new movie takes them), then new slots at
    // the end, made together.
    for (int movie = 0; movie < s.SlotCount() && added.size() < rows.size(); ++movie) {
        if (s.title[movie].isEmpty())
            added << movie;
    }
    for (const int movie : added)
        SetDefaultRecord(movie);
    const int missing = int(rows.size() - added.size());
    if (missing > 0) {
        const int first = AppendDefaultRecords(missing);
        for (int i = 0; i < missing; ++i)
            added << first + i;
    }

    const ImportWords words;
    People people{PersonIndex(s.actorNames, &s.actorKeys), PersonIndex(s.directorNames), words};
    for (int r = 0; r < rows.size(); ++r) {
        const int movie = added[r];
        s.title[movie] = kNoTitle;
        const QStringList& fields = rows[r];
        const int count = std::min(int(fields.size()), ImportColumnCount);
        people.seriesId = false;
        for (int k = 0; k < count; ++k) {
            const int position = columns[static_cast<size_t>(k)];
            if (position >= 0 && position < ImportFieldCount)
                SetField(movie, position, fields[k], people);
        }
        if (people.seriesId)
            MarkAsSeries(movie);
        if (progress && ((r + 1) % 1000 == 0 || r + 1 == rows.size()))
            progress(context, r + 1);
    }

    // The new movies at the top of the all-movies view, the last one first.
    RowArray& all = Views().AllMovieRows;
    RowArray rowsAfter;
    rowsAfter.reserve(all.size() + int(added.size()));
    for (auto it = added.crbegin(); it != added.crend(); ++it)
        rowsAfter.append(*it);
    for (int i = 0; i < all.size(); ++i)
        rowsAfter.append(all[i]);
    all = std::move(rowsAfter);

    CountMovies();
    DatabaseModified = 1;
    ViewsChanged = true;
    return added;
}

namespace ImportValues {

int RatingTenths(const QString& value)
{
    qsizetype i = 0;
    while (i < value.size() && value[i].isSpace())
        ++i;
    qint64 whole = 0;
    bool digits = false;
    while (i < value.size() && value[i] >= QChar('0') && value[i] <= QChar('9')) {
        whole = std::min<qint64>(whole * 10 + (value[i].unicode() - '0'), 100000000);
        digits = true;
        ++i;
    }
    int tenth = 0;
    if (i + 1 < value.size() && (value[i] == QChar('.') || value[i] == QChar(','))
        && value[i + 1] >= QChar('0') && value[i + 1] <= QChar('9')) {
        tenth = value[i + 1].unicode() - '0';
        digits = true;
    }
    // Ratings run to ten; a larger number is no rating on that scale, and
    // the stored values above 100 mean something else.
    return digits ? static_cast<int>(std::min<qint64>(whole * 10 + tenth, kHighestRating)) : 0;
}

int LeadingNumber(const QString& value)
{
    qsizetype i = 0;
    while (i < value.size() && value[i].isSpace())
        ++i;
    qint64 number = 0;
    while (i < value.size() && value[i] >= QChar('0') && value[i] <= QChar('9')) {
        number = std::min<qint64>(number * 10 + (value[i].unicode() - '0'), 1000000000);
        ++i;
    }
    return static_cast<int>(number);
}

QString ImdbDigits(const QString& value)
{
    QStringView id = QStringView(value).trimmed();
    if (id.startsWith(u"tt"))
        id = id.mid(2);
    return AllDigits(id) ? id.toString() : QString();
}

QString TmdbDigits(const QString& value)
{
    QStringView id = QStringView(value).trimmed();
    if (id.startsWith(u"movie/"))
        id = id.mid(6);
    else if (id.startsWith(u"tv/"))
        id = id.mid(3);
    return AllDigits(id) ? id.toString() : QString();
}

QString GenreCodesOf(const QString& value)
{
    return GenreCodesIn(value, ImportWords());
}

QString LanguageCodesOf(const QString& value)
{
    return LanguageCodesIn(value, ImportWords());
}

} // namespace ImportValues
