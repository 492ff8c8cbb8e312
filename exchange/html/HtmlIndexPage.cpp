// The index page of a web-site run: its fixed values, then its lists in
// order (latest additions, favourites, all movies, letters, genres, years,
// collections menu, 3D, counter).
#include "app/AppSettings.h"
#include "app/ProcessGlobals.h"
#include "collection/MovieStore.h"
#include "collection/NameLookups.h"
#include "collection/RecordOperations.h"
#include "collection/SortKeys.h"
#include "collection/StoreClock.h"
#include "collection/TextCollation.h"
#include "collection/TitleTexts.h"
#include "collection/UserLocale.h"
#include "exchange/html/HtmlSiteContext.h"

#include <QFileInfo>
#include <algorithm>
#include <array>
#include <functional>
#include <map>

using namespace HtmlTemplate;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Sorts a movie into one of 28 groups: A to Z, '0' for any digit, '@' for the rest. Movies whose
// display title is blank also go to '@'. MoviePage reads the same codes later through
// c.movieLetters, so LetterText and LetterAnchor must know each code returned here.
QChar LetterOf(int movie)
{
    const QString title = GetDisplayTitle(movie, true).trimmed();
    if (title.isEmpty())
        return u'@';
    // Only the first character is decomposed, and a surrogate pair is taken whole because half of
    // one cannot be normalized. A title starting with "É" becomes "E" plus a combining accent, so
    // it lands under E; "300" lands under '0' and a Cyrillic title under '@'.
    const QString base = title.left(title.at(0).isHighSurrogate() ? 2 : 1).normalized(QString::NormalizationForm_KD);
    const QChar first = base.isEmpty() ? QChar() : base.at(0).toUpper();
    if (first >= u'A' && first <= u'Z')
        return first;
    if (first >= u'0' && first <= u'9')
        return u'0';
    return u'@';
}

// Works directly on the one page text, so each method changes what the next one finds. The members
// are references: the context, page, view and template passed in must outlive the builder.
struct IndexBuilder
{
    HtmlSiteContext& c;
    QString& page;
    const RowArray& sourceView;
    const QString& entryTemplate;

    // Joins the entries of the movies in the order given. Positions start at 1 and reach
    // BuildThumbnailList as the row; -1 stands for no row of its own.
    QString Entries(const RowArray& movies, bool numbered, bool forceCover, const QString& templ, bool rowFromPosition)
    {
        QString entries;
        int position = 0;
        for (const int movie : movies) {
            ++position;
            entries += c.BuildThumbnailList(movie, rowFromPosition ? position : -1, numbered, false, forceCover, templ);
        }
        return entries;
    }

    // Two marked sections that stand or go together (a list and its menu
    // entry): off, both go with all between their markers; on, fill writes
    // the content and then only the four markers go.
    void SectionPair(bool on, const std::array<const char*, 4>& markers, const std::function<void()>& fill)
    {
        if (!on) {
            RemoveSections(page, QLatin1String(markers[0]), QLatin1String(markers[1]));
            RemoveSections(page, QLatin1String(markers[2]), QLatin1String(markers[3]));
            return;
        }
        // The content goes in while all four markers still stand, so an anchor between them can be
        // found before the markers are cleared.
        fill();
        for (const char* marker : markers)
            RemoveMarker(page, QLatin1String(marker));
    }

    void LatestAdditions()
    {
        const HtmlSiteOptions& o = c.options;
        SectionPair(o.includeLatestAdditions,
                    {"#LATEST_ADDITIONS_LINK_START#", "#LATEST_ADDITIONS_LINK_END#", "#LATEST_ADDITIONS_START#", "#LATEST_ADDITIONS_END#"},
                    [&] {
                        RowArray list;
                        // Undated movies are left out before the list is sorted and cut, so they
                        // cannot take up places: with 5 wanted and 30 dated movies, the first 5
                        // after sorting stay. The candidates come from sourceView, not from the
                        // export list.
                        for (const int movie : sourceView)
                            if (!Store().dateAdded[movie].isEmpty())
                                list.append(movie);
                        SortMovies(list, 24, 1, false);
                        // A negative setting counts as 0 and gives an empty list, though the
                        // section itself stays.
                        if (list.size() > std::max(0, o.numberOfLatestAdditions))
                            list.resize(std::max(0, o.numberOfLatestAdditions));
                        InsertAtAnchor(page, QStringLiteral("#LATEST_ADDITIONS#"), Entries(list, false, true, c.thumbnailTemplate, true));
                    });
    }

    void Favorites()
    {
        // The list is gathered before SectionPair is called because its being empty decides the
        // matter: with the option off or no titled favourite, both the section and its menu entry
        // go.
        RowArray list;
        if (c.options.includeFavorites)
            for (const int movie : sourceView)
                if (IsFavorite(movie) && !Store().title[movie].isEmpty())
                    list.append(movie);
        SectionPair(!list.isEmpty(), {"#MENU_FAVORITES_BEGIN#", "#MENU_FAVORITES_END#", "#FAVORITES_START#", "#FAVORITES_END#"}, [&] {
            SortMovies(list, 1, 1, false);
            InsertAtAnchor(page, QStringLiteral("#FAVORITES#"), Entries(list, false, true, c.thumbnailTemplate, true));
        });
    }

    void AllMovies()
    {
        SectionPair(c.options.includeAllMovies,
                    {"#ALL_MOVIES_LINK_START#", "#ALL_MOVIES_LINK_END#", "#ALL_MOVIES_START#", "#ALL_MOVIES_END#"}, [&] {
                        // Sorted as a copy, so this list's own order does not disturb
                        // c.exportList, which later lists and pages walk.
                        RowArray list = c.exportList;
                        SortMovies(list, 0, c.options.sortOrder ? 1 : 0, false);
                        // The numbered template is read from the context, so BuildIndexLists must
                        // have cut it from the page before this runs.
                        const QString& templ = c.options.useThumbnails ? c.thumbnailTemplate : c.numberedListTemplate;
                        InsertAtAnchor(page, QStringLiteral("#MOVIES_ALL#"), Entries(list, true, false, templ, true));
                    });
    }

    // Completes one letter: its movies are put into its list, or the letter disappears from both
    // the list part and the menu. A page without the letter's movies marker is left as it is.
    void LetterMenus(QChar letter, const QString& entries)
    {
        const QString l(letter);
        const QString moviesStart = QStringLiteral("#MOVIES_%1_BEGIN#").arg(l), moviesEnd = QStringLiteral("#MOVIES_%1_END#").arg(l);
        const QString menuStart = QStringLiteral("#MENU_%1_BEGIN#").arg(l), menuEnd = QStringLiteral("#MENU_%1_END#").arg(l);
        const qsizetype at = page.indexOf(moviesStart);
        if (at < 0)
            return;
        // A letter without movies and a letter whose list has no place for them end the same way,
        // so the menu does not keep a link to a removed part.
        if (entries.isEmpty() || !InsertBeforeListEnd(page, at, entries)) {
            RemoveSections(page, moviesStart, moviesEnd);
            RemoveSections(page, menuStart, menuEnd);
            return;
        }
        for (const QString& marker : {moviesStart, moviesEnd, menuStart, menuEnd})
            RemoveMarker(page, marker);
    }

    void Letters()
    {
        const MovieStore& s = Store();
        // One code per store slot, not per exported movie, because the array is indexed by slot.
        // Slots outside the export list keep '@'.
        c.movieLetters.fill(u'@', s.SlotCount());
        std::map<QChar, QString> entries;
        for (const int movie : c.exportList) {
            const QChar letter = LetterOf(movie);
            c.movieLetters[movie] = letter;
            // Within a letter the movies keep the order of c.exportList, so that list has to be
            // sorted before Letters is called.
            entries[letter] += c.BuildThumbnailList(movie, -1, false, false, false, entryTemplate);
        }
        const QString menuBegin = QStringLiteral("#MENU_LETTER_TEMPLATE_BEGIN#"), menuEnd = QStringLiteral("#MENU_LETTER_TEMPLATE_END#");
        const QString moviesBegin = QStringLiteral("#MOVIES_LETTER_TEMPLATE_BEGIN#"), moviesEnd = QStringLiteral("#MOVIES_LETTER_TEMPLATE_END#");
        // The loop needs both template sections still in the page, since their begin markers are
        // the insertion points; they are removed only after Z.
        const QString menuTemplate = CutSection(page, menuBegin, menuEnd, false) + kCrLf;
        const QString moviesTemplate = CutSection(page, moviesBegin, moviesEnd, false);
        for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
            QString menu = menuTemplate, movies = moviesTemplate;
            for (QString* copy : {&menu, &movies}) {
                ReplaceMarker(*copy, QStringLiteral("#LETTER_LOWERCASE#"), QString(QChar(letter).toLower()));
                ReplaceMarker(*copy, QStringLiteral("#LETTER_UPPERCASE#"), QString(QChar(letter)));
            }
            // The positions are looked up again for each letter because the last insertion moved
            // them. Each copy goes in just before the template, so the copies line up in
            // alphabetical order: A, then A B, then A B C.
            const qsizetype moviesAt = page.indexOf(moviesBegin);
            const qsizetype menuAt = page.indexOf(menuBegin);
            // The later position first, so the earlier one stays right.
            if (moviesAt >= 0 && menuAt >= 0 && menuAt > moviesAt) {
                page.insert(menuAt, menu);
                page.insert(moviesAt, movies);
            } else {
                if (moviesAt >= 0)
                    page.insert(moviesAt, movies);
                if (menuAt >= 0)
                    page.insert(menuAt, menu);
            }
            // A letter without movies yields an empty string from the map, which makes LetterMenus
            // take the fresh copy out again.
            LetterMenus(QChar(letter), entries[QChar(letter)]);
        }
        RemoveSections(page, menuBegin, menuEnd);
        RemoveSections(page, moviesBegin, moviesEnd);
        // Digits and other characters get no copy from the letter template; their sections must
        // stand in the page on their own.
        LetterMenus(u'0', entries[u'0']);
        LetterMenus(u'@', entries[u'@']);
    }

    void Genres()
    {
        SectionPair(c.genresOn, {"#GENRES_BEGIN#", "#GENRES_END#", "#MENU_GENRES_BEGIN#", "#MENU_GENRES_END#"}, [&] {
            QString links;
            // The link has to match the file name WriteGenrePages uses, which is built from the
            // same GenrePageName and extension. All three values are filled in one arg call, so a
            // percent sign in a genre name is not taken for a placeholder.
            for (const int genre : c.presentGenres)
                links += QStringLiteral("<a href=\"genres/%1%2\" class=\"button button-gray\">%3</a>\r\n")
                             .arg(GenrePageName(genre), c.ext, Escape(GetGenreName(genre)));
            InsertAtAnchor(page, QStringLiteral("#GENRES#"), links);
        });
    }

    void Years()
    {
        SectionPair(c.yearsOn, {"#MENU_YEARS_BEGIN#", "#MENU_YEARS_END#", "#YEARS_BEGIN#", "#YEARS_END#"}, [&] {
            QString links;
            // The fragment is the bare year. With the extension ".html", 1999 links to
            // "years.html#1999", which meets the id="1999" that WriteYearsPage looks for.
            for (const int year : c.years)
                links += QStringLiteral("<a href=\"years%1#%2\" class=\"button button-gray\">%2</a>\r\n").arg(c.ext).arg(year);
            InsertAtAnchor(page, QStringLiteral("#YEARS#"), links);
        });
    }

    void ThreeD()
    {
        if (!c.options.include3D) {
            RemoveSections(page, QStringLiteral("#MENU_3D_BEGIN#"), QStringLiteral("#MENU_3D_END#"));
            RemoveSections(page, QStringLiteral("#MOVIES_3D_BEGIN#"), QStringLiteral("#MOVIES_3D_END#"));
            return;
        }
        RemoveMarker(page, QStringLiteral("#MENU_3D_BEGIN#"));
        RemoveMarker(page, QStringLiteral("#MENU_3D_END#"));
        // Taken after the menu markers are gone, as removing them could shift it. Removing the
        // begin marker found here leaves the position pointing at the text that followed it.
        const qsizetype at = page.indexOf(QLatin1String("#MOVIES_3D_BEGIN#"));
        if (at < 0)
            return;
        RemoveMarker(page, QStringLiteral("#MOVIES_3D_BEGIN#"));
        RemoveMarker(page, QStringLiteral("#MOVIES_3D_END#"));
        QString entries;
        // Without a 3D movie the section still stands, with nothing added to its list; only the
        // option removes it.
        for (const int movie : c.exportList)
            if (Is3D(movie))
                entries += c.BuildThumbnailList(movie, -1, false, false, false, entryTemplate);
        InsertBeforeListEnd(page, at, entries);
    }
};

} // namespace

// Fills the values that do not depend on the movie lists. Texts pass through Escape, while the
// credit line is inserted as it stands and so must already be HTML.
void FillIndexValues(const HtmlSiteContext& c, QString& page)
{
    struct Translation { const char16_t* marker; int number; const char16_t* english; };
    static const Translation translations[] = {
        {u"#ALL_MOVIES_TRANSLATION#", 3103, u"All Movies"},
        {u"#FAVORITES_TRANSLATION#", 3108, u"Favorites"},
        {u"#LATEST_ADDITIONS_TRANSLATION#", 3101, u"Latest additions"},
        {u"#OTHER_TRANSLATION#", 3104, u"Other"},
        {u"#LAST_UPDATED_TRANSLATION#", 3100, u"Last updated :"},
        {u"#NUMBER_OF_MOVIES_TRANSLATION#", 3102, u"Number of movies :"},
        {u"#GENRES_TRANSLATION#", 3107, u"Genres"},
        {u"#3D_TRANSLATION#", 2503, u"3D"},
        {u"#YEARS_TRANSLATION#", 6429, u"Years"},
        {u"#COLLECTIONS_TRANSLATION#", 3264, u"Collections"},
    };
    for (const Translation& t : translations)
        ReplaceMarker(page, QString::fromUtf16(t.marker), Escape(SiteText(t.number, t.english)));
    ReplaceMarker(page, QStringLiteral("#COPYRIGHT_TRANSLATION#"), c.creditLine);
    ReplaceMarker(page, QStringLiteral("#DATE#"), Escape(UserLocale().toString(StoreNow().date(), QLocale::ShortFormat)));
    ReplaceMarker(page, QStringLiteral("#KIVO_SHORT#"), Escape(c.shortName));
    ReplaceMarker(page, QStringLiteral("#KIVO_LONG#"), Escape(ProductTitle.mid(7)));
}

// Fills the lists in a fixed order, because the steps feed each other: the templates cut here are
// kept in the context for the years and genre pages too, and the letters found here are used by
// the movie pages.
void BuildIndexLists(HtmlSiteContext& c, QString& index, const RowArray& sourceView, const std::function<void()>& sorting)
{
    const QString noTemplate;
    // The first two lists use c.thumbnailTemplate, so this builder can do with an empty entry
    // template. The real one may depend on listTemplate, which is cut further down.
    IndexBuilder builder{c, index, sourceView, noTemplate};
    builder.LatestAdditions();
    builder.Favorites();
    c.numberedListTemplate = CutSection(index, QStringLiteral("#NUMBERED_LIST_TEMPLATE_START#"), QStringLiteral("#NUMBERED_LIST_TEMPLATE_END#"), true);
    c.listTemplate = CutSection(index, QStringLiteral("#LIST_TEMPLATE_START#"), QStringLiteral("#LIST_TEMPLATE_END#"), true);
    const QString entryTemplate = c.options.useThumbnails ? c.thumbnailTemplate : c.listTemplate;
    IndexBuilder lists{c, index, sourceView, entryTemplate};
    lists.AllMovies();
    // The callback may be empty, and calling an empty std::function would throw.
    if (sorting)
        sorting();
    // This sorts the context's own list, so the order also holds for Letters, ThreeD and later
    // readers of c.exportList.
    SortMovies(c.exportList, 1, 0, true);
    lists.Letters();
    lists.Genres();
    lists.Years();
    KeepOrRemoveSection(index, QStringLiteral("#MENU_COLLECTIONS_BEGIN#"), QStringLiteral("#MENU_COLLECTIONS_END#"), c.collectionsOn);
    lists.ThreeD();
    QString counter;
    // The result is not checked: a site without a counter file still gets its index page.
    ReadTemplateFile(c.options.templateFolder + QStringLiteral("/counter") + c.ext, counter);
    InsertAtAnchor(index, QStringLiteral("#COUNTER#"), counter);
}
