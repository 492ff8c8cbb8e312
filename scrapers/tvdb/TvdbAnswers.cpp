/*
 * Turns the JSON text of the service's answers into plain values and maps between forms of
 * language codes. Each reader parses the text anew and treats broken JSON or missing fields as
 * empty, so a caller that must tell a failure from "nothing found" asks TvdbAnswerFailed or
 * TvdbSearchAnswerReadable about the same text. Small helpers bring loosely typed fields into one
 * form (texts, whole numbers, ids, picture paths), and the readers build their results from these.
 * ApplyTvdbEpisodesPage is the one that writes into a series, page after page, with the year span
 * carried along by the caller. Where an answer holds several languages, the asked one comes first
 * and English is the usual next choice.
 */
#include "scrapers/tvdb/TvdbAnswers.h"

#include "collection/tvseries/TVSeries.h"
#include "vocabulary/MediaTables.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const QString kEnglish = QStringLiteral("eng");

// The languages of the service's former list: its number, its two-letter
// code and the service's code now.
struct FormerLanguage
{
    qint32 number;
    const char* twoLetters;
    const char* code;
};
// The numbers here stay below 1000, the base TvdbLanguageNumber adds to the ones it computes, so
// the two ranges cannot meet. TvdbLanguageNumber searches the table by the last column and
// TvdbLanguageCode by the middle one.
constexpr FormerLanguage kFormerLanguages[] = {
    {7, "en", "eng"},  {8, "sv", "swe"},  {9, "no", "nor"},  {10, "da", "dan"}, {11, "fi", "fin"},
    {13, "nl", "nld"}, {14, "de", "deu"}, {15, "it", "ita"}, {16, "es", "spa"}, {17, "fr", "fra"},
    {18, "pl", "pol"}, {19, "hu", "hun"}, {20, "el", "ell"}, {21, "tr", "tur"}, {22, "ru", "rus"},
    {24, "he", "heb"}, {25, "ja", "jpn"}, {26, "pt", "por"}, {27, "zh", "zho"}, {28, "cs", "ces"},
    {30, "sl", "slv"}, {31, "hr", "hrv"}, {32, "ko", "kor"},
};

QJsonObject ParsedObject(const QString& answer)
{
    // Text that is no JSON object gives an empty object; every lookup in it then yields an
    // undefined value, which the readers turn into empty texts, lists or no number.
    return QJsonDocument::fromJson(answer.toUtf8()).object();
}

QJsonObject DataObject(const QString& answer)
{
    return ParsedObject(answer).value(QLatin1String("data")).toObject();
}

QJsonArray DataArray(const QString& answer)
{
    // An object under "data" gives an empty array here, just as an array gives an empty object in
    // DataObject, so each reader has to use the one that suits its request.
    return ParsedObject(answer).value(QLatin1String("data")).toArray();
}

// A text value with its line breaks as "|"; empty for anything but a text.
QString Text(const QJsonValue& value)
{
    QString text = value.toString();
    // The pair goes first; otherwise "\r\n" would become two bars instead of one.
    text.replace(QLatin1String("\r\n"), QLatin1String("|"));
    text.replace(QLatin1Char('\r'), QLatin1Char('|'));
    text.replace(QLatin1Char('\n'), QLatin1Char('|'));
    return text;
}

// A whole number given as a JSON number or a text of digits; none for
// anything else (null, fractions, numbers beyond 32 bits).
std::optional<qint64> Number(const QJsonValue& value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        // Testing for a finite whole value within range before the cast keeps the conversion
        // defined: 42.0 gives 42, while 42.5 and 3000000000 give none.
        if (std::isfinite(number) && std::floor(number) == number && std::fabs(number) < 2147483648.0)
            return static_cast<qint64>(number);
        return std::nullopt;
    }
    if (value.isString()) {
        bool ok = false;
        const int number = value.toString().trimmed().toInt(&ok);
        if (ok)
            return number;
    }
    return std::nullopt;
}

// An id given as a number or a text, as text.
QString IdText(const QJsonValue& value)
{
    // Going through Number gives 81189 and "81189" the same text, so ids can be compared as
    // strings. A text that is no 32-bit number, such as "series-81189", comes back trimmed but
    // otherwise unchanged, and null comes back empty.
    if (const std::optional<qint64> number = Number(value))
        return QString::number(*number);
    return value.toString().trimmed();
}

bool ListsLanguage(const QJsonValue& list, const QString& language)
{
    // A value that is no array becomes an empty list, so a missing list counts as not naming the
    // language.
    const QJsonArray languages = list.toArray();
    return std::any_of(languages.begin(), languages.end(),
                       [&](const QJsonValue& entry) { return entry.toString() == language; });
}

// The first element of items that fits: in the language, else in English,
// else with any (or no) language; null when none fits at all.
template <typename Fits>
QJsonObject InLanguage(const QJsonArray& items, const QString& language, Fits fits)
{
    // An empty object stands for "not found yet" in both fallbacks. That works because the fits
    // tests used here need a filled field, so an accepted item is never empty.
    QJsonObject english;
    QJsonObject any;
    for (const QJsonValue& value : items) {
        const QJsonObject item = value.toObject();
        if (!fits(item))
            continue;
        const QString itemLanguage = item.value(QLatin1String("language")).toString();
        // Only an exact match may end the loop early, since a fallback can be followed by a better
        // item: for "deu", the list fra, eng, deu gives the third item, and for "spa" it gives the
        // second.
        if (itemLanguage == language)
            return item;
        if (english.isEmpty() && itemLanguage == kEnglish)
            english = item;
        if (any.isEmpty())
            any = item;
    }
    return english.isEmpty() ? any : english;
}

QString ArtworkOfType(const QJsonObject& series, int type, const QString& language)
{
    const QJsonObject artwork =
        InLanguage(series.value(QLatin1String("artworks")).toArray(), language, [type](const QJsonObject& item) {
            // An artwork whose type is missing or unreadable yields no number, and an empty
            // optional never equals the type asked for.
            return Number(item.value(QLatin1String("type"))) == type;
        });
    return TvdbArtworkPath(artwork.value(QLatin1String("image")).toString());
}

// The series id of a search result: its "tvdb_id", else the digits of its
// "id" or "objectID" ("series-81189"); empty unless it is all digits.
QString SearchResultId(const QJsonObject& result)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,10}$"));
    QString id = IdText(result.value(QLatin1String("tvdb_id")));
    // The other keys are tried only when "tvdb_id" is empty; one that is filled but not all digits
    // is not replaced and ends in an empty result.
    if (id.isEmpty()) {
        for (const char* key : {"id", "objectID"}) {
            id = result.value(QLatin1String(key)).toString().trimmed();
            // "series-" is seven characters long, so "series-81189" leaves "81189".
            if (id.startsWith(QLatin1String("series-")))
                id = id.mid(7);
            if (digits.match(id).hasMatch())
                break;
        }
    }
    // The check is repeated because the loop can end without a fit, with the last text tried still
    // in id.
    return digits.match(id).hasMatch() ? id : QString();
}

// The text of a language-keyed object ({"eng": "...", "deu": "..."}) in the
// language; empty when it has none.
QString Translated(const QJsonValue& translations, const QString& language)
{
    return Text(translations.toObject().value(language)).trimmed();
}

int YearOf(const QString& date)
{
    // "2008-01-20" gives 2008; an empty or unreadable date gives 0, which callers must take as no
    // year.
    bool ok = false;
    const int year = date.left(4).toInt(&ok);
    return ok ? year : 0;
}

} // namespace

// Stricter than the readers: broken JSON, a reported failure and an answer whose "data" is missing
// or null all count as failed. An empty list or object under "data" still counts as an answer.
bool TvdbAnswerFailed(const QString& answer)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(answer.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return true;
    const QJsonObject object = document.object();
    if (object.value(QLatin1String("status")).toString() == QLatin1String("failure"))
        return true;
    const QJsonValue data = object.value(QLatin1String("data"));
    return !data.isObject() && !data.isArray();
}

QString TvdbRemoteSearchSeriesId(const QString& answer)
{
    QString id;
    for (const QJsonValue& value : DataArray(answer)) {
        const QJsonObject series = value.toObject().value(QLatin1String("series")).toObject();
        const QString seriesId = IdText(series.value(QLatin1String("id")));
        if (seriesId.isEmpty())
            continue;
        // The id is kept before the name is looked at, so a list holding nothing but marked
        // duplicates still gives an id, that of the last one. Otherwise the first unmarked series
        // ends the loop and wins.
        id = seriesId;
        if (!series.value(QLatin1String("name")).toString().contains(QLatin1String("***Duplicate")))
            break;
    }
    return id;
}

// Asks for an array under "data", where TvdbAnswerFailed also accepts an object. An empty array is
// readable, which separates a search without matches from an answer that makes no sense.
bool TvdbSearchAnswerReadable(const QString& answer)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(answer.toUtf8(), &error);
    return error.error == QJsonParseError::NoError && document.isObject()
           && document.object().value(QLatin1String("data")).isArray();
}

std::vector<TvdbSeriesMatch> ParseTvdbSeriesSearch(const QString& answer, const QString& language)
{
    std::vector<TvdbSeriesMatch> series;
    std::vector<TvdbSeriesMatch> duplicates;
    QSet<QString> ids;
    for (const QJsonValue& value : DataArray(answer)) {
        // Marked duplicates count towards the limit as well, while results skipped below do not.
        if (static_cast<int>(series.size() + duplicates.size()) >= kTvdbMaxSearchMatches)
            break;
        const QJsonObject result = value.toObject();
        const QJsonValue type = result.value(QLatin1String("type"));
        // A result without a type is accepted; only one that names another type is left out.
        if (!type.isUndefined() && !type.isNull() && type.toString() != QLatin1String("series"))
            continue;
        TvdbSeriesMatch match;
        match.id = SearchResultId(result);
        // The first result with an id wins and later ones with the same id are dropped, so the
        // list offers no series twice. Without an id a match could not be used to request the
        // series.
        if (match.id.isEmpty() || ids.contains(match.id))
            continue;
        ids.insert(match.id);
        const QString ownName = Text(result.value(QLatin1String("name"))).trimmed();
        match.name = Translated(result.value(QLatin1String("translations")), language);
        if (match.name.isEmpty())
            match.name = ownName;
        match.year = Text(result.value(QLatin1String("year"))).trimmed();
        const QJsonValue overviews = result.value(QLatin1String("overviews"));
        // The overview is sought in the asked language, then in English, then in the result's own
        // "overview" field; each step runs only while the text is still empty.
        match.overview = Translated(overviews, language);
        if (match.overview.isEmpty())
            match.overview = Translated(overviews, kEnglish);
        if (match.overview.isEmpty())
            match.overview = Text(result.value(QLatin1String("overview"))).trimmed();
        match.network = Text(result.value(QLatin1String("network"))).trimmed();
        match.imagePath = TvdbArtworkPath(result.value(QLatin1String("thumbnail")).toString());
        if (match.imagePath.isEmpty())
            match.imagePath = TvdbArtworkPath(result.value(QLatin1String("image_url")).toString());
        // The mark is looked for in the service's own name, because match.name may be a
        // translation that does not carry it.
        if (ownName.contains(QLatin1String("***Duplicate")))
            duplicates.push_back(std::move(match));
        else
            series.push_back(std::move(match));
    }
    // Marked duplicates are offered only when nothing else was found, so they never stand beside
    // unmarked series.
    return series.empty() ? duplicates : series;
}

// Empty both when the answer reports no failure and when it reports one without a message, so an
// empty result does not prove success.
QString TvdbFailureMessage(const QString& answer)
{
    const QJsonObject object = ParsedObject(answer);
    if (object.value(QLatin1String("status")).toString() != QLatin1String("failure"))
        return QString();
    return Text(object.value(QLatin1String("message"))).trimmed();
}

TvdbSeriesDetails ParseTvdbSeries(const QString& answer, const QString& language)
{
    const QJsonObject series = DataObject(answer);
    TvdbSeriesDetails details;
    details.statusIndex =
        FindSeriesStatus(series.value(QLatin1String("status")).toObject().value(QLatin1String("name")).toString());
    // Clamping happens in 64 bits before the narrowing cast: a missing or fractional running time
    // gives 0, -5 gives 0, and anything above 99999 gives 99999.
    details.runtime = static_cast<int>(std::clamp<qint64>(
        Number(series.value(QLatin1String("averageRuntime"))).value_or(0), 0, 99999));

    const QJsonArray overviews = series.value(QLatin1String("translations"))
                                     .toObject()
                                     .value(QLatin1String("overviewTranslations"))
                                     .toArray();
    // Translations with an empty overview do not fit, so an entry that exists in the asked
    // language but holds no text does not block the fallback to English or another language.
    const QJsonObject translation = InLanguage(overviews, language, [](const QJsonObject& item) {
        return !item.value(QLatin1String("overview")).toString().isEmpty();
    });
    if (!translation.isEmpty()) {
        details.overview = Text(translation.value(QLatin1String("overview")));
        // Records the language really taken, which can differ from the one asked for after a
        // fallback.
        details.overviewLanguage = translation.value(QLatin1String("language")).toString();
    } else {
        details.overview = Text(series.value(QLatin1String("overview")));
        if (!details.overview.isEmpty())
            details.overviewLanguage = series.value(QLatin1String("originalLanguage")).toString();
    }

    // The series' own picture goes before the artworks for the poster, whatever its language; the
    // language matters only when that picture is missing. The banner comes from the artworks
    // alone.
    details.posterPath = TvdbArtworkPath(series.value(QLatin1String("image")).toString());
    if (details.posterPath.isEmpty())
        details.posterPath = ArtworkOfType(series, kTvdbSeriesPosterType, language);
    details.bannerPath = ArtworkOfType(series, kTvdbSeriesBannerType, language);
    return details;
}

// Reduces the three forms a picture address takes to a path that starts with a slash. A full
// address loses its host and query, a path stays as it is, and a bare name is put below
// "/banners/": "posters/1.jpg" becomes "/banners/posters/1.jpg". An empty result means no usable
// picture, and callers test for that.
QString TvdbArtworkPath(const QString& image)
{
    const QString trimmed = image.trimmed();
    if (trimmed.isEmpty())
        return QString();
    QString path;
    if (trimmed.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)
        || trimmed.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        path = QUrl(trimmed).path(QUrl::FullyEncoded);
    else if (trimmed.startsWith(QLatin1Char('/')))
        path = trimmed;
    else
        path = QStringLiteral("/banners/") + trimmed;
    // Runs after the three forms are joined, so it holds for each of them. Any ".." in the text is
    // refused, even inside a file name, and so is a path that is no more than "/".
    if (path.contains(QLatin1String("..")) || path.contains(QLatin1Char('\\')) || path.size() <= 1)
        return QString();
    return path;
}

QString TvdbYearSpan::Text() const
{
    // A span from 2008 to 2013 reads "2008-2013", and one within 2008 reads "2008".
    return lowest == highest ? QString::number(lowest) : QStringLiteral("%1-%2").arg(lowest).arg(highest);
}

// Merges one page into target and tells whether another page follows. The span only widens, so
// passing the same one for every page gives the range over the whole import; it keeps its starting
// values when no date is taken.
bool ApplyTvdbEpisodesPage(const QString& page, TVSeries& target, const TvdbEpisodeRules& rules,
                           TvdbYearSpan& years)
{
    const QJsonObject answer = ParsedObject(page);
    const QJsonArray episodes =
        answer.value(QLatin1String("data")).toObject().value(QLatin1String("episodes")).toArray();
    // An empty page language never counts as the preferred one, so such a page can only fill gaps.
    const bool inPreferred = !rules.pageLanguage.isEmpty() && rules.pageLanguage == rules.preferredLanguage;
    for (const QJsonValue& value : episodes) {
        const QJsonObject episode = value.toObject();
        const std::optional<qint64> number = Number(episode.value(QLatin1String("seasonNumber")));
        const std::optional<qint64> episodeNumber = Number(episode.value(QLatin1String("number")));
        // Entries without readable numbers and those numbered 0 are passed over silently; other
        // numbers out of range are logged below.
        if (!number || !episodeNumber || *episodeNumber == 0)
            continue;
        if (*number < 0 || *number > kTvdbMaxSeasonNumber || *episodeNumber < 1
            || *episodeNumber > kTvdbMaxEpisodeNumber) {
            qWarning("TheTVDB: skipped an episode numbered season %lld, episode %lld", static_cast<long long>(*number),
                     static_cast<long long>(*episodeNumber));
            continue;
        }
        const int seasonNumber = static_cast<int>(*number);
        // Episodes count from 1 in the answer and from 0 in the series, so episode 1 has index 0.
        // The range check above keeps both casts lossless and the index from going negative.
        const int index = static_cast<int>(*episodeNumber) - 1;
        // The second argument is the reverse of createSeasons: with creation off, a season the
        // series lacks gives null and its episodes are skipped.
        TVSeason* season = target.FindOrAddSeason(seasonNumber, !rules.createSeasons);
        if (!season || season->locked)
            continue;
        TVEpisode* entry = season->GetEpisode(index);
        // GetOrCreateEpisode is given the season number less one, unlike FindOrAddSeason, which is
        // given the number itself. Passing seasonNumber here would address the next season.
        if (!entry)
            entry = target.GetOrCreateEpisode(seasonNumber - 1, index);
        if (!entry)
            continue;
        // Existing values are overwritten only by a page in the preferred language, and only for
        // an episode that lists an overview in it. Any other page fills empty fields, so a later
        // English page cannot displace preferred texts. The one decision covers title, overview
        // and date alike.
        const bool replace =
            inPreferred && ListsLanguage(episode.value(QLatin1String("overviewTranslations")), rules.preferredLanguage);
        if (replace || entry->title.isEmpty())
            entry->title = Text(episode.value(QLatin1String("name")));
        if (replace || entry->overview.isEmpty())
            entry->overview = Text(episode.value(QLatin1String("overview")));
        if (replace || entry->firstAired.isEmpty()) {
            entry->firstAired = Text(episode.value(QLatin1String("aired")));
            // Only a date stored just now widens the span; a date the episode already had and
            // keeps is not counted.
            const int year = YearOf(entry->firstAired);
            if (year > 0) {
                years.lowest = std::min(years.lowest, year);
                years.highest = std::max(years.highest, year);
            }
        }
    }
    // The next page may be given as a text or as a number. Null, a missing field or an empty text
    // ends the paging.
    const QJsonValue next = answer.value(QLatin1String("links")).toObject().value(QLatin1String("next"));
    return next.isString() ? !next.toString().isEmpty() : next.isDouble();
}

std::vector<TvdbSeasonPoster> ParseTvdbSeasonPosters(const QString& answer, const QString& language)
{
    const QJsonObject series = DataObject(answer);
    QHash<qint64, int> seasonNumbers; // season id -> number, aired order only
    std::vector<TvdbSeasonPoster> seasonImages; // each season's own picture
    for (const QJsonValue& value : series.value(QLatin1String("seasons")).toArray()) {
        const QJsonObject season = value.toObject();
        const QString type =
            season.value(QLatin1String("type")).toObject().value(QLatin1String("type")).toString();
        const std::optional<qint64> id = Number(season.value(QLatin1String("id")));
        const std::optional<qint64> number = Number(season.value(QLatin1String("number")));
        // The same season number can occur in several orderings, so only "official" seasons enter
        // the map; this is what limits the artworks below to the aired order.
        if (type != QLatin1String("official") || !id || !number || *number < 0 || *number > kTvdbMaxSeasonNumber)
            continue;
        seasonNumbers.insert(*id, static_cast<int>(*number));
        const QString image = TvdbArtworkPath(season.value(QLatin1String("image")).toString());
        if (!image.isEmpty())
            seasonImages.push_back({static_cast<int>(*number), image});
    }
    std::vector<TvdbSeasonPoster> inLanguage;
    std::vector<TvdbSeasonPoster> inEnglish;
    std::vector<TvdbSeasonPoster> withoutLanguage;
    for (const QJsonValue& value : series.value(QLatin1String("artworks")).toArray()) {
        const QJsonObject artwork = value.toObject();
        if (Number(artwork.value(QLatin1String("type"))) != kTvdbSeasonPosterType)
            continue;
        const std::optional<qint64> seasonId = Number(artwork.value(QLatin1String("seasonId")));
        // Artworks name their season by id, not by number, so the map must be complete before this
        // loop. An id it does not hold belongs to a season left out above.
        if (!seasonId || !seasonNumbers.contains(*seasonId))
            continue;
        TvdbSeasonPoster poster{seasonNumbers.value(*seasonId),
                                TvdbArtworkPath(artwork.value(QLatin1String("image")).toString())};
        if (poster.path.isEmpty())
            continue;
        // Artworks in a language other than the asked one and English are dropped, while those
        // without a language are kept as the last choice.
        const QString artworkLanguage = artwork.value(QLatin1String("language")).toString();
        if (artworkLanguage == language)
            inLanguage.push_back(std::move(poster));
        else if (artworkLanguage == kEnglish)
            inEnglish.push_back(std::move(poster));
        else if (artworkLanguage.isEmpty())
            withoutLanguage.push_back(std::move(poster));
    }
    // One list is chosen for the whole series, not season by season. If the asked language has a
    // poster for season 1 only, an English poster for season 2 is not used, and season 2 can get
    // only its own picture.
    std::vector<TvdbSeasonPoster> posters =
        !inLanguage.empty() ? inLanguage : (inEnglish.empty() ? withoutLanguage : inEnglish);
    // A season none of the chosen artworks is for gets its own picture.
    for (TvdbSeasonPoster& image : seasonImages) {
        // The test sees the pictures added by earlier rounds too, so two entries with the same
        // season number add at most one picture.
        const bool listed = std::any_of(posters.begin(), posters.end(),
                                        [&](const TvdbSeasonPoster& poster) { return poster.season == image.season; });
        if (!listed)
            posters.push_back(std::move(image));
    }
    return posters;
}

std::vector<TvdbLanguage> ParseTvdbLanguages(const QString& answer)
{
    std::vector<TvdbLanguage> languages;
    for (const QJsonValue& value : DataArray(answer)) {
        const QJsonObject entry = value.toObject();
        const QString code = entry.value(QLatin1String("id")).toString();
        const qint32 number = TvdbLanguageNumber(code);
        // Number 0 marks a code that is not two to four lower-case letters; such an entry cannot
        // be identified and is left out.
        if (number == 0)
            continue;
        QString name = Text(entry.value(QLatin1String("nativeName"))).trimmed();
        if (name.isEmpty())
            name = Text(entry.value(QLatin1String("name"))).trimmed();
        languages.push_back({name.isEmpty() ? code : name, code, number});
    }
    // The stable sort keeps the service's order among entries whose ids compare equal.
    std::stable_sort(languages.begin(), languages.end(),
                     [](const TvdbLanguage& a, const TvdbLanguage& b) { return a.id < b.id; });
    return languages;
}

// Gives a language the same number on every run: the former one where the table has the code, else
// one computed from the letters. Upper case is not accepted here, so "ENG" gives 0;
// TvdbLanguageCode is what lowers the case.
qint32 TvdbLanguageNumber(const QString& code)
{
    static const QRegularExpression letters(QStringLiteral("^[a-z]{2,4}$"));
    if (!letters.match(code).hasMatch())
        return 0;
    for (const FormerLanguage& former : kFormerLanguages)
        if (code == QLatin1String(former.code))
            return former.number;
    qint32 number = 0;
    // Reads the letters as digits 1 to 26 in base 27. Without a digit 0, codes of different length
    // cannot collide: "bul" gives (2 * 27 + 21) * 27 + 12 = 2037, so 3037 in the end. The largest,
    // "zzzz", gives 532440, well within 32 bits.
    for (const QChar letter : code)
        number = number * 27 + (letter.unicode() - u'a' + 1);
    return 1000 + number;
}

// Accepts either form of a code in any case: " DE " gives "deu" and "deu" stays. A text of the
// wrong shape, such as an empty one or "english", gives English, but a well-formed unknown code
// passes through unchecked.
QString TvdbLanguageCode(const QString& abbreviation)
{
    static const QRegularExpression letters(QStringLiteral("^[a-z]{2,4}$"));
    const QString code = abbreviation.trimmed().toLower();
    if (!letters.match(code).hasMatch())
        return kEnglish;
    // "pt" is a code of the service itself (Portuguese of Portugal).
    if (code.size() == 2 && code != QLatin1String("pt")) {
        // "pt" must not get here, as the table would turn it into "por" and the two could no
        // longer be told apart. Left alone it also keeps its own number, 1000 + 16 * 27 + 20 =
        // 1452, beside 26 for "por".
        for (const FormerLanguage& former : kFormerLanguages)
            if (code == QLatin1String(former.twoLetters))
                return QLatin1String(former.code);
    }
    return code;
}
