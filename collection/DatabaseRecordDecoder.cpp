/*
 * Turns the raw values of one movie record into the columns of one slot of the movie store.
 * DecodeMovieRecord appends the slot, has it decoded, finishes it for a merge and then publishes
 * what was found to the global state. Each value is cut into sub-fields by position, and the
 * file's version decides which positions are read and which older notations are converted. The
 * load state carries the version, the index maps of a merge, the counters and the repair flag from
 * record to record.
 */
#include "collection/DatabaseRecordDecoder.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "collection/DatabaseLoadState.h"
#include "collection/DatabaseNumberText.h"
#include "collection/DatabaseTextHelpers.h"
#include "collection/DatabaseValueFields.h"
#include "collection/MergeFileCopies.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "vocabulary/VideoTables.h"

#include <QStringList>
#include <algorithm>
#include <utility>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
constexpr quint32 kOldVoiceRoleOffset = 99999; // files before version 50

// A person list of the file ("," joined indexes) in store indexes: numbers
// outside the map are dropped.
QString RemapIds(const QString& ids, const std::vector<int>& map)
{
    QStringList out;
    // Empty pieces are skipped and the order is kept: "2,,9" with the map {4, 7, 1} becomes "1",
    // as 9 lies outside the map.
    for (QStringView piece : QStringView(ids).split(u',', Qt::SkipEmptyParts)) {
        const qint32 k = ReadLeadingInt(piece, 10);
        if (k >= 0 && size_t(k) < map.size())
            out.append(QString::number(map[size_t(k)]));
    }
    return out.join(u',');
}

// Tag ids of the file in store ids; ids the file's tag list does not hold are dropped.
QString RemapTagIds(const QString& ids, const QHash<quint32, quint32>& map)
{
    QStringList out;
    for (QStringView piece : QStringView(ids).split(u',', Qt::SkipEmptyParts)) {
        // Ids are looked up as unsigned numbers but written back signed, so a store id of
        // 4294967295 is written as "-1".
        const auto found = map.constFind(quint32(ReadLeadingInt(piece, 10)));
        if (found != map.constEnd())
            out.append(QString::number(qint32(found.value())));
    }
    return out.join(u',');
}

// Whether every entry of a cast list (between commas, empty ones too)
// names one of the actors and needs no new voice-role offset: then the list
// is kept as it is.
bool CastKeptWhole(QStringView all, quint32 offset, qint64 actors)
{
    if (all.isEmpty())
        return false;
    qsizetype start = 0;
    while (true) {
        const qsizetype comma = all.indexOf(u',', start);
        const qint64 n = ReadLeadingInt(comma < 0 ? all.mid(start) : all.mid(start, comma - start), 10);
        // Numbers from the offset up are voice roles. With the offset 99999, "100002" is actor 3
        // in a voice role; the list is then refused here even if that actor exists, because the
        // entry must be rewritten with the current offset.
        const bool voice = n >= qint64(offset);
        const qint64 index = voice ? n - offset : n;
        if (index < 0 || index >= actors || (voice && offset != kVoiceRoleOffset))
            return false;
        if (comma < 0)
            return true;
        start = comma + 1;
    }
}

// Decodes one record into slot m_i, which must already exist in the store's columns. Each method
// handles the value of one key and writes its own columns. Year has to run before Genres, because
// it leaves the flags in m_flags and only Genres completes and stores them.
class RecordDecoder
{
public:
    RecordDecoder(DatabaseLoadState& state, int slot) : m_state(state), m_s(Store()), m_i(slot) {}

    // False when the record is a free slot and ends here.
    bool Title(QStringView value);
    void Year(QStringView value);
    void Genres(QStringView value);
    void Audio(QStringView value);
    void Cast(QStringView value);
    void LineBreakText(QStringView value, TextColumn& column);
    void Loaned(QStringView value);
    void Rating(QStringView value);
    void Tagline(QStringView value);
    void CustomFields(QStringView value);

private:
    int Version() const { return m_state.version; }
    qint64 ActorCount() const
    {
        // A negative fileActorCount means no count was given; the store's own actor list is
        // counted then. With a count given, a cast can be checked before the actors are in the
        // store.
        return m_state.fileActorCount >= 0 ? m_state.fileActorCount : qint64(m_s.actorNames.size());
    }
    bool Escaped() const { return m_state.escapedValues; }
    // Only notes the repair in the load state; PublishRecordFindings passes it on to the global
    // flag.
    void Modified() { m_state.recordsRepaired = true; }
    QString WholeText(QStringView value) const { return ValueText(value, Escaped()); }
    RepeatedTexts& Repeated() { return m_state.repeatedTexts; }
    QString ConvertLoan(const QString& value);
    std::pair<QString, quint32> ImdbIdAndTop250(QStringView raw) const;
    void ResolutionRepairs(QString& resolution);

    DatabaseLoadState& m_state;
    MovieStore& m_s;
    const int m_i;
    quint32 m_flags = 0; // the "year" working value that "genres" writes
};

bool RecordDecoder::Title(QStringView value)
{
    // A free slot still takes a running number, so numbering stays in step with the records of the
    // file. Its other columns are left as they were when the slot was made.
    if (Version() >= 5 && ValueUnescapedIs(value, Escaped(), QLatin1StringView("#"))) {
        m_s.runningNumber[m_i] = ++m_state.runningCounter;
        return false;
    }
    const ValueFields f(value, m_state.titleSeparator, Escaped());
    const QString title = f.UnescapedIs(0, QLatin1StringView("#A")) ? QString() : f.Text(0);
    QString alsoKnownAs = f.Text(1);
    // Cuts copies of the title off the end: the title "Heat" turns "XHeatHeat" into "X". An empty
    // title must stay out, since every text ends with it and cutting nothing would loop forever.
    if (Version() == 28 && !title.isEmpty())
        while (alsoKnownAs.size() >= title.size() && alsoKnownAs.endsWith(title))
            alsoKnownAs.chop(title.size());
    m_s.title[m_i] = title;
    m_s.alsoKnownAs[m_i] = std::move(alsoKnownAs);
    m_s.studio[m_i] = f.Text(2, Repeated());

    quint32 collection = kNone;
    // From version 68 on the sub-field holds a collection id, which a merge translates to the
    // store's id, or to kNone if the map lacks it. Before that it holds a position in the file's
    // collection list.
    if (Version() >= 68) {
        if (!f.Raw(3).isEmpty()) { // unescaping never empties a text
            collection = quint32(f.Number(3));
            if (m_state.merge && collection != kNone)
                collection = m_state.collectionIdMap.value(collection, kNone);
        }
    } else {
        const QString third = f.Text(3);
        // Only the first entry counts: "3,5" means position 3. An empty entry or a position
        // outside the list leaves the movie without a collection.
        const QStringView first = QStringView(third).split(u',').first();
        const qint32 k = ReadLeadingInt(first, 10);
        if (!first.isEmpty() && k >= 0 && size_t(k) < m_state.collectionsByPosition.size())
            collection = m_state.collectionsByPosition[size_t(k)];
    }
    m_s.collectionId[m_i] = collection;
    m_s.runningNumber[m_i] = ++m_state.runningCounter;
    return true;
}

void RecordDecoder::ResolutionRepairs(QString& resolution)
{
    if (Version() < 23 && resolution == QLatin1StringView("#1"))
        resolution = QStringLiteral("720×576 (PAL DVD)");
    // Has to come before the next repair, which compares with the "×" spelling: in a file before
    // version 33, "1920x1080 BLU RAY)" first gets its "×" and only then matches and becomes
    // "1920×1080 (BLURAY)".
    if (Version() < 47 && resolution.contains(u'x')) {
        resolution.replace(u'x', u'×');
        Modified();
    }
    if (Version() < 33 && resolution == QStringLiteral("1920×1080 BLU RAY)"))
        resolution = QStringLiteral("1920×1080 (BLURAY)");
}

// Collects everything in locals and stores it at the end. A position the file's version does not
// have keeps the local's starting value, which is stored as well: a version 6 file gives discCount
// 1 and region 0.
void RecordDecoder::Year(QStringView value)
{
    const ValueFields f(value, m_state.yearSeparator, Escaped());
    QString year = f.Text(0, Repeated());
    // A sub-field that begins with "<" is not taken as a list of directors and loads as empty.
    QString directors = f.UnescapedStartsWith(1, u'<') ? QString() : f.Text(1);
    quint32 runningTime = 0, videoFormat = kNotSet, aspectRatio = kNotSet, version = kNone, discCount = 1;
    quint32 colorAndFrameRate = 0, videoSystem = 0, region = 0, movieId = 0;
    QString country, resolution, location, writers, composers;
    m_flags = 0;

    if (Version() >= 2) {
        if (!f.Raw(2).isEmpty()) // unescaping never empties a text
            runningTime = quint32(f.Number(2));
        country = f.Text(3, Repeated());
    }
    if (Version() >= 3) {
        videoFormat = quint32(f.Number(4));
        aspectRatio = quint32(f.Number(5));
        // 0 to 18 are kept and anything above becomes 0. A negative number turns into a huge one
        // when made unsigned, so it ends as 0 too.
        if (aspectRatio > 18)
            aspectRatio = 0;
        // A tag stands for no digit, sign or space: the raw digits read as
        // the unescaped ones do.
        const qint32 k = f.UnescapedStartsWith(6, u'@') ? ReadLeadingInt(f.Raw(6).mid(1), 10) : -1;
        // "@3" stands for entry 3 of ResolutionNames. An index outside the table is no error: the
        // text then stays as it is in the file, with its "@".
        resolution = k >= 0 && k < qint32(ResolutionNames.size()) ? Repeated().Text(ResolutionNames[size_t(k)])
                                                                  : f.Text(6, Repeated());
        ResolutionRepairs(resolution);
        location = f.Text(7);
    }
    if (Version() >= 6) {
        version = quint32(f.Number(8));
        m_flags = quint32(f.Number(9));
        // Clears bits 5 to 7, which are not taken over from files before version 78: 225 (0xE1)
        // becomes 1.
        if (Version() < 78)
            m_flags &= ~0xE0u;
    }
    if (Version() >= 7)
        discCount = quint32(f.Number(10));
    if (Version() >= 11)
        colorAndFrameRate = quint32(f.Number(11));
    if (Version() >= 12) {
        videoSystem = quint32(f.Number(12));
        region = quint32(f.Number(13));
    }
    if (Version() >= 19)
        movieId = quint32(f.Number(14));
    if (Version() >= 50)
        writers = f.Text(15);
    if (Version() >= 53)
        composers = f.Text(16);
    // The lists hold positions in the file's own people lists. A merge puts those people at other
    // places in the store, so the maps must be filled before any record is decoded.
    if (m_state.merge) {
        directors = RemapIds(directors, m_state.directorMap);
        writers = RemapIds(writers, m_state.writerMap);
        composers = RemapIds(composers, m_state.composerMap);
    }

    m_s.year[m_i] = std::move(year);
    m_s.directors[m_i] = std::move(directors);
    m_s.runningTime[m_i] = runningTime;
    m_s.country[m_i] = std::move(country);
    m_s.videoFormat[m_i] = videoFormat;
    m_s.aspectRatio[m_i] = aspectRatio;
    m_s.resolution[m_i] = std::move(resolution);
    m_s.location[m_i] = std::move(location);
    m_s.version[m_i] = version;
    m_s.discCount[m_i] = discCount;
    m_s.colorAndFrameRate[m_i] = colorAndFrameRate;
    m_s.videoSystem[m_i] = videoSystem;
    m_s.region[m_i] = region;
    m_s.movieId[m_i] = movieId;
    m_s.writers[m_i] = std::move(writers);
    m_s.composers[m_i] = std::move(composers);
    // A merge gives each kept record a new id in EndRecord, so the file's ids must not raise the
    // highest one there. The comparison is signed: an id above 2147483647 counts as negative and
    // does not raise it.
    if (!m_state.merge)
        m_state.highestMovieId = std::max(m_state.highestMovieId, qint32(movieId));
}

// The IMDb id and the Top 250 place share a sub-field, cut at its first
// vertical bar before anything is decoded; the id loses a leading "tt".
std::pair<QString, quint32> RecordDecoder::ImdbIdAndTop250(QStringView raw) const
{
    // Without escapes the raw text can be cut directly: from version 58 on, "tt0123456|7" gives
    // the id "0123456" and the place 7. In older files a bar stays part of the id and the place is
    // 0.
    if (!Escaped() || !ValueMayHoldEscapes(raw)) {
        const QStringView id = raw.startsWith(QLatin1StringView("tt")) ? raw.mid(2) : raw;
        const qsizetype bar = id.indexOf(u'|');
        if (Version() >= 58 && bar >= 0)
            return {id.left(bar).toString(), quint32(ReadLeadingInt(id.mid(bar + 1), 10))};
        return {id.toString(), 0};
    }
    QString idField = ValueUnescaped(raw, Escaped());
    if (idField.startsWith(QLatin1StringView("tt")))
        idField.remove(0, 2);
    // The bar is looked for after unescaping but before decoding, so a bar that only decoding
    // brings forth remains part of the text instead of splitting it.
    const qsizetype bar = idField.indexOf(u'|');
    if (Version() >= 58 && bar >= 0)
        return {ValueDecoded(idField.left(bar), Escaped()),
                quint32(ReadLeadingInt(ValueDecoded(idField.mid(bar + 1), Escaped()), 10))};
    return {ValueDecoded(idField, Escaped()), 0};
}

// Relies on Year having run for the same record: m_flags comes from there and is stored here,
// after the repair below.
void RecordDecoder::Genres(QStringView value)
{
    const ValueFields f(value, m_state.yearSeparator, Escaped());
    QString genres = f.Text(0, Repeated());
    auto [imdbId, top250] = ImdbIdAndTop250(f.Raw(1));

    QString dateAdded = f.UnescapedStartsWith(2, u'<') ? QString() : f.Text(2, Repeated());
    // ParseDateText rewrites the date in place; when it succeeds, the stored text differs from the
    // file's, so the record counts as repaired.
    if (Version() < 20 && !dateAdded.isEmpty() && ParseDateText(dateAdded))
        Modified();
    QString certification, season, trailer, lastPlayed, tomatoesLink, tmdbId;
    quint32 price = 0;
    if (Version() >= 8)
        certification = f.Text(3, Repeated());
    if (Version() >= 16) {
        season = f.UnescapedIs(4, QLatin1StringView("0")) ? QStringLiteral("!") : f.Text(4, Repeated());
        if (Version() < 57) {
            const LanguageTable& texts = LanguageTable::Instance();
            for (auto [number, replacement] : {std::pair{6127, u"S"}, std::pair{1074, u"!"}}) {
                // The words are replaced in the current language and in English, as the file may
                // hold either. Empty words are skipped, because QString::replace with an empty
                // search text would insert the replacement around every character.
                for (const QString& word : {texts.GetText(number), texts.GetEnglishText(number)})
                    if (!word.isEmpty())
                        season.replace(word, QString::fromUtf16(replacement));
            }
            // With two or more "@", the text ends one character after the first: "S1@3@4" becomes
            // "S1@3". With a single "@" it stays whole.
            const qsizetype at = season.indexOf(u'@');
            if (at >= 0 && season.indexOf(u'@', at + 1) >= 0)
                season.truncate(at + 2);
        }
    }
    if (Version() >= 31)
        price = quint32(f.Number(6));
    if (Version() >= 36)
        trailer = f.Text(7);
    if (Version() >= 42)
        lastPlayed = f.Text(8, Repeated());
    // Adds the flag 256 to a movie that has a last-played entry or flag 1: 1 becomes 257. The test
    // for less than 256 makes the addition the same as setting the bit, and leaves flags that
    // already reach that far alone.
    if (Version() < 74 && m_flags < 256 && (!lastPlayed.isEmpty() || (m_flags & 1))) {
        m_flags += 256;
        Modified();
    }
    if (Version() >= 58)
        tomatoesLink = f.Text(9);
    if (Version() >= 65)
        tmdbId = f.Text(10);

    m_s.flags[m_i] = m_flags;
    m_s.genres[m_i] = std::move(genres);
    m_s.imdbId[m_i] = std::move(imdbId);
    m_s.top250[m_i] = top250;
    m_s.dateAdded[m_i] = std::move(dateAdded);
    m_s.certification[m_i] = std::move(certification);
    m_s.season[m_i] = std::move(season);
    m_s.price[m_i] = price;
    m_s.trailer[m_i] = std::move(trailer);
    m_s.lastPlayed[m_i] = std::move(lastPlayed);
    m_s.tomatoesLink[m_i] = std::move(tomatoesLink);
    m_s.tmdbId[m_i] = std::move(tmdbId);
}

void RecordDecoder::Audio(QStringView value)
{
    const ValueFields f(value, m_state.yearSeparator, Escaped());
    // Before version 52 one sub-field holds both lists as halves of equal length: "ABCDEF" is
    // split into "ABC" and "DEF". The later fields therefore stand one position earlier than in
    // newer files.
    if (Version() < 52) {
        const QString both = f.Text(0);
        const qsizetype half = both.size() / 2;
        m_s.audioFormats[m_i] = both.left(half);
        m_s.audioLanguages[m_i] = both.right(half);
        m_s.customNumber[m_i] = f.Text(1);
        m_s.awards[m_i] = f.Text(2);
        m_s.extraText[m_i] = f.Text(3);
        return;
    }
    m_s.audioFormats[m_i] = f.Text(0, Repeated());
    m_s.audioLanguages[m_i] = f.Text(1, Repeated());
    m_s.customNumber[m_i] = f.Text(2);
    m_s.awards[m_i] = f.Text(3, Repeated());
    m_s.extraText[m_i] = f.Text(4);
}

void RecordDecoder::Cast(QStringView value)
{
    // Without actors no cast number can be valid, so the names of the characters go as well.
    if (ActorCount() == 0) {
        m_s.cast[m_i].clear();
        m_s.characters[m_i].clear();
        return;
    }
    const qsizetype separator = value.indexOf(m_state.titleSeparator);
    const QString castText = WholeText(separator >= 0 ? value.left(separator) : value);
    const QString characterText = separator >= 0 ? WholeText(value.mid(separator + 1)) : QString();
    // padTo is the length of the cast text in characters, not the number of its entries: "3,12"
    // gives 4. Without a separator there are no character names and nothing is padded.
    const qsizetype padTo = separator >= 0 ? castText.size() : 0;

    // Older files part the character names with commas, the store with "|". With the cast "1,2"
    // (padTo 3), "Ann,Bob" becomes "Ann|Bob|".
    if (Version() < 36) {
        QStringList characters;
        if (!characterText.isEmpty())
            characters = characterText.split(u',');
        while (characters.size() < padTo)
            characters.append(QString());
        m_s.characters[m_i] = characters.join(u'|');
    } else {
        // Split at "|" and joined with "|" again: the text stays, padded
        // with empty entries up to padTo.
        QString characters = characterText;
        const qsizetype count = characters.isEmpty() ? 0 : characters.count(u'|') + 1;
        // An empty text and a single name need the same number of bars, hence the minimum of 1:
        // with padTo 4, "" becomes "|||" and "Ann" becomes "Ann|||", four entries each.
        if (count < padTo)
            characters.append(QString(padTo - qMax<qsizetype>(count, 1), u'|'));
        m_s.characters[m_i] = characters;
    }

    const quint32 offset = Version() < 50 ? kOldVoiceRoleOffset : kVoiceRoleOffset;
    QStringList kept;
    // In a merge the actor's index goes through actorMap and a voice role gets the current offset.
    // With the old offset, "100001" is voice role 2; if the map gives 40 for 2, the entry becomes
    // 40 + kVoiceRoleOffset. Entries outside the map are dropped.
    if (m_state.merge) {
        for (QStringView piece : QStringView(castText).split(u',', Qt::SkipEmptyParts)) {
            const qint64 n = ReadLeadingInt(piece, 10);
            const bool voice = n >= qint64(offset);
            const qint64 index = voice ? n - offset : n;
            if (index >= 0 && size_t(index) < m_state.actorMap.size())
                kept.append(QString::number(qint64(m_state.actorMap[size_t(index)]) + (voice ? kVoiceRoleOffset : 0)));
        }
    } else {
        // The entries between commas (empty ones too), valid ones kept.
        const qint64 actors = ActorCount();
        // The usual list needs no change and is stored without being rebuilt; the loop below runs
        // only when an entry has to be dropped or renumbered, or when the list is empty.
        if (CastKeptWhole(castText, offset, actors)) {
            m_s.cast[m_i] = castText;
            return;
        }
        QString out;
        out.reserve(castText.size());
        bool first = true;
        const QStringView all(castText);
        qsizetype start = 0;
        while (true) {
            const qsizetype comma = all.indexOf(u',', start);
            const QStringView entry = comma < 0 ? all.mid(start) : all.mid(start, comma - start);
            const qint64 n = ReadLeadingInt(entry, 10);
            const bool voice = n >= qint64(offset);
            const qint64 index = voice ? n - offset : n;
            if (index < 0 || index >= actors) {
                Modified();
            } else {
                // A kept entry may itself be empty, so a flag, not the length of out, tells
                // whether a comma is due.
                if (!first)
                    out += u',';
                first = false;
                if (voice && offset != kVoiceRoleOffset)
                    out += QString::number(index + kVoiceRoleOffset);
                else
                    out += entry;
            }
            if (comma < 0)
                break;
            start = comma + 1;
        }
        m_s.cast[m_i] = castText.isEmpty() ? QString() : out;
        return;
    }
    m_s.cast[m_i] = kept.join(u',');
}

void RecordDecoder::LineBreakText(QStringView value, TextColumn& column)
{
    if (!ValueMayHoldEscapes(value)) { // nor a "<br/>"
        column[m_i] = value.toString();
        return;
    }
    // The line breaks are put in between unescaping and decoding: a "<br/>" that appears only
    // through decoding stays as text.
    QString text = ValueUnescaped(value, Escaped());
    text.replace(QLatin1StringView("<br/>"), kCrLf);
    column[m_i] = ValueDecoded(text, Escaped());
}

void RecordDecoder::Loaned(QStringView value)
{
    QString loan = WholeText(value);
    // From version 20 on the text is already in the newer notation and is stored as it stands.
    if (Version() < 20 && !loan.isEmpty()) {
        loan = ConvertLoan(loan);
        Modified();
    }
    m_s.loan[m_i] = loan;
}

// Files before version 20 keep loans as "name - date" entries between
// vertical bars; they become "name/yyyymmdd".
QString RecordDecoder::ConvertLoan(const QString& value)
{
    // The added bar closes the last entry, so the loop finds every entry by the bar after it:
    // "Ann|Bob" becomes "Ann/00000000|Bob/00000000".
    QString text = value + u'|';
    // A leading bar is taken off and put back in front of the result; left in, it would produce an
    // empty entry "/00000000".
    const bool leadingBar = text.startsWith(u'|');
    if (leadingBar)
        text.remove(0, 1);
    QString result = leadingBar ? QStringLiteral("|") : QString();
    bool first = true;
    qsizetype start = 0;
    for (qsizetype bar = text.indexOf(u'|'); bar >= 0; bar = text.indexOf(u'|', start)) {
        QString entry = text.mid(start, bar - start);
        start = bar + 1;
        entry.remove(u'|');
        entry.replace(QLatin1StringView(" - "), QLatin1StringView("/"));
        QString name = entry;
        QString date = QStringLiteral("00000000");
        // Only the first slash divides name and date, whether it stood in the file or came from "
        // - ". An entry without one keeps the date of zeros.
        const qsizetype slash = entry.indexOf(u'/');
        if (slash >= 0) {
            name = entry.left(slash);
            date = entry.mid(slash + 1);
            ParseDateText(date);
        }
        if (!first)
            result += u'|';
        result += name + u'/' + date;
        first = false;
    }
    return result;
}

void RecordDecoder::Rating(QStringView value)
{
    // Declared outside the block because value becomes a view of it, and the sub-fields below go
    // on reading that view until the method ends.
    QString replaced;
    if (Version() < 52) {
        replaced = value.toString();
        replaced.replace(u'-', QChar(30));
        value = replaced;
    }
    const ValueFields f(value, QChar(30), Escaped());
    quint32 imdbRating = quint32(f.Hex(0));
    // 101 to 999 are cut to 100, while numbers from 1000 up stay as they are. The user rating
    // below is capped at 100 without such an exception.
    if (imdbRating >= 101 && imdbRating <= 999)
        imdbRating = 100;
    quint32 userRating = quint32(f.Hex(1));
    if (userRating > 100)
        userRating = 100;
    // Case type and medium share one hexadecimal number: "7D5" is 2005, so case type 2 and medium
    // 5. A medium of 32 or more becomes 0 and leaves the case type alone.
    const quint32 media = quint32(f.Hex(2));
    const quint32 source = quint32(f.Hex(3));
    // Three parts share one number, and each is checked on its own, so a bad one does not spoil
    // the others: 302420 splits into 3, 24 and 20, and as 20 is out of range, 302400 is stored.
    const quint32 cinema = source / 100000 < 23 ? source / 100000 : 0;
    const quint32 service = (source % 100000) / 100 < 32 ? (source % 100000) / 100 : 0;
    const quint32 sourceIndex = source % 100 < 17 ? source % 100 : 0;

    m_s.imdbRating[m_i] = imdbRating;
    m_s.userRating[m_i] = userRating;
    m_s.caseType[m_i] = media / 1000;
    m_s.medium[m_i] = media % 1000 < 32 ? media % 1000 : 0;
    m_s.source[m_i] = cinema * 100000 + service * 100 + sourceIndex;
    m_s.features[m_i] = quint32(f.Hex(4));
    m_s.spokenLanguages[m_i] = f.Text(5, Repeated());
    m_s.subtitleLanguages[m_i] = f.Text(6, Repeated());
    m_s.imdbVotes[m_i] = quint32(f.Number(7));
    m_s.fileSize[m_i] = quint32(f.Number(8));

    quint32 scores = 0;
    if (Version() >= 55) {
        scores = quint32(f.Number(9));
        // Must be tested before the addition below, after which the quotient is no longer 0. In a
        // version 55 file 85 becomes 999085 and then 999999085; in a version 60 file 72085 becomes
        // 999072085. Both fit into 32 bits.
        if (Version() <= 59 && scores / 1000 == 0) {
            scores = scores % 1000 + 999 * 1000;
            Modified();
        }
        if (Version() <= 72) {
            scores += 999000000;
            Modified();
        }
    }
    m_s.scores[m_i] = scores;
    if (Version() >= 61)
        m_s.eanUpc[m_i] = f.Text(10);
}

void RecordDecoder::Tagline(QStringView value)
{
    const ValueFields f(value, m_state.titleSeparator, Escaped());
    m_s.tagline[m_i] = f.Text(0);
    if (Version() >= 70) {
        const QString tags = f.Text(1, Repeated());
        // Only a merge needs the map of tag ids, which must be complete by then. Otherwise the
        // file's ids are stored as they are, so the tags themselves may be read later.
        m_s.tags[m_i] = m_state.merge ? RemapTagIds(tags, m_state.tagIdMap) : tags;
    }
    if (Version() >= 79)
        m_s.webLink[m_i] = f.Text(2);
}

void RecordDecoder::CustomFields(QStringView value)
{
    const ValueFields f(value, m_state.titleSeparator, Escaped());
    m_s.customField1[m_i] = f.Text(0);
    m_s.customField2[m_i] = f.Text(1);
}

// In merge mode: a movie whose IMDb id the store already holds is taken out
// again (unless duplicates are allowed); a kept one gets a new id and its
// files. True when the record stays.
void EndRecord(DatabaseLoadState& state, int slot, bool freeSlot)
{
    if (!state.merge)
        return;
    MovieStore& s = Store();
    const QString imdbId = s.imdbId[slot];
    // A movie without an IMDb id never counts as a duplicate.
    if (!state.allowDuplicates && !imdbId.isEmpty()) {
        if (state.imdbSlots.contains(imdbId)) {
            RemoveRecordColumns(slot);
            // Takes back what decoding this record had counted, so the next record gets the same
            // running number.
            --state.runningCounter;
            --state.counts.moviesAdded;
            ++state.counts.duplicatesSkipped;
            return;
        }
        // Entered at once, so a second movie with this id later in the same file is found too.
        state.imdbSlots.insert(imdbId, slot);
    }
    // Kept before it is overwritten: the files are copied from the old id to the new one. A free
    // slot also gets a new id and an entry in mergedOldIds, but has no files copied.
    const quint32 oldId = s.movieId[slot];
    const quint32 newId = quint32(++LastMovieId);
    s.movieId[slot] = newId;
    state.mergedOldIds.push_back(oldId);
    if (!freeSlot)
        CopyMergedMovieFiles(state, oldId, newId);
}
} // namespace

// Tells which keys are to be decoded for a version; the columns of a key left out are not filled
// from the file. For version 15 the audio and rating keys are out, while the comments are in.
MovieKeySet ObjectFormKeys(int version)
{
    MovieKeySet keys;
    keys.set();
    if (version < 21)
        keys.reset(KeyAudio);
    if (version < 13)
        keys.reset(KeyComments);
    if (version < 45)
        keys.reset(KeyRating);
    return keys;
}

// The whole path for a single record. DecodeMovieRecordAt alone neither finishes a merge nor
// publishes, so whoever calls it directly has to call PublishRecordFindings afterwards.
void DecodeMovieRecord(DatabaseLoadState& state, const MovieKeyValues& values, const MovieKeySet& keys)
{
    const int slot = AppendDefaultRecord();
    const bool freeSlot = !DecodeMovieRecordAt(state, slot, values, keys);
    EndRecord(state, slot, freeSlot);
    PublishRecordFindings(state);
}

void PublishRecordFindings(const DatabaseLoadState& state)
{
    // Both globals are only ever raised here, so calling this after every record or once after
    // many gives the same result.
    if (state.recordsRepaired)
        DatabaseModified = 1;
    if (state.highestMovieId > LastMovieId)
        LastMovieId = state.highestMovieId;
}

bool DecodeMovieRecordAt(DatabaseLoadState& state, int slot, const MovieKeyValues& values, const MovieKeySet& keys)
{
    // Free slots are counted too.
    ++state.counts.moviesAdded;
    RecordDecoder decoder(state, slot);
    MovieStore& s = Store();
    if (state.version < 21) {
        // Files before version 21 keep no audio streams that are read.
        s.audioFormats[slot].clear();
        s.audioLanguages[slot].clear();
    }
    bool freeSlot = false;
    // The order of the keys matters: the title has to come first, so that a free slot ends before
    // other columns are written, and the year before the genres, which store its flags.
    for (int key = 0; key < MovieKeyCount; ++key) {
        if (!keys.test(size_t(key)))
            continue;
        const QStringView value = values[size_t(key)];
        switch (key) {
        case KeyTitle:
            freeSlot = !decoder.Title(value);
            break;
        case KeyYear:
            decoder.Year(value);
            break;
        case KeyGenres:
            decoder.Genres(value);
            break;
        case KeyAudio:
            decoder.Audio(value);
            break;
        case KeyCast:
            decoder.Cast(value);
            break;
        case KeyPlot:
            decoder.LineBreakText(value, s.plot);
            break;
        case KeyComments:
            decoder.LineBreakText(value, s.comments);
            break;
        case KeyLoaned:
            decoder.Loaned(value);
            break;
        case KeyRating:
            decoder.Rating(value);
            break;
        case KeyTagline:
            decoder.Tagline(value);
            break;
        case KeyCustomFields:
            decoder.CustomFields(value);
            break;
        }
        // The break inside the switch leaves only the switch; this one ends the record.
        if (freeSlot)
            break;
    }
    return !freeSlot;
}
