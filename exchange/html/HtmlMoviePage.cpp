// The movie pages of a web-site run: the template prepared once (texts,
// sections, star and tag templates), then one page per movie with its values.
#include "exchange/html/HtmlSiteContext.h"

#include "app/AppSettings.h"
#include "app/AppSettingsWebSources.h"
#include "collection/CastTexts.h"
#include "collection/ColumnTexts.h"
#include "collection/FieldTexts.h"
#include "collection/MovieStore.h"
#include "collection/NameLookups.h"
#include "collection/RecordOperations.h"
#include "collection/TitleTexts.h"
#include "vocabulary/MediaTables.h"
#include "vocabulary/OtherTables.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

using namespace HtmlTemplate;

namespace {

// What PrepareTemplate hands to each MoviePage call: the page with all values common to the site
// filled in, and the small pieces repeated within it. It is passed as const and copied per movie,
// so one movie's values cannot reach the next.
struct MovieTemplates
{
    QString page;
    // The three star texts are complete, but the tag text still holds #TAG_NAME#, which is filled
    // for each tag.
    QString goldStar, orangeStar, grayStar, tag;
};

// The column's display text, escaped for direct use as a marker value.
QString Text(int column, int movie)
{
    return Escape(GetColumnText(column, movie));
}

// Stored multi-line text: escaped, line breaks as "<br/>".
QString MultiLine(const QString& text)
{
    // Escaping comes first, as it would otherwise turn the inserted breaks into visible text. A
    // carriage return without a line feed is dropped: "a\r\nb\nc\rd" becomes "a<br/>b<br/>cd".
    QString escaped = Escape(text);
    escaped.replace(QLatin1String("\r\n"), QLatin1String("<br/>"));
    escaped.replace(u'\n', QLatin1String("<br/>"));
    escaped.remove(u'\r');
    return escaped;
}

// Reduces a stored id to its bare number, or to an empty string if it is anything else. With the
// prefix "tt", "TT0012345" gives "0012345", leading zeros kept, and "tt12a" gives nothing. Callers
// take empty as "no link".
QString Digits(QString id, const QString& prefix)
{
    if (id.startsWith(prefix, Qt::CaseInsensitive))
        id = id.mid(prefix.size());
    // isDigit also accepts the digits of other scripts, so the range check is needed to let only 0
    // to 9 into an address.
    for (const QChar c : id)
        if (!c.isDigit() || c.unicode() > 127)
            return QString();
    return id.size() <= 12 ? id : QString();
}

// Gives ten stars in all, full ones first. The rating is in tenths and rounds half up: 74 gives 7
// full stars, 75 gives 8. The clamp keeps both repeat counts from 0 to 10 whatever is stored.
QString Stars(int tenths, const QString& full, const QString& gray)
{
    const int n = std::clamp((tenths + 5) / 10, 0, 10);
    return full.repeated(n) + gray.repeated(10 - n);
}

// Turns an actor key into the address of the person's page. One leading 'c' is ignored; "tmdb-123"
// leads to the TMDb site, while a number with or without "nm" leads to IMDb. A key of another form
// gives an empty string, and FillCast then shows the name without a link.
QString ActorLink(const HtmlSiteOptions& o, QString key)
{
    if (key.startsWith(u'c'))
        key = key.mid(1);
    if (key.startsWith(QLatin1String("tmdb-"))) {
        const QString id = Digits(key.mid(5), QString());
        return id.isEmpty() ? QString() : SafeWebLink(JoinWebAddress(o.tmdbSite, QStringLiteral("/person/") + id));
    }
    const QString id = Digits(key, QStringLiteral("nm"));
    return id.isEmpty() ? QString() : SafeWebLink(JoinWebAddress(o.imdbSite, QStringLiteral("/name/nm") + id));
}

// Does once what is the same for every movie page. It works on its own copy of the text, fills the
// captions, settles the sections that depend on options, and finally takes out the repeated
// pieces.
MovieTemplates PrepareTemplate(const HtmlSiteContext& c, QString page)
{
    const HtmlSiteOptions& o = c.options;
    struct Translation { const char16_t* marker; int number; const char16_t* english; bool strip; };
    static const Translation translations[] = {
        {u"#AKA_TRANSLATION#", 1034, u"Also known as", true},
        {u"#COUNTRY_TRANSLATION#", 1023, u"Country:", false},
        {u"#SPOKEN_LANGUAGES_TRANSLATION#", 1020, u"Spoken languages:", false},
        {u"#GENRES_TRANSLATION#", 1013, u"Genres:", false},
        {u"#DIRECTOR_TRANSLATION#", 1014, u"Director(s):", false},
        {u"#WRITER_TRANSLATION#", 3216, u"Writer(s):", false},
        {u"#TAGS_TRANSLATION#", 3272, u"Tags:", false},
        {u"#CAST_TRANSLATION#", 1015, u"Cast:", false},
        {u"#MEDIUM_TRANSLATION#", 1016, u"Medium:", false},
        {u"#SUBTITLES_TRANSLATION#", 2502, u"Subtitles", true},
        {u"#PLOT_OUTLINE_TRANSLATION#", 1031, u"Storyline:", false},
        {u"#TAGLINE_TRANSLATION#", 3250, u"Tagline:", false},
        {u"#COMMENTS_TRANSLATION#", 1043, u"Comments:", false},
        {u"#LOCATION_TRANSLATION#", 1032, u"Location:", false},
        {u"#LOANED_TRANSLATION#", 1022, u"Loaned:", false},
        {u"#OWN_TRANSLATION#", 1126, u"Own", false},
        {u"#RESOLUTION_TRANSLATION#", 1114, u"Resolution:", false},
        {u"#CERTIFICATION_TRANSLATION#", 1038, u"Certification:", false},
        {u"#NUMBER_TRANSLATION#", 1077, u"Number:", false},
        {u"#MOVIES_ALL#", 3103, u"All Movies", false},
        {u"#SOURCE_TRANSLATION#", 1017, u"Source", true},
        {u"#AUDIO_STREAMS_TRANSLATION#", 1018, u"Audio streams", true},
        {u"#DURATION_TRANSLATION#", 1024, u"Runtime", true},
        {u"#FILE_SIZE_TRANSLATION#", 1099, u"File size", true},
        {u"#STUDIO_TRANSLATION#", 1081, u"Studio", true},
        {u"#CUSTOM_NUMBER_TRANSLATION#", 1142, u"Custom Number", true},
        {u"#TOMATOMETER_TRANSLATION#", 3238, u"Tomatometer Score:", false},
        {u"#NEXT_MOVIE_TRANSLATION#", 1057, u"Next", false},
        {u"#PREVIOUS_MOVIE_TRANSLATION#", 1056, u"Previous", false},
        {u"#CODEC_TRANSLATION#", 1113, u"Video Codec:", false},
        {u"#ASPECT_TRANSLATION#", 1112, u"Aspect ratio:", false},
        {u"#GROUPS_TRANSLATION#", 3263, u"Collection:", false},
        {u"#3D_TRANSLATION#", 2503, u"3D", false},
        {u"#HDR_TRANSLATION#", 1166, u"HDR:", false},
        {u"#USER_RATING_TRANSLATION#", 1075, u"User Rating:", false},
    };
    for (const Translation& t : translations) {
        QString text = SiteText(t.number, t.english, t.strip);
        // Some captions are stored with punctuation that does not suit their place in the page.
        // All trailing colons and full stops go, so "Runtime:" becomes "Runtime".
        if (t.strip) {
            while (text.endsWith(u':') || text.endsWith(u'.'))
                text.chop(1);
        }
        ReplaceMarker(page, QString::fromUtf16(t.marker), Escape(text));
    }
    ReplaceMarker(page, QStringLiteral("#ROOT_TRANSLATION#"), Escape(c.shortName));
    ReplaceMarker(page, QStringLiteral("#COPYRIGHT_TRANSLATION#"), c.creditLine);
    ReplaceMarker(page, QStringLiteral("#KIVO_VERSION#"), c.versionText);
    // A custom field the user never named has no row of its own.
    const auto customField = [&page](int column, const char* start, const char* end, const char* marker) {
        // The colon is ignored when deciding whether a name exists, but is kept in the shown
        // caption. "Shelf:" keeps its row and colon, while a caption of just ":" or blanks loses
        // the row.
        const QString caption = GetColumnCaption(column, false, true);
        QString name = caption;
        name.remove(u':');
        KeepOrRemoveSection(page, QString::fromLatin1(start), QString::fromLatin1(end), !name.trimmed().isEmpty());
        ReplaceMarker(page, QString::fromLatin1(marker), Escape(caption));
    };
    customField(ColumnId::CustomField1, "#CUSTOM_FIELD1_BEGIN#", "#CUSTOM_FIELD1_END#", "#CUSTOM_FIELD1_TRANSLATION#");
    customField(ColumnId::CustomField2, "#CUSTOM_FIELD2_BEGIN#", "#CUSTOM_FIELD2_END#", "#CUSTOM_FIELD2_TRANSLATION#");
    KeepOrRemoveSection(page, QStringLiteral("#TOMATOMETER_BEGIN#"), QStringLiteral("#TOMATOMETER_END#"), o.includeTomatometer);
    KeepOrRemoveSection(page, QStringLiteral("#ALL_MOVIES_LINK_START#"), QStringLiteral("#ALL_MOVIES_LINK_END#"), o.includeAllMovies);

    MovieTemplates t;
    // Takes a piece out of the page, or uses the given default if the template has no such section
    // or an empty one. Captions were filled in earlier, so a piece that is cut out already has
    // them.
    const auto cut = [&page](const char* name, const QString& fallback) {
        const QString begin = QStringLiteral("#%1_TEMPLATE_BEGIN#").arg(QLatin1String(name));
        const QString end = QStringLiteral("#%1_TEMPLATE_END#").arg(QLatin1String(name));
        const QString cutText = CutSection(page, begin, end, true);
        return cutText.isEmpty() ? fallback : cutText;
    };
    // Movie pages lie in a folder one level below the site root, hence the step up.
    const QString pictures = QStringLiteral("../") + c.pictureFolder + u'/';
    t.goldStar = cut("GOLD_STAR", QStringLiteral("<img class=\"star\" src=\"%1goldstar.gif\" alt=\"star\" />").arg(pictures));
    t.orangeStar = cut("ORANGE_STAR", QStringLiteral("<img class=\"star\" src=\"%1orangestar.gif\" alt=\"star\" />").arg(pictures));
    t.grayStar = cut("GRAY_STAR", QStringLiteral("<img class=\"star\" src=\"%1graystar.gif\" alt=\"star\" />").arg(pictures));
    t.tag = cut("TAG", QStringLiteral("<span class=\"tag\">#TAG_NAME#</span>"));
    // Must follow the cuts, because they remove their sections from page; copied earlier, the
    // templates would show up in every movie page.
    t.page = page;
    return t;
}

// The caption for a code made by LetterOf: '0' stands for all digits and '@' for the "Other"
// group.
QString LetterText(QChar letter)
{
    if (letter == u'0')
        return QStringLiteral("0..9");
    if (letter == u'@')
        return Escape(SiteText(3104, u"Other"));
    return QString(letter);
}

// The ending of the index page's fragment for a letter code: 'E' gives "e", '0' stays "0" and '@'
// gives "other", so E leads to "#movies-e".
QString LetterAnchor(QChar letter)
{
    if (letter == u'@')
        return QStringLiteral("other");
    return QString(letter.toLower());
}

// Gives the edition with a leading " - ", ready to follow the title, or nothing at all if it has
// no name. Numbers 0 to 16 are built-in texts and 17 to 26 are the user's own, so 19 reads
// customVersions[2]. Higher numbers have no text.
QString EditionText(int movie)
{
    const MovieStore& s = Store();
    const quint32 v = s.version[movie];
    QString name;
    if (v < 17)
        name = SiteText(EditionTexts.textBase + int(v), u"");
    else if (v < 27)
        name = s.customVersions[v - 17];
    return name.isEmpty() ? QString() : QStringLiteral(" - ") + Escape(name);
}

// Picks a picture name for one three-digit part of the stored scores. 999 means no score, and a
// value above 100 is a score with 100 added as a mark. For critics 85 gives "tomato" and 185
// "fresh"; for the audience 185 gives "verified-hot", and unmarked scores divide at 60.
QString ScoreImage(int part, bool audience)
{
    if (part == 999)
        return audience ? QStringLiteral("no-audience-score") : QStringLiteral("no-score");
    if (!audience)
        return part > 100 ? QStringLiteral("fresh") : QStringLiteral("tomato");
    if (part > 100)
        return QStringLiteral("verified-hot");
    return part < 60 ? QStringLiteral("low-audience-score") : QStringLiteral("audience-score");
}

// Takes the mark off again: 185 and 85 both read "85%". Exactly 100 is an unmarked full score and
// stays "100%", while a marked one is stored as 200.
QString ScoreText(int part)
{
    if (part == 999)
        return QStringLiteral("--");
    return QString::number(part > 100 ? part - 100 : part) + u'%';
}

// Shows the cast in one of two ways, depending on the template: as one text at #CAST#, or as one
// entry per actor where the actor template stands. If cast photos are switched off, the second
// kind also gets the plain text.
void FillCast(const HtmlSiteContext& c, QString& page, int movie)
{
    const MovieStore& s = Store();
    const QString castText = Escape(FormatCastList(s.cast[movie], s.characters[movie]));
    // #CAST# takes precedence: a page that has it loses its actor template even if photos are
    // wanted.
    if (page.contains(QLatin1String("#CAST#"))) {
        ReplaceMarker(page, QStringLiteral("#CAST#"), castText);
        RemoveSections(page, QStringLiteral("#ACTOR_TEMPLATE_START#"), QStringLiteral("#ACTOR_TEMPLATE_END#"));
        return;
    }
    const QString start = QStringLiteral("#ACTOR_TEMPLATE_START#");
    // Noted before the section is removed. The text in front does not change, so this remains the
    // place where the entries belong.
    const qsizetype at = page.indexOf(start);
    if (at < 0)
        return;
    const QString entry = CutSection(page, start, QStringLiteral("#ACTOR_TEMPLATE_END#"), false);
    RemoveSections(page, start, QStringLiteral("#ACTOR_TEMPLATE_END#"));
    if (!c.options.showCastPhotos) {
        page.insert(at, castText);
        return;
    }
    const QStringList ids = s.cast[movie].split(u',', Qt::SkipEmptyParts);
    // Empty roles are kept, since a role belongs to the actor at the same position. Dropping them
    // would move later roles to the wrong people.
    const QStringList roles = s.characters[movie].split(u'|');
    QString entries;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        bool ok = false;
        qint64 actor = ids[i].trimmed().toLongLong(&ok);
        if (!ok)
            continue;
        // A voice role is stored as the actor number plus a fixed offset. The offset must come off
        // before the number can serve as an index into the actor arrays.
        const bool voice = actor >= kVoiceRoleOffset;
        if (voice)
            actor -= kVoiceRoleOffset;
        // Skipping an entry does not change i, so the actors after it still meet their own roles.
        if (actor < 0 || actor >= s.actorNames.size())
            continue;
        // The key list may be shorter than the name list; such an actor has an empty key.
        const QString key = actor < s.actorKeys.size() ? s.actorKeys[int(actor)] : QString();
        // The key becomes part of a file path and of an address, so one that does not pass this
        // check is used for neither.
        const bool safe = IsSafePersonKey(key);
        QString item = entry;
        QString name = Escape(s.actorNames[int(actor)]);
        if (voice)
            name += u' ' + Escape(SiteText(1045, u"(voice)"));
        ReplaceMarker(item, QStringLiteral("#ACTOR_PHOTO#"),
                      safe && c.actorPhotos.contains(key) ? QStringLiteral("../actors/") + key + QStringLiteral(".jpg")
                                                          : QStringLiteral("../img/no-photo.png"));
        const QString link = safe ? ActorLink(c.options, key) : QString();
        // Has to run before the marker is replaced, because the marker is what identifies the link
        // to take away. The name inside is still filled in below.
        if (link.isEmpty())
            RemoveLinkAround(item, QStringLiteral("#ACTOR_LINK#"));
        ReplaceMarker(item, QStringLiteral("#ACTOR_LINK#"), link);
        ReplaceMarker(item, QStringLiteral("#ACTOR_NAME#"), name);
        // There may be fewer roles than actors; the remaining actors get a blank role.
        ReplaceMarker(item, QStringLiteral("#ACTOR_CHARACTER#"), i < roles.size() ? Escape(roles[i]) : QString());
        entries += item + QStringLiteral("\r\n");
    }
    page.insert(at, entries);
}

// Builds the links to the movie, its trailer and its reviews. Each marker is replaced even when
// there is no link, so none is left in the page. listTitle must already be escaped, as it goes
// straight into the alt texts.
void FillLinks(const HtmlSiteContext& c, QString& page, int movie, const QString& listTitle)
{
    const MovieStore& s = Store();
    const HtmlSiteOptions& o = c.options;
    const bool v1 = c.version == 1;
    const QString imdb = Digits(s.imdbId[movie].trimmed(), QStringLiteral("tt"));
    // The prefix depends on the kind of record: "tv/123" gives "123" for a series, but nothing for
    // a film, because the remaining letters are not digits.
    const QString tmdb = Digits(s.tmdbId[movie].trimmed(), IsTVSeries(movie) ? QStringLiteral("tv/") : QStringLiteral("movie/"));
    QString imdbLink, imdbNumber;
    if (!s.imdbId[movie].isEmpty()) {
        // When both ids can be used, the TMDb one wins and also supplies the number shown.
        if (!tmdb.isEmpty()) {
            const QString address = SafeWebLink(JoinWebAddress(o.tmdbSite, (IsTVSeries(movie) ? QStringLiteral("/tv/") : QStringLiteral("/movie/")) + tmdb));
            if (!address.isEmpty())
                imdbLink = QStringLiteral("<a href=\"%1\"><img src=\"../%2\" alt=\"link to %3 on TheMovieDb\" /></a>")
                               .arg(address, v1 ? QStringLiteral("gif/imdb.gif") : QStringLiteral("img/themoviedb.png"), listTitle);
            // The number is the stored id with its prefix, and it is shown even if no address
            // could be made from it. Version 1 uses one picture for both sites.
            imdbNumber = Escape(s.tmdbId[movie].trimmed());
        } else if (!imdb.isEmpty()) {
            const QString address = SafeWebLink(JoinWebAddress(o.imdbSite, QStringLiteral("/title/tt") + imdb));
            if (!address.isEmpty())
                imdbLink = QStringLiteral("<a href=\"%1\"><img src=\"../%2\" alt=\"link to %3 on IMDb\" /></a>")
                               .arg(address, v1 ? QStringLiteral("gif/imdb.gif") : QStringLiteral("img/imdb.png"), listTitle);
            imdbNumber = Escape(s.imdbId[movie].trimmed());
        }
    }
    ReplaceMarker(page, QStringLiteral("#IMDB_LINK#"), imdbLink);
    ReplaceMarker(page, QStringLiteral("#IMDB_NUMBER#"), imdbNumber);

    QString trailerLink;
    const QString trailer = s.trailer[movie].trimmed();
    if (!trailer.isEmpty()) {
        // Decides only the picture and its alt text; the address is treated alike for all
        // trailers.
        const bool youtube = trailer.contains(QLatin1String("youtube"), Qt::CaseInsensitive);
        // A text with a scheme of its own is taken only as http or https;
        // one without gets https.
        static const QRegularExpression otherScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(?![0-9]+(/|$))"));
        const bool hasScheme = otherScheme.match(trailer).hasMatch();
        const QString address = SafeWebLink(hasScheme ? trailer : QStringLiteral("https://") + trailer);
        if (!address.isEmpty())
            trailerLink = QStringLiteral("<a href=\"%1\"><img src=\"../%2/%3.%4\" alt=\"link to trailer on %5\" /></a>")
                              .arg(address, v1 ? QStringLiteral("gif") : QStringLiteral("img"),
                                   youtube ? QStringLiteral("youtube") : QStringLiteral("trailer"),
                                   v1 ? QStringLiteral("gif") : QStringLiteral("png"),
                                   youtube ? QStringLiteral("YouTube") : QStringLiteral("IMDb"));
    }
    ReplaceMarker(page, QStringLiteral("#TRAILER_LINK#"), trailerLink);

    QString tomatoes;
    const QString path = s.tomatoesLink[movie].trimmed();
    // The store should hold just a path below the review site. A full address or a path with ".."
    // gives no link. The leading slash is optional, so "m/name" and "/m/name" lead to the same
    // page.
    if (!path.isEmpty() && !path.contains(QLatin1String("://")) && !path.contains(QLatin1String(".."))) {
        const QString address = SafeWebLink(JoinWebAddress(o.tomatoesSite, path.startsWith(u'/') ? path : u'/' + path));
        if (!address.isEmpty())
            tomatoes = QStringLiteral("<a href=\"%1\"><img src=\"../img/tomatoes.png\" alt=\"link to %2 on Rotten Tomatoes\" /></a>")
                           .arg(address, listTitle);
    }
    ReplaceMarker(page, QStringLiteral("#TOMATOES_LINK#"), tomatoes);
}

// Makes the finished text of one movie's page from the prepared template and writes no file.
// movie, previous and next are store slots, shown as slot plus one; pageNumber is the count within
// this run.
QString MoviePage(const HtmlSiteContext& c, const MovieTemplates& t, int movie, int pageNumber, int previous, int next)
{
    const MovieStore& s = Store();
    const HtmlSiteOptions& o = c.options;
    const AppSettings& settings = Settings();
    QString page = t.page;
    const QString listTitle = Escape(GetDisplayTitle(movie, false));
    const QString year = s.year[movie];
    // The letters are set while the index page is built. A movie without an entry there is treated
    // as belonging to the "Other" group.
    const QChar letter = movie < c.movieLetters.size() ? c.movieLetters[movie] : u'@';

    ReplaceMarker(page, QStringLiteral("#CURRENT_LETTER#"), LetterText(letter));
    // Leads back to the movie's letter on the index page, one folder up.
    ReplaceMarker(page, QStringLiteral("#LINK_CURRENT_LETTER#"), QStringLiteral("../index") + c.ext + QStringLiteral("#movies-") + LetterAnchor(letter));
    ReplaceMarker(page, QStringLiteral("#CURRENT_MOVIE#"), Escape(s.title[movie]));
    ReplaceMarker(page, QStringLiteral("#LINK_CURRENT_MOVIE#"), QString::number(movie + 1) + c.ext);
    // The template receives just the number and has to supply the extension itself.
    ReplaceMarker(page, QStringLiteral("#PREVIOUS_MOVIE#"), QString::number(previous + 1));
    ReplaceMarker(page, QStringLiteral("#NEXT_MOVIE#"), QString::number(next + 1));
    const QString cover = c.coverNames.value(movie);
    ReplaceMarker(page, QStringLiteral("#COVER#"), cover.isEmpty() ? QStringLiteral("../img/no-image.png") : QStringLiteral("../covers/") + cover);
    ReplaceMarker(page, QStringLiteral("#PAGE_TITLE#"), year.isEmpty() ? listTitle : listTitle + QStringLiteral(" (") + Escape(year) + u')');
    // Feature bit 8 adds the 3D word to the heading. The page title above does not get it.
    ReplaceMarker(page, QStringLiteral("#TITLE#"), (s.features[movie] & 8) ? listTitle + u' ' + Escape(SiteText(2503, u"3D")) : listTitle);
    QString number;
    // Mode 1 numbers the pages of this run, mode 2 shows the user's own number, which may be
    // empty, and any other mode shows the number stored with the movie.
    switch (settings.NumberDisplayMode) {
    case 1: number = QString::number(pageNumber); break;
    case 2: number = s.customNumber[movie]; break;
    default: number = QString::number(s.runningNumber.Signed(movie)); break;
    }
    ReplaceMarker(page, QStringLiteral("#NUMBER#"), Escape(number));
    ReplaceMarker(page, QStringLiteral("#COUNTRY#"), Text(ColumnId::Country, movie));
    // Zero means the running time is not known, so the value stays blank. The file size below
    // follows the same rule.
    ReplaceMarker(page, QStringLiteral("#DURATION#"), s.runningTime[movie] == 0 ? QString() : Text(ColumnId::Runtime, movie));
    ReplaceMarker(page, QStringLiteral("#SPOKEN_LANGUAGES#"), Text(ColumnId::SpokenLanguages, movie));
    ReplaceMarker(page, QStringLiteral("#YEAR#"), year.isEmpty() ? QString() : u'(' + Escape(year) + u')');
    ReplaceMarker(page, QStringLiteral("#CERTIFICATION#"), Escape(s.certification[movie]));
    ReplaceMarker(page, QStringLiteral("#CUSTOM_FIELD1#"), Escape(s.customField1[movie]));
    ReplaceMarker(page, QStringLiteral("#CUSTOM_FIELD2#"), Escape(s.customField2[movie]));
    ReplaceMarker(page, QStringLiteral("#CUSTOM_NUMBER#"), Escape(s.customNumber[movie]));
    ReplaceMarker(page, QStringLiteral("#STUDIO#"), Escape(s.studio[movie]));
    ReplaceMarker(page, QStringLiteral("#FILE_SIZE#"), s.fileSize[movie] == 0 ? QString() : Text(ColumnId::FileSize, movie));
    ReplaceMarker(page, QStringLiteral("#DIRECTOR#"), Text(ColumnId::Directors, movie));
    ReplaceMarker(page, QStringLiteral("#WRITER#"), Text(ColumnId::Writers, movie));
    ReplaceMarker(page, QStringLiteral("#GROUPS#"), Escape(GetMovieCollectionName(movie)));
    ReplaceMarker(page, QStringLiteral("#3D#"), Escape(Get3DText(s.features[movie], true)));
    ReplaceMarker(page, QStringLiteral("#HDR#"), Escape(GetHdrText(s.features[movie])));
    FillCast(c, page, movie);
    ReplaceMarker(page, QStringLiteral("#GENRES#"), Escape(GenreCodesToText(s.genres[movie])));
    ReplaceMarker(page, QStringLiteral("#PLOTOUTLINE#"), MultiLine(s.plot[movie]));
    ReplaceMarker(page, QStringLiteral("#TAGLINE#"), MultiLine(s.tagline[movie]));
    ReplaceMarker(page, QStringLiteral("#CODEC#"), Text(ColumnId::VideoCodec, movie));
    ReplaceMarker(page, QStringLiteral("#ASPECT#"), Text(ColumnId::AspectRatio, movie));
    ReplaceMarker(page, QStringLiteral("#INDEX#"), QString::number(movie + 1));

    QString tags;
    for (const QString& id : s.tags[movie].split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const quint32 value = id.trimmed().toUInt(&ok);
        // Tags are stored as ids, and the name is found at the same position as the id in the tag
        // list. Text that is not a number, or an id no longer in the list, is passed over.
        const qsizetype at = ok ? s.tagIds.indexOf(value) : -1;
        if (at < 0 || at >= s.tagNames.size())
            continue;
        QString item = t.tag;
        ReplaceMarker(item, QStringLiteral("#TAG_NAME#"), Escape(s.tagNames[int(at)]));
        tags += item;
    }
    // The caption goes together with the tags, so a movie without a known tag shows no empty row.
    KeepOrRemoveSection(page, QStringLiteral("#TAGS_BEGIN#"), QStringLiteral("#TAGS_END#"), !tags.isEmpty());
    ReplaceMarker(page, QStringLiteral("#TAGS#"), tags);

    // 0 IMDb rating only, 1 user rating only, 2 both, 3 none.
    const int ratings = settings.ShowRatings;
    KeepOrRemoveSection(page, QStringLiteral("#IMDB_RATING_BEGIN#"), QStringLiteral("#IMDB_RATING_END#"), ratings == 0 || ratings == 2);
    int imdbRating = int(s.imdbRating[movie]);
    // A stored rating of 1000 or more is a normal one with 1000 added as a mark: 1074 counts as
    // 74, which gives 7 stars and the value 7.4.
    if (imdbRating >= 1000)
        imdbRating -= 1000;
    const QString imdbStars = Stars(imdbRating, t.goldStar, t.grayStar);
    // Zero is passed as the number of votes when the user has switched votes off.
    const QString imdbText = Escape(FormatRating(imdbRating / 10.0, false, settings.ShowNumberOfVotes ? qint64(s.imdbVotes[movie]) : 0));
    ReplaceMarker(page, QStringLiteral("#IMDB_RATING#"), imdbStars + imdbText);
    ReplaceMarker(page, QStringLiteral("#IMDB_RATING_STARS#"), imdbStars);
    ReplaceMarker(page, QStringLiteral("#IMDB_RATING_TEXT#"), imdbText);
    // Tests the stored value, since the mark has already been taken off imdbRating. With a TMDb
    // id, 74 is labelled as a TMDb rating and 1074 as an IMDb one.
    const bool tmdbRating = !s.tmdbId[movie].isEmpty() && s.imdbRating[movie] < 1000;
    ReplaceMarker(page, QStringLiteral("#IMDB_RATING_TRANSLATION#"),
                  Escape(tmdbRating ? QStringLiteral("TMDb Rating:") : SiteText(1021, u"IMDb Rating:")));
    KeepOrRemoveSection(page, QStringLiteral("#USER_RATING_BEGIN#"), QStringLiteral("#USER_RATING_END#"), ratings == 1 || ratings == 2);
    // Limited while still unsigned, so that a very large value becomes 100 rather than a negative
    // int. The highest result is therefore 10.0 with ten stars.
    const int userRating = int(std::min<quint32>(s.userRating[movie], 100));
    const QString userStars = Stars(userRating, t.orangeStar, t.grayStar);
    const QString userText = Escape(FormatRating(userRating / 10.0, false, 0));
    ReplaceMarker(page, QStringLiteral("#USER_RATING#"), userStars + userText);
    ReplaceMarker(page, QStringLiteral("#USER_RATING_STARS#"), userStars);
    ReplaceMarker(page, QStringLiteral("#USER_RATING_TEXT#"), userText);

    // Two scores share one number: millions hold the audience, thousands the critics, and the last
    // three digits are not used here. From 85175000 come audience 85 and critics 175, shown as
    // "85%" and, with the mark taken off, "75%".
    const quint32 scores = s.scores[movie];
    const int audience = int(scores / 1000000);
    const int critics = int((scores / 1000) % 1000);
    ReplaceMarker(page, QStringLiteral("#TOMATOMETER_SCORE_IMAGE#"), ScoreImage(critics, false));
    ReplaceMarker(page, QStringLiteral("#TOMATOMETER_SCORE#"), ScoreText(critics));
    ReplaceMarker(page, QStringLiteral("#TOMATOMETER_AUDIENCE_SCORE_IMAGE#"), ScoreImage(audience, true));
    ReplaceMarker(page, QStringLiteral("#TOMATOMETER_AUDIENCE_SCORE#"), ScoreText(audience));
    FillLinks(c, page, movie, listTitle);

    const QString aka = GetColumnText(ColumnId::AlsoKnownAs, movie);
    KeepOrRemoveSection(page, QStringLiteral("#AKA_BEGIN#"), QStringLiteral("#AKA_END#"), !aka.isEmpty());
    ReplaceMarker(page, QStringLiteral("#ALTERNATIVE_TITLE#"), Escape(aka));
    ReplaceMarker(page, QStringLiteral("#LANGUAGES#"), Text(ColumnId::SpokenLanguages, movie));
    const QString subtitles = GetColumnText(ColumnId::Subtitles, movie);
    // The section is decided by the plain text, before escaping, and is removed with its caption
    // if the movie has no subtitles.
    KeepOrRemoveSection(page, QStringLiteral("#SUBTITLES_BEGIN#"), QStringLiteral("#SUBTITLES_END#"), !subtitles.isEmpty());
    ReplaceMarker(page, QStringLiteral("#SUBTITLES#"), Escape(subtitles));
    ReplaceMarker(page, QStringLiteral("#MEDIUM#"), Text(ColumnId::Medium, movie));
    ReplaceMarker(page, QStringLiteral("#AUDIO_STREAMS#"), Text(ColumnId::AudioStreams, movie));
    ReplaceMarker(page, QStringLiteral("#SOURCE#"), Text(ColumnId::Source, movie));
    KeepOrRemoveSection(page, QStringLiteral("#COMMENTS_BEGIN#"), QStringLiteral("#COMMENTS_END#"), !s.comments[movie].isEmpty());
    ReplaceMarker(page, QStringLiteral("#COMMENTS#"), MultiLine(s.comments[movie]));

    const QString location = s.location[movie];
    KeepOrRemoveSection(page, QStringLiteral("#LOCATION_BEGIN#"), QStringLiteral("#LOCATION_END#"), o.publishLocations && !location.isEmpty());
    // Blank when locations are not to be published, even where a template uses the marker outside
    // its section.
    ReplaceMarker(page, QStringLiteral("#LOCATION#"), o.publishLocations ? Escape(location) : QString());
    const QFileInfo media(location);
    // The player address contains the file's full path, so it depends on publishLocations as well
    // as on its own option. The file must also exist on this computer at the time of the run, be
    // given by an absolute path and be a video.
    const bool player = o.includePlayer && o.publishLocations && !location.isEmpty() && media.isAbsolute() && media.isFile()
                        && IsVideoFile(location);
    KeepOrRemoveSection(page, QStringLiteral("#PLAYER_BEGIN#"), QStringLiteral("#PLAYER_END#"), player);
    // The path becomes a percent-encoded file address first and is then escaped for HTML.
    ReplaceMarker(page, QStringLiteral("#PLAYER_LOCATION#"), player ? Escape(QUrl::fromLocalFile(location).toString(QUrl::FullyEncoded)) : QString());

    ReplaceMarker(page, QStringLiteral("#EXTRAS#"), Escape(FormatFeatureFlags(s.features[movie], s.subtitleLanguages[movie])));
    ReplaceMarker(page, QStringLiteral("#VERSION#"), EditionText(movie));
    const QString yes = Escape(SiteText(1053, u"Yes"));
    const QString no = Escape(SiteText(1054, u"No"));
    ReplaceMarker(page, QStringLiteral("#SEEN#"), IsWatched(movie) ? yes : no);
    // Flag bit 4 marks a movie the user owns.
    ReplaceMarker(page, QStringLiteral("#OWN#"), (s.flags[movie] & 4) ? yes : no);
    ReplaceMarker(page, QStringLiteral("#RESOLUTION#"), Escape(s.resolution[movie]));
    KeepOrRemoveSection(page, QStringLiteral("#LOANED_BEGIN#"), QStringLiteral("#LOANED_END#"), o.publishLoans);
    // Unpublished loans leave a blank rather than "No", which would itself be a statement about
    // the movie.
    ReplaceMarker(page, QStringLiteral("#LOANED#"), !o.publishLoans ? QString() : IsLoaned(movie) ? Text(ColumnId::Loaned, movie) : no);
    return page;
}

} // namespace

// Writes a page for each titled movie of loopSet and notes the genres it meets. pageOrder is
// separate because it covers the pages that previous and next may lead to. The result is false
// only if the template cannot be read; single failed writes just go uncounted.
bool WriteMoviePages(HtmlSiteContext& context, const RowArray& loopSet, const RowArray& pageOrder,
                     QVector<bool>& usedGenres, const std::atomic<bool>* stop)
{
    QString text;
    if (!ReadTemplateFile(context.options.templateFolder + QStringLiteral("/movie") + context.ext, text))
        return false;
    const MovieTemplates templates = PrepareTemplate(context, text);
    const MovieStore& s = Store();

    // Turns a slot into its position in pageOrder, so neighbours are found without searching the
    // list for each movie.
    QHash<int, int> orderPosition;
    for (qsizetype i = 0; i < pageOrder.size(); ++i)
        orderPosition.insert(pageOrder[i], int(i));

    // Counts the titled movies handled, not the files written: a failed write still uses up its
    // number.
    int pageNumber = 1;
    for (const int movie : loopSet) {
        // Checked between movies, so a page is not left half done. Stopping also returns true, so
        // the caller has to look at the flag to tell it from a full run. A null pointer means the
        // run cannot be stopped.
        if (stop && stop->load())
            return true;
        // Without a title there is no page, no page number and no genre noted.
        if (s.title[movie].isEmpty())
            continue;
        for (const QChar code : s.genres[movie]) {
            // Finds the genre numbers that belong to a stored character by trying them all. Flags
            // are only set, not cleared, and the array's size limits the search, so the caller
            // must size and initialise it.
            for (int genre = 0; genre < usedGenres.size(); ++genre)
                if (GenreCodeOf(genre) == code)
                    usedGenres[genre] = true;
        }
        // Previous and next among the pages the site has (the first and the
        // last point to themselves).
        const int at = orderPosition.value(movie, -1);
        // With a pageOrder of 4, 9, 2, movie 9 gets 4 and 2, shown as pages 5 and 3. A movie that
        // is not in pageOrder has position -1 and points to itself both ways; the check on next is
        // needed because -1 plus 1 would be the first entry.
        const int previous = at > 0 ? pageOrder[at - 1] : movie;
        const int next = at >= 0 && at + 1 < pageOrder.size() ? pageOrder[at + 1] : movie;
        const QString page = MoviePage(context, templates, movie, pageNumber, previous, next);
        // The slot plus one, the same number that the lists and the previous and next links use.
        const QString name = QStringLiteral("movies/") + QString::number(movie + 1) + context.ext;
        if (WriteSitePage(context, context.Site(name), page)) {
            ++context.moviePagesWritten;
            ++context.pagesWritten;
        }
        // The patch folder receives a second copy, whether or not the first write worked, and it
        // is not counted.
        if (context.options.patchMode)
            WriteSitePage(context, context.Patch(name), page);
        ++pageNumber;
    }
    return true;
}
