// The collection, years and genre pages of a web-site run.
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

using namespace HtmlTemplate;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Fills the markers shared by the collection, years and genre pages. The credit line and version
// text are inserted without Escape, so they must already be fit for HTML.
void FillCommonValues(const HtmlSiteContext& c, QString& page)
{
    ReplaceMarker(page, QStringLiteral("#ROOT_TRANSLATION#"), Escape(c.shortName));
    ReplaceMarker(page, QStringLiteral("#COPYRIGHT_TRANSLATION#"), c.creditLine);
    ReplaceMarker(page, QStringLiteral("#KIVO_VERSION#"), c.versionText);
    ReplaceMarker(page, QStringLiteral("#COLLECTIONS_TRANSLATION#"), Escape(SiteText(3264, u"Collections")));
    ReplaceMarker(page, QStringLiteral("#YEARS_TRANSLATION#"), Escape(SiteText(6429, u"Years")));
    ReplaceMarker(page, QStringLiteral("#GENRES_TRANSLATION#"), Escape(SiteText(3107, u"Genres")));
}

} // namespace

// Writes one page listing the collections, then one page per collection. Both loops walk the same
// sorted order, so each entry of the list has its page tried. A collection without exported movies
// gets a page too, with an empty list.
void WriteCollectionPages(HtmlSiteContext& c)
{
    const MovieStore& s = Store();
    QVector<int> order;
    // Holds positions in the collection arrays, not ids. An id must lie between 0 and 999999,
    // because file names use exactly six digits: 42 becomes "000042". The loop stops at the
    // shorter of the id and name arrays.
    for (qsizetype i = 0; i < s.collectionIds.size() && i < s.collectionNames.size(); ++i)
        if (s.collectionIds.Signed(int(i)) >= 0 && s.collectionIds.Signed(int(i)) <= 999999)
            order.append(int(i));
    const auto sortText = [&s](int i) {
        // The sort names may be fewer than the names, and a missing or empty one falls back to the
        // name itself.
        const QString sort = i < s.collectionSortNames.size() ? s.collectionSortNames[i] : QString();
        return sort.isEmpty() ? s.collectionNames[i] : sort;
    };
    // Stable, so collections with equal sort texts stay in store order and the pages come out the
    // same on each run.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return CompareTextUserLocale(sortText(a), sortText(b)) < 0; });

    QString list;
    if (ReadTemplateFile(c.options.templateFolder + QStringLiteral("/collections") + c.ext, list)) {
        FillCommonValues(c, list);
        RemoveSections(list, QStringLiteral("#THUMBNAIL_TEMPLATE_START#"), QStringLiteral("#THUMBNAIL_TEMPLATE_END#"));
        QString entries;
        for (const int i : order) {
            const QString id = QString::asprintf("%06d", int(s.collectionIds.Signed(i)));
            QString entry = c.thumbnailTemplate;
            // The thumbnail template links to movie pages, but here the targets lie beside this
            // page in the collections folder. The longer text has to be replaced as a whole, with
            // "movies/" in it, so that #INDEX# then completes a link to the collection's own page.
            entry.replace(QLatin1String("#RELATIVE_PATH#movies/"), QLatin1String("./"));
            ReplaceMarker(entry, QStringLiteral("#NUMBER#"), QString());
            ReplaceMarker(entry, QStringLiteral("#TITLE#"), Escape(sortText(i)));
            ReplaceMarker(entry, QStringLiteral("#INDEX#"), id);
            const QString cover = QStringLiteral("c%1.jpg").arg(id);
            // Looks in the site folder itself, so the collection covers must have been put there
            // before this runs. Collection 42 needs "covers/c000042.jpg"; without it the entry
            // shows the no-image picture.
            ReplaceMarker(entry, QStringLiteral("#COVER#"), QFileInfo(c.Site(QStringLiteral("covers/") + cover)).isFile()
                                                               ? QStringLiteral("../covers/") + cover : QStringLiteral("../img/no-image.png"));
            entries += entry;
        }
        InsertAtAnchor(list, QStringLiteral("#COLLECTIONS_LIST#"), entries);
        if (WriteSitePage(c, c.Site(QStringLiteral("collections/collections") + c.ext), list))
            ++c.pagesWritten;
    }

    QString collectionTemplate;
    ReadTemplateFile(c.options.templateFolder + QStringLiteral("/collection") + c.ext, collectionTemplate);
    // Done once on the shared template, so the loop only has to fill what differs from one
    // collection to the next.
    FillCommonValues(c, collectionTemplate);
    RemoveSections(collectionTemplate, QStringLiteral("#THUMBNAIL_TEMPLATE_START#"), QStringLiteral("#THUMBNAIL_TEMPLATE_END#"));
    for (const int i : order) {
        const qint32 collectionId = s.collectionIds.Signed(i);
        const QString id = QString::asprintf("%06d", int(collectionId));
        QString page = collectionTemplate;
        ReplaceMarker(page, QStringLiteral("#PAGE_TITLE#"), Escape(s.collectionNames[i]));
        ReplaceMarker(page, QStringLiteral("#COLLECTION_NAME#"), Escape(s.collectionNames[i]));
        ReplaceMarker(page, QStringLiteral("#COLLECTION_ID#"), id);
        // Only movies with a page of their own in this site.
        RowArray members;
        // The movie stores the collection's id, so the comparison is with collectionId and not
        // with the array position i.
        for (const int movie : c.exportList)
            if (s.collectionId.Signed(movie) == collectionId)
                members.append(movie);
        // Uses the same sort arguments as BuildIndexLists does for c.exportList, so the order here
        // does not rest on that call having been made.
        SortMovies(members, 1, 0, true);
        QString entries;
        for (const int movie : members) {
            QString entry = c.thumbnailTemplate;
            ReplaceMarker(entry, QStringLiteral("#TITLE#"), Escape(s.title[movie]));
            ReplaceMarker(entry, QStringLiteral("#RELATIVE_PATH#"), QStringLiteral("../"));
            ReplaceMarker(entry, QStringLiteral("#NUMBER#"), QString());
            // A movie's page is named after its slot plus one, so slot 0 is page 1.
            // WriteMoviePages builds its file names the same way, and the two must change
            // together.
            ReplaceMarker(entry, QStringLiteral("#INDEX#"), QString::number(movie + 1));
            const QString cover = c.coverNames.value(movie);
            ReplaceMarker(entry, QStringLiteral("#COVER#"), cover.isEmpty() ? QStringLiteral("../img/no-image.png") : QStringLiteral("../covers/") + cover);
            entries += entry;
        }
        InsertAtAnchor(page, QStringLiteral("#MOVIES_LIST#"), entries);
        if (WriteSitePage(c, c.Site(QStringLiteral("collections/") + id + c.ext), page))
            ++c.pagesWritten;
    }
}

// Builds the years page in three passes: the menu of buttons, an empty section per year, then the
// movies put into their sections. The sections must be in the page before the movies, because each
// year's list is found by its id.
void WriteYearsPage(HtmlSiteContext& c, const QString& templ)
{
    QString page = templ;
    FillCommonValues(c, page);
    ReplaceMarker(page, QStringLiteral("#PAGE_TITLE#"), Escape(c.shortName + QStringLiteral(" - ") + SiteText(6429, u"Years")));
    ReplaceMarker(page, QStringLiteral("#YEARS_TITLE#"), Escape(SiteText(6432, u"Movies per year")));
    // The button template is optional. When it is absent or empty, a plain link is made instead,
    // such as one to "#1999" with the text 1999.
    QString button = CutSection(page, QStringLiteral("#YEAR_BUTTON_TEMPLATE_START#"), QStringLiteral("#YEAR_BUTTON_TEMPLATE_END#"), true);
    QString buttons;
    for (const int year : c.years) {
        if (button.isEmpty()) {
            buttons += QStringLiteral("<a href=\"#%1\" class=\"button button-gray\">%1</a>\r\n").arg(year);
        } else {
            QString copy = button;
            ReplaceMarker(copy, QStringLiteral("#YEAR_NUMBER#"), QString::number(year));
            buttons += copy;
        }
    }
    InsertAtAnchor(page, QStringLiteral("#YEARS_MENU#"), buttons);

    const QString sectionBegin = QStringLiteral("#YEAR_SECTION_TEMPLATE_BEGIN#");
    // The position is noted before the cut, since the marker is gone afterwards. The text in front
    // of it does not change, so it still marks where the template stood.
    const qsizetype templateAt = page.indexOf(sectionBegin);
    const QString section = CutSection(page, sectionBegin, QStringLiteral("#YEAR_SECTION_TEMPLATE_END#"), true);
    QString sections;
    for (const int year : c.years) {
        QString copy = section;
        ReplaceMarker(copy, QStringLiteral("#YEAR#"), QString::number(year));
        sections += copy;
    }
    // From version 2 on the page has an anchor for the sections; before that they go back to where
    // their template was. The position is limited to the page size because the cut has shortened
    // the page.
    if (c.version >= 2)
        InsertAtAnchor(page, QStringLiteral("#YEARS_LIST#"), sections);
    else if (templateAt >= 0 && !section.isEmpty())
        page.insert(std::min(templateAt, page.size()), sections);

    // One insertion per year, the year's movies in title order.
    HtmlSiteContext plain = c;
    // Changed on a copy of the context, so titles under a year heading come without the year while
    // the caller's option stays as it was.
    plain.options.addYearToTitle = false;
    QVector<int> order;
    QHash<int, QString> entries;
    for (const int movie : c.exportList) {
        const int year = SiteYearOf(movie);
        if (year == 0)
            continue;
        // The hash has no dependable order, so the years are also kept in the order they are first
        // met. Movies for which SiteYearOf gives 0 have no section and are passed over.
        if (!entries.contains(year))
            order << year;
        entries[year] += plain.BuildThumbnailList(movie, movie, false, false, false, c.options.useThumbnails ? c.thumbnailTemplate : c.listTemplate);
    }
    for (const int year : order) {
        // Searched afresh for each year, because the insertion before it may have moved the rest.
        // A year whose id does not occur in the page is skipped.
        const qsizetype at = page.indexOf(QStringLiteral("id=\"%1\"").arg(year));
        if (at >= 0)
            InsertBeforeListEnd(page, at, entries[year]);
    }
    if (WriteSitePage(c, c.Site(QStringLiteral("years") + c.ext), page))
        ++c.pagesWritten;
    // The patch folder gets the same text, but this second copy does not count in pagesWritten.
    if (c.options.patchMode)
        WriteSitePage(c, c.Patch(QStringLiteral("years") + c.ext), page);
}

// Puts the full genre menu into the template first, so that every genre page carries it, then
// fills in and writes one page per genre.
void WriteGenrePages(HtmlSiteContext& c)
{
    QString templ;
    ReadTemplateFile(c.options.templateFolder + QStringLiteral("/genre") + c.ext, templ);
    FillCommonValues(c, templ);
    ReplaceMarker(templ, QStringLiteral("#GENRES_TITLE#"), Escape(SiteText(6433, u"Movies per genre")));
    const QString button = CutSection(templ, QStringLiteral("#GENRE_BUTTON_TEMPLATE_START#"), QStringLiteral("#GENRE_BUTTON_TEMPLATE_END#"), true);
    QString menu;
    for (const int genre : c.presentGenres) {
        // This genre gets no button in the menu, yet the second loop writes its page like the
        // others and the index page links to it.
        if (genre == 22)
            continue;
        const QString name = GenrePageName(genre);
        const QString display = Escape(GetGenreName(genre));
        if (button.isEmpty()) {
            menu += QStringLiteral("<a href=\"%1%2\" class=\"button button-gray\">%3</a>\r\n").arg(name, c.ext, display);
        } else {
            QString copy = button;
            // The button holds the same marker twice, first as link target and then as label, so
            // the order of these two calls matters. Before version 2 the target is given with
            // ".htm" added; later versions receive the bare name.
            ReplaceFirst(copy, QStringLiteral("#GENRE#"), c.version < 2 ? name + QStringLiteral(".htm") : name);
            ReplaceFirst(copy, QStringLiteral("#GENRE#"), display);
            menu += copy;
        }
    }
    InsertAtAnchor(templ, QStringLiteral("#GENRES_MENU#"), menu);
    const QString entryTemplate = c.options.useThumbnails ? c.thumbnailTemplate : c.listTemplate;
    bool first = true;
    for (const int genre : c.presentGenres) {
        const QString name = GenrePageName(genre);
        const QString display = Escape(GetGenreName(genre));
        // A movie keeps its genres as a string with one character per genre, so the genre number
        // has to be turned into that character before the search.
        const QChar code = GenreCodeOf(genre);
        QString page = templ;
        ReplaceMarker(page, QStringLiteral("#CURRENT_PAGE#"), name + c.ext);
        ReplaceMarker(page, QStringLiteral("#PAGE_TITLE#"), Escape(c.shortName) + QStringLiteral(" - ") + Escape(SiteText(3107, u"Genres")) + QStringLiteral(" - ") + display);
        ReplaceMarker(page, QStringLiteral("#CURRENT_GENRE#"), display);
        RemoveMarker(page, QStringLiteral("#MOVIE_LIST#"));
        QString entries;
        for (const int movie : c.exportList)
            if (Store().genres[movie].contains(code))
                entries += c.BuildThumbnailList(movie, movie, false, true, false, entryTemplate);
        // The search starts at position 0, since the page has no section marker for its movies.
        InsertBeforeListEnd(page, 0, entries);
        if (WriteSitePage(c, c.Site(QStringLiteral("genres/") + name + c.ext), page)) {
            ++c.pagesWritten;
            // The first genre page that could be written is also saved under the general name. If
            // a write fails, the flag stays set and the next genre takes that place. The extra
            // copy is not counted.
            if (first)
                WriteSitePage(c, c.Site(QStringLiteral("genres/genres") + c.ext), page);
            first = false;
        }
    }
}

