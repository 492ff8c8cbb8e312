#include "exchange/html/HtmlSiteGenerator.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/ProcessGlobals.h"
#include "collection/DateTexts.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/NameLookups.h"
#include "collection/RecordOperations.h"
#include "collection/SortKeys.h"
#include "collection/StoreClock.h"
#include "collection/TextCollation.h"
#include "collection/TitleTexts.h"
#include "collection/UserLocale.h"
#include "exchange/html/HtmlSiteContext.h"
#include "platform/RegularFileAccess.h"
#include "vocabulary/GenreTables.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <map>

using namespace HtmlTemplate;

namespace {

constexpr qint64 kMaxTemplateBytes = 16 * 1024 * 1024;
const QString kCrLf = QStringLiteral("\r\n");

void Status(const HtmlSiteProgress& progress, int number, const char16_t* english)
{
    if (progress.status)
        progress.status(SiteText(number, english));
}

bool Stopped(const HtmlSiteProgress& progress)
{
    return progress.stop && progress.stop->load();
}

// Makes the folder (and its parents) unless a part of it inside the site is
// a link or not a folder.
bool MakeSiteFolder(const QString& site, const QString& relative)
{
    QString path = site;
    for (const QString& part : relative.split(u'/', Qt::SkipEmptyParts)) {
        path += u'/' + part;
        const QFileInfo info(path);
        if (info.isSymLink() || (info.exists() && !info.isDir()))
            return false;
        if (!info.exists() && !QDir().mkdir(path))
            return false;
    }
    return true;
}

// Deletes the regular files of a folder of the site (links are removed as
// links; sub-folders stay).
void DeleteFilesOf(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.isDir() || info.isSymLink())
        return;
    QDir dir(folder);
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (file.isSymLink() || file.isFile())
            QFile::remove(file.filePath());
}

bool CopySiteFile(HtmlSiteContext& c, const QString& source, const QString& target)
{
    QByteArray bytes;
    if (!ReadRegularFile(source, 64 * 1024 * 1024, bytes))
        return false;
    if (!ReplaceRegularFile(target, bytes, nullptr, WriteDurability::Unsynced)) {
        c.writeFailed = true;
        return false;
    }
    return true;
}

// Copies the regular files of a folder (not its sub-folders).
void CopyFolderFiles(HtmlSiteContext& c, const QString& from, const QString& to, const QStringList& filters = {})
{
    const QFileInfo info(from);
    if (!info.isDir())
        return;
    for (const QFileInfo& file : QDir(from).entryInfoList(filters, QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
        if (file.isFile() && !file.isSymLink() && IsPlainFileName(file.fileName()))
            CopySiteFile(c, file.filePath(), to + u'/' + file.fileName());
}

// Copies the patch tree into the site itself.
void MergePatchTree(HtmlSiteContext& c, const QString& from, const QString& to, int depth = 0)
{
    if (depth > 4)
        return;
    for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (entry.isSymLink() || !IsPlainFileName(entry.fileName()))
            continue;
        if (entry.isDir()) {
            const QString relative = QDir(c.options.outputFolder).relativeFilePath(to + u'/' + entry.fileName());
            if (MakeSiteFolder(c.options.outputFolder, relative))
                MergePatchTree(c, entry.filePath(), to + u'/' + entry.fileName(), depth + 1);
        } else if (entry.isFile()) {
            CopySiteFile(c, entry.filePath(), to + u'/' + entry.fileName());
        }
    }
}

QString CreditLine(const HtmlSiteContext& c)
{
    const QString year = QString::number(StoreNow().date().year());
    QString line = SiteText(3105, u"");
    if (line.isEmpty())
        line = QStringLiteral("Made with #KIVO_SHORT# #KIVO_VERSION#, #CURRENT_YEAR#");
    line.replace(QLatin1String("#CURRENT_YEAR#"), year);
    for (int y = 2016; y <= 2023; ++y)
        line.replace(QString::number(y), year);
    line.replace(QLatin1String("#KIVO_VERSION#"), c.versionText);
    line.replace(QLatin1String("#KIVO_SHORT#"), c.shortName);
    return Escape(line);
}

// 'A' to 'Z' by the base letter of the first character, '0' for digits,
// '@' for every other start.
QChar LetterOf(int movie)
{
    const QString title = GetDisplayTitle(movie, true).trimmed();
    if (title.isEmpty())
        return u'@';
    const QString base = title.left(title.at(0).isHighSurrogate() ? 2 : 1).normalized(QString::NormalizationForm_KD);
    const QChar first = base.isEmpty() ? QChar() : base.at(0).toUpper();
    if (first >= u'A' && first <= u'Z')
        return first;
    if (first >= u'0' && first <= u'9')
        return u'0';
    return u'@';
}

struct IndexBuilder
{
    HtmlSiteContext& c;
    QString& page;
    const RowArray& sourceView;
    const QString& entryTemplate;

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

    void LatestAdditions()
    {
        const HtmlSiteOptions& o = c.options;
        if (!o.includeLatestAdditions) {
            RemoveSections(page, QStringLiteral("#LATEST_ADDITIONS_LINK_START#"), QStringLiteral("#LATEST_ADDITIONS_LINK_END#"));
            RemoveSections(page, QStringLiteral("#LATEST_ADDITIONS_START#"), QStringLiteral("#LATEST_ADDITIONS_END#"));
            return;
        }
        RowArray list;
        for (const int movie : sourceView)
            if (!Store().dateAdded[movie].isEmpty())
                list.append(movie);
        SortMovies(list, 24, 1, false);
        if (list.size() > std::max(0, o.numberOfLatestAdditions))
            list.resize(std::max(0, o.numberOfLatestAdditions));
        InsertAtAnchor(page, QStringLiteral("#LATEST_ADDITIONS#"), Entries(list, false, true, c.thumbnailTemplate, true));
        for (const char* marker : {"#LATEST_ADDITIONS_LINK_START#", "#LATEST_ADDITIONS_LINK_END#", "#LATEST_ADDITIONS_START#", "#LATEST_ADDITIONS_END#"})
            RemoveMarker(page, QLatin1String(marker));
    }

    void Favorites()
    {
        RowArray list;
        if (c.options.includeFavorites)
            for (const int movie : sourceView)
                if (IsFavorite(movie) && !Store().title[movie].isEmpty())
                    list.append(movie);
        if (list.isEmpty()) {
            RemoveSections(page, QStringLiteral("#MENU_FAVORITES_BEGIN#"), QStringLiteral("#MENU_FAVORITES_END#"));
            RemoveSections(page, QStringLiteral("#FAVORITES_START#"), QStringLiteral("#FAVORITES_END#"));
            return;
        }
        SortMovies(list, 1, 1, false);
        InsertAtAnchor(page, QStringLiteral("#FAVORITES#"), Entries(list, false, true, c.thumbnailTemplate, true));
        for (const char* marker : {"#MENU_FAVORITES_BEGIN#", "#MENU_FAVORITES_END#", "#FAVORITES_START#", "#FAVORITES_END#"})
            RemoveMarker(page, QLatin1String(marker));
    }

    void AllMovies()
    {
        if (!c.options.includeAllMovies) {
            RemoveSections(page, QStringLiteral("#ALL_MOVIES_LINK_START#"), QStringLiteral("#ALL_MOVIES_LINK_END#"));
            RemoveSections(page, QStringLiteral("#ALL_MOVIES_START#"), QStringLiteral("#ALL_MOVIES_END#"));
            return;
        }
        RowArray list = c.exportList;
        SortMovies(list, 0, c.options.sortOrder ? 1 : 0, false);
        const QString& templ = c.options.useThumbnails ? c.thumbnailTemplate : c.numberedListTemplate;
        InsertAtAnchor(page, QStringLiteral("#MOVIES_ALL#"), Entries(list, true, false, templ, true));
        for (const char* marker : {"#ALL_MOVIES_LINK_START#", "#ALL_MOVIES_LINK_END#", "#ALL_MOVIES_START#", "#ALL_MOVIES_END#"})
            RemoveMarker(page, QLatin1String(marker));
    }

    void LetterMenus(QChar letter, const QString& entries)
    {
        const QString l(letter);
        const QString moviesStart = QStringLiteral("#MOVIES_%1_BEGIN#").arg(l), moviesEnd = QStringLiteral("#MOVIES_%1_END#").arg(l);
        const QString menuStart = QStringLiteral("#MENU_%1_BEGIN#").arg(l), menuEnd = QStringLiteral("#MENU_%1_END#").arg(l);
        const qsizetype at = page.indexOf(moviesStart);
        if (at < 0)
            return;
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
        c.movieLetters.fill(u'@', s.SlotCount());
        std::map<QChar, QString> entries;
        for (const int movie : c.exportList) {
            const QChar letter = LetterOf(movie);
            c.movieLetters[movie] = letter;
            entries[letter] += c.BuildThumbnailList(movie, -1, false, false, false, entryTemplate);
        }
        const QString menuBegin = QStringLiteral("#MENU_LETTER_TEMPLATE_BEGIN#"), menuEnd = QStringLiteral("#MENU_LETTER_TEMPLATE_END#");
        const QString moviesBegin = QStringLiteral("#MOVIES_LETTER_TEMPLATE_BEGIN#"), moviesEnd = QStringLiteral("#MOVIES_LETTER_TEMPLATE_END#");
        const QString menuTemplate = CutSection(page, menuBegin, menuEnd, false) + kCrLf;
        const QString moviesTemplate = CutSection(page, moviesBegin, moviesEnd, false);
        for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
            QString menu = menuTemplate, movies = moviesTemplate;
            for (QString* copy : {&menu, &movies}) {
                ReplaceMarker(*copy, QStringLiteral("#LETTER_LOWERCASE#"), QString(QChar(letter).toLower()));
                ReplaceMarker(*copy, QStringLiteral("#LETTER_UPPERCASE#"), QString(QChar(letter)));
            }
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
            LetterMenus(QChar(letter), entries[QChar(letter)]);
        }
        RemoveSections(page, menuBegin, menuEnd);
        RemoveSections(page, moviesBegin, moviesEnd);
        LetterMenus(u'0', entries[u'0']);
        LetterMenus(u'@', entries[u'@']);
    }

    void Genres()
    {
        if (!c.genresOn) {
            RemoveSections(page, QStringLiteral("#GENRES_BEGIN#"), QStringLiteral("#GENRES_END#"));
            RemoveSections(page, QStringLiteral("#MENU_GENRES_BEGIN#"), QStringLiteral("#MENU_GENRES_END#"));
            return;
        }
        QString links;
        for (const int genre : c.presentGenres)
            links += QStringLiteral("<a href=\"genres/%1%2\" class=\"button button-gray\">%3</a>\r\n")
                         .arg(GenrePageName(genre), c.ext, Escape(GetGenreName(genre)));
        InsertAtAnchor(page, QStringLiteral("#GENRES#"), links);
        for (const char* marker : {"#GENRES_BEGIN#", "#GENRES_END#", "#MENU_GENRES_BEGIN#", "#MENU_GENRES_END#"})
            RemoveMarker(page, QLatin1String(marker));
    }

    void Years()
    {
        if (!c.yearsOn) {
            RemoveSections(page, QStringLiteral("#MENU_YEARS_BEGIN#"), QStringLiteral("#MENU_YEARS_END#"));
            RemoveSections(page, QStringLiteral("#YEARS_BEGIN#"), QStringLiteral("#YEARS_END#"));
            return;
        }
        QString links;
        for (const int year : c.years)
            links += QStringLiteral("<a href=\"years%1#%2\" class=\"button button-gray\">%2</a>\r\n").arg(c.ext).arg(year);
        InsertAtAnchor(page, QStringLiteral("#YEARS#"), links);
        for (const char* marker : {"#MENU_YEARS_BEGIN#", "#MENU_YEARS_END#", "#YEARS_BEGIN#", "#YEARS_END#"})
            RemoveMarker(page, QLatin1String(marker));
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
        const qsizetype at = page.indexOf(QLatin1String("#MOVIES_3D_BEGIN#"));
        if (at < 0)
            return;
        RemoveMarker(page, QStringLiteral("#MOVIES_3D_BEGIN#"));
        RemoveMarker(page, QStringLiteral("#MOVIES_3D_END#"));
        QString entries;
        for (const int movie : c.exportList)
            if (Is3D(movie))
                entries += c.BuildThumbnailList(movie, -1, false, false, false, entryTemplate);
        InsertBeforeListEnd(page, at, entries);
    }
};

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

void FillCommonValues(const HtmlSiteContext& c, QString& page)
{
    ReplaceMarker(page, QStringLiteral("#ROOT_TRANSLATION#"), Escape(c.shortName));
    ReplaceMarker(page, QStringLiteral("#COPYRIGHT_TRANSLATION#"), c.creditLine);
    ReplaceMarker(page, QStringLiteral("#KIVO_VERSION#"), c.versionText);
    ReplaceMarker(page, QStringLiteral("#COLLECTIONS_TRANSLATION#"), Escape(SiteText(3264, u"Collections")));
    ReplaceMarker(page, QStringLiteral("#YEARS_TRANSLATION#"), Escape(SiteText(6429, u"Years")));
    ReplaceMarker(page, QStringLiteral("#GENRES_TRANSLATION#"), Escape(SiteText(3107, u"Genres")));
}

void WriteCollectionPages(HtmlSiteContext& c)
{
    const MovieStore& s = Store();
    QVector<int> order;
    for (qsizetype i = 0; i < s.collectionIds.size() && i < s.collectionNames.size(); ++i)
        if (s.collectionIds.Signed(int(i)) >= 0 && s.collectionIds.Signed(int(i)) <= 999999)
            order.append(int(i));
    const auto sortText = [&s](int i) {
        const QString sort = i < s.collectionSortNames.size() ? s.collectionSortNames[i] : QString();
        return sort.isEmpty() ? s.collectionNames[i] : sort;
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return CompareTextUserLocale(sortText(a), sortText(b)) < 0; });

    QString list;
    if (ReadTemplateFile(c.options.templateFolder + QStringLiteral("/collections") + c.ext, list)) {
        FillCommonValues(c, list);
        RemoveSections(list, QStringLiteral("#THUMBNAIL_TEMPLATE_START#"), QStringLiteral("#THUMBNAIL_TEMPLATE_END#"));
        QString entries;
        for (const int i : order) {
            const QString id = QString::asprintf("%06d", int(s.collectionIds.Signed(i)));
            QString entry = c.thumbnailTemplate;
            entry.replace(QLatin1String("#RELATIVE_PATH#movies/"), QLatin1String("./"));
            ReplaceMarker(entry, QStringLiteral("#NUMBER#"), QString());
            ReplaceMarker(entry, QStringLiteral("#TITLE#"), Escape(sortText(i)));
            ReplaceMarker(entry, QStringLiteral("#INDEX#"), id);
            const QString cover = QStringLiteral("c%1.jpg").arg(id);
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
        for (const int movie : c.exportList)
            if (s.collectionId.Signed(movie) == collectionId)
                members.append(movie);
        SortMovies(members, 1, 0, true);
        QString entries;
        for (const int movie : members) {
            QString entry = c.thumbnailTemplate;
            ReplaceMarker(entry, QStringLiteral("#TITLE#"), Escape(s.title[movie]));
            ReplaceMarker(entry, QStringLiteral("#RELATIVE_PATH#"), QStringLiteral("../"));
            ReplaceMarker(entry, QStringLiteral("#NUMBER#"), QString());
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

void WriteYearsPage(HtmlSiteContext& c, const QString& templ)
{
    QString page = templ;
    FillCommonValues(c, page);
    ReplaceMarker(page, QStringLiteral("#PAGE_TITLE#"), Escape(c.shortName + QStringLiteral(" - ") + SiteText(6429, u"Years")));
    ReplaceMarker(page, QStringLiteral("#YEARS_TITLE#"), Escape(SiteText(6432, u"Movies per year")));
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
    const qsizetype templateAt = page.indexOf(sectionBegin);
    const QString section = CutSection(page, sectionBegin, QStringLiteral("#YEAR_SECTION_TEMPLATE_END#"), true);
    QString sections;
    for (const int year : c.years) {
        QString copy = section;
        ReplaceMarker(copy, QStringLiteral("#YEAR#"), QString::number(year));
        sections += copy;
    }
    if (c.version >= 2)
        InsertAtAnchor(page, QStringLiteral("#YEARS_LIST#"), sections);
    else if (templateAt >= 0 && !section.isEmpty())
        page.insert(std::min(templateAt, page.size()), sections);

    // One insertion per year, the year's movies in title order.
    HtmlSiteContext plain = c;
    plain.options.addYearToTitle = false;
    QStringList order;
    QHash<QString, QString> entries;
    for (const int movie : c.exportList) {
        const QString year = Store().year[movie];
        if (year.isEmpty())
            continue;
        if (!entries.contains(year))
            order << year;
        entries[year] += plain.BuildThumbnailList(movie, movie, false, false, false, c.options.useThumbnails ? c.thumbnailTemplate : c.listTemplate);
    }
    for (const QString& year : order) {
        const qsizetype at = page.indexOf(QStringLiteral("id=\"") + Escape(year));
        if (at >= 0)
            InsertBeforeListEnd(page, at, entries[year]);
    }
    if (WriteSitePage(c, c.Site(QStringLiteral("years") + c.ext), page))
        ++c.pagesWritten;
    if (c.options.patchMode)
        WriteSitePage(c, c.Patch(QStringLiteral("years") + c.ext), page);
}

void WriteGenrePages(HtmlSiteContext& c)
{
    QString templ;
    ReadTemplateFile(c.options.templateFolder + QStringLiteral("/genre") + c.ext, templ);
    FillCommonValues(c, templ);
    ReplaceMarker(templ, QStringLiteral("#GENRES_TITLE#"), Escape(SiteText(6433, u"Movies per genre")));
    const QString button = CutSection(templ, QStringLiteral("#GENRE_BUTTON_TEMPLATE_START#"), QStringLiteral("#GENRE_BUTTON_TEMPLATE_END#"), true);
    QString menu;
    for (const int genre : c.presentGenres) {
        if (genre == 22)
            continue;
        const QString name = GenrePageName(genre);
        const QString display = Escape(GetGenreName(genre));
        if (button.isEmpty()) {
            menu += QStringLiteral("<a href=\"%1%2\" class=\"button button-gray\">%3</a>\r\n").arg(name, c.ext, display);
        } else {
            QString copy = button;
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
        InsertBeforeListEnd(page, 0, entries);
        if (WriteSitePage(c, c.Site(QStringLiteral("genres/") + name + c.ext), page)) {
            ++c.pagesWritten;
            if (first)
                WriteSitePage(c, c.Site(QStringLiteral("genres/genres") + c.ext), page);
            first = false;
        }
    }
}

} // namespace

QString SiteText(int number, const char16_t* english, bool strip)
{
    const QString text = LanguageTable::Instance().GetText(number, strip);
    return text.isEmpty() ? QString::fromUtf16(english) : text;
}

bool ReadTemplateFile(const QString& path, QString& text)
{
    text.clear();
    QByteArray bytes;
    if (!ReadRegularFile(path, kMaxTemplateBytes, bytes))
        return false;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    text = QString::fromUtf8(bytes);
    text.remove(u'\r');
    text.replace(u'\n', kCrLf);
    return true;
}

QChar GenreCodeOf(int genre)
{
    if (genre < 0 || genre >= int(GenreCodes.size()) || GenreCodes[genre].isEmpty())
        return QChar();
    return GenreCodes[genre].at(0);
}

bool WriteSitePage(HtmlSiteContext& context, const QString& path, const QString& page)
{
    QString encoded = EncodePage(page);
    encoded.replace(kCrLf, QStringLiteral("\n"));
    if (ReplaceRegularFile(path, encoded.toUtf8(), nullptr, WriteDurability::Unsynced))
        return true;
    context.writeFailed = true;
    return false;
}

QString HtmlSiteContext::BuildThumbnailList(int movie, int row, bool showNumber, bool relative, bool forceCover,
                                            const QString& entryTemplate) const
{
    const MovieStore& s = Store();
    QString title = Escape(GetDisplayTitle(movie, false));
    if (title.isEmpty() || s.title[movie].isEmpty())
        return QString();
    if (Is3D(movie))
        title += QStringLiteral("&nbsp;") + Escape(SiteText(2503, u"3D"));
    if (options.addYearToTitle && !s.year[movie].isEmpty())
        title += QStringLiteral("&nbsp;&nbsp;(") + Escape(s.year[movie]) + u')';
    QString entry = entryTemplate;
    const QString prefix = relative ? QStringLiteral("../") : QString();
    if (options.useThumbnails || forceCover) {
        const QString cover = coverNames.value(movie);
        ReplaceMarker(entry, QStringLiteral("#COVER#"),
                      cover.isEmpty() ? prefix + QStringLiteral("img/no-image.png") : prefix + QStringLiteral("covers/") + cover);
    }
    QString number;
    switch (Settings().NumberDisplayMode) {
    case 1: number = QString::number(row); break;
    case 2: number = Escape(s.customNumber[movie]); break;
    default: number = QString::number(s.runningNumber.Signed(movie)); break;
    }
    if (showNumber && options.useThumbnails)
        number += QStringLiteral("<br/>");
    ReplaceMarker(entry, QStringLiteral("#INDEX#"), QString::number(movie + 1));
    ReplaceMarker(entry, QStringLiteral("#RELATIVE_PATH#"), prefix);
    ReplaceMarker(entry, QStringLiteral("#NUMBER#"), showNumber ? number : QString());
    ReplaceMarker(entry, QStringLiteral("#TITLE#"), title);
    return entry + kCrLf;
}

QStringList ListTemplateSets(const QString& templatesFolder)
{
    QStringList sets;
    for (const QFileInfo& entry : QDir(templatesFolder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        if (QFileInfo(entry.filePath() + QStringLiteral("/index.html")).isFile()
            || QFileInfo(entry.filePath() + QStringLiteral("/index.htm")).isFile())
            sets << entry.fileName();
    return sets;
}

HtmlSiteResult GenerateHtmlSite(const HtmlSiteOptions& options, const HtmlSiteProgress& progress)
{
    HtmlSiteResult result;
    HtmlSiteContext c;
    c.options = options;
    HtmlSiteOptions& o = c.options;
    const MovieStore& s = Store();
    o.outputFolder = QDir::cleanPath(QDir(o.outputFolder).absolutePath());
    if (o.resultsOnly)
        o.patchMode = false;
    o.patchFrom = std::clamp(o.patchFrom, 0, s.SlotCount());
    c.shortName = ProductTitle.left(4);
    c.versionText = QString::asprintf("%d.%02d", ProgramVersion / 100, ProgramVersion % 100);
    c.creditLine = CreditLine(c);

    // Template set.
    QString index;
    const bool haveIndexHtml = ReadTemplateFile(o.templateFolder + QStringLiteral("/index.html"), index);
    c.version = haveIndexHtml ? ReadVersion(index) : 1;
    c.ext = PageExtension(c.version);
    c.pictureFolder = QFileInfo(o.templateFolder + QStringLiteral("/img")).isDir() ? QStringLiteral("img") : QStringLiteral("gif");
    c.collectionsOn = o.includeCollections && QFileInfo(o.templateFolder + QStringLiteral("/collections") + c.ext).isFile();

    Status(progress, 6412, u"Reading templates...");
    if (index.isEmpty() && !ReadTemplateFile(o.templateFolder + QStringLiteral("/index") + c.ext, index)) {
        result.error = QStringLiteral("The template set has no index page: %1").arg(o.templateFolder);
        return result;
    }
    if (c.version == 1)
        index.replace(QLatin1String(".html"), QLatin1String(".htm"));
    FillIndexValues(c, index);

    // Export list.
    if (o.resultsOnly) {
        for (const int movie : o.resultRows)
            if (movie >= 0 && movie < s.SlotCount() && !s.title[movie].isEmpty())
                c.exportList.append(movie);
    } else {
        for (int movie = 0; movie < s.SlotCount(); ++movie)
            if (!s.title[movie].isEmpty())
                c.exportList.append(movie);
    }
    ReplaceMarker(index, QStringLiteral("#TOTAL#"), QString::number(c.exportList.size()));

    // Folders.
    Status(progress, 6414, u"Creating directories...");
    if (!QDir().mkpath(o.outputFolder) || QFileInfo(o.outputFolder).isSymLink()) {
        result.error = QStringLiteral("The site folder cannot be made: %1").arg(o.outputFolder);
        return result;
    }
    QStringList folders = {QStringLiteral("movies"), QStringLiteral("genres"), QStringLiteral("covers"), c.pictureFolder};
    if (c.collectionsOn)
        folders << QStringLiteral("collections");
    if (o.showCastPhotos)
        folders << QStringLiteral("actors");
    if (o.patchMode) {
        folders << QStringLiteral("patch") << QStringLiteral("patch/movies") << QStringLiteral("patch/genres") << QStringLiteral("patch/covers");
        if (o.showCastPhotos)
            folders << QStringLiteral("patch/actors");
    }
    for (const QString& folder : folders)
        if (!MakeSiteFolder(o.outputFolder, folder)) {
            result.error = QStringLiteral("A folder of the site is a link or cannot be made: %1").arg(c.Site(folder));
            return result;
        }

    Status(progress, 6415, u"Deleting old files...");
    const QStringList cleared = o.patchMode
        ? QStringList{QStringLiteral("patch"), QStringLiteral("patch/movies"), QStringLiteral("patch/genres"), QStringLiteral("patch/covers"),
                      QStringLiteral("patch/collections"), QStringLiteral("patch/actors")}
        : QStringList{QString(), QStringLiteral("covers"), QStringLiteral("collections"), QStringLiteral("actors"),
                      QStringLiteral("movies"), QStringLiteral("genres")};
    for (const QString& folder : cleared)
        DeleteFilesOf(folder.isEmpty() ? o.outputFolder : c.Site(folder));
    DeleteFilesOf(c.Site(c.pictureFolder));

    // The database copy lies beside the site, never inside it.
    if (o.createBackup && !o.backupFolder.isEmpty() && QFileInfo(o.databaseFile).isFile()) {
        const QString backup = QDir::cleanPath(QDir(o.backupFolder).absolutePath());
        const bool inside = backup == o.outputFolder || backup.startsWith(o.outputFolder + u'/');
        if (!inside && QDir().mkpath(backup) && !QFileInfo(backup).isSymLink())
            CopySiteFile(c, o.databaseFile, backup + QStringLiteral("/kivo.dat"));
    }

    // The movies whose covers, photos and pages this run writes.
    RowArray loopSet;
    if (o.resultsOnly)
        loopSet = c.exportList;
    else
        for (int movie = o.patchMode ? o.patchFrom : 0; movie < s.SlotCount(); ++movie)
            loopSet.append(movie);

    if (Stopped(progress)) {
        result.aborted = true;
        return result;
    }
    if (o.useCustomJpegQuality)
        Status(progress, 6416, u"Converting thumbnails to lower quality...");
    else
        Status(progress, 6417, u"Copying thumbnails...");
    if (o.showCastPhotos)
        Status(progress, 6427, u"Copying Actor photos...");
    ConvertSitePictures(c, loopSet);

    CopyFolderFiles(c, o.templateFolder, o.outputFolder, {QStringLiteral("*.css")});
    if (o.patchMode)
        CopyFolderFiles(c, o.templateFolder, c.Patch(QString()), {QStringLiteral("*.css")});
    if (QFileInfo(o.templateFolder + QStringLiteral("/favicon.ico")).isFile())
        CopySiteFile(c, o.templateFolder + QStringLiteral("/favicon.ico"), c.Site(QStringLiteral("favicon.ico")));
    CopyFolderFiles(c, o.templateFolder + u'/' + c.pictureFolder, c.Site(c.pictureFolder));

    if (Stopped(progress)) {
        result.aborted = true;
        return result;
    }

    // Present genres and years.
    QString yearsTemplate;
    c.yearsOn = o.includeYears && ReadTemplateFile(o.templateFolder + QStringLiteral("/years") + c.ext, yearsTemplate);
    c.genresOn = o.includeGenres;
    if (c.genresOn)
        for (int genre = 0; genre < int(GenreCodes.size()); ++genre) {
            const QChar code = GenreCodeOf(genre);
            if (code.isNull())
                continue;
            for (const int movie : c.exportList)
                if (s.genres[movie].contains(code)) {
                    c.presentGenres.append(genre);
                    break;
                }
        }
    QSet<int> yearSet;
    for (int movie = 0; movie < s.SlotCount(); ++movie) {
        const int year = s.year[movie].trimmed().toInt();
        if (year != 0)
            yearSet.insert(year);
    }
    c.years = QVector<int>(yearSet.begin(), yearSet.end());
    std::sort(c.years.begin(), c.years.end(), std::greater<int>());

    // Index page.
    Status(progress, 6418, u"Creating index.htm...");
    c.thumbnailTemplate = CutSection(index, QStringLiteral("#THUMBNAIL_TEMPLATE_START#"), QStringLiteral("#THUMBNAIL_TEMPLATE_END#"), true);
    RemoveSections(index, QStringLiteral("#YEAR_TEMPLATE_START#"), QStringLiteral("#YEAR_TEMPLATE_END#"));
    RowArray sourceView;
    if (o.resultsOnly)
        sourceView = c.exportList;
    else
        for (int movie = 0; movie < s.SlotCount(); ++movie)
            if (!s.title[movie].isEmpty())
                sourceView.append(movie);
    const QString noTemplate;
    IndexBuilder builder{c, index, sourceView, noTemplate};
    builder.LatestAdditions();
    builder.Favorites();
    c.numberedListTemplate = CutSection(index, QStringLiteral("#NUMBERED_LIST_TEMPLATE_START#"), QStringLiteral("#NUMBERED_LIST_TEMPLATE_END#"), true);
    c.listTemplate = CutSection(index, QStringLiteral("#LIST_TEMPLATE_START#"), QStringLiteral("#LIST_TEMPLATE_END#"), true);
    const QString entryTemplate = o.useThumbnails ? c.thumbnailTemplate : c.listTemplate;
    IndexBuilder lists{c, index, sourceView, entryTemplate};
    lists.AllMovies();
    Status(progress, 6413, u"Sorting movies...");
    SortMovies(c.exportList, 1, 0, true);
    lists.Letters();
    lists.Genres();
    lists.Years();
    KeepOrRemoveSection(index, QStringLiteral("#MENU_COLLECTIONS_BEGIN#"), QStringLiteral("#MENU_COLLECTIONS_END#"), c.collectionsOn);
    lists.ThreeD();
    QString counter;
    ReadTemplateFile(o.templateFolder + QStringLiteral("/counter") + c.ext, counter);
    InsertAtAnchor(index, QStringLiteral("#COUNTER#"), counter);
    result.indexPage = c.Site(QStringLiteral("index") + c.ext);
    if (WriteSitePage(c, result.indexPage, index))
        ++c.pagesWritten;
    if (o.patchMode)
        WriteSitePage(c, c.Patch(QStringLiteral("index") + c.ext), index);

    if (c.collectionsOn)
        WriteCollectionPages(c);
    if (c.yearsOn)
        WriteYearsPage(c, yearsTemplate);
    if (c.genresOn)
        WriteGenrePages(c);

    // Movie pages; previous and next follow the site's own order of pages.
    Status(progress, 6419, u"Creating individual movie pages...");
    RowArray pageOrder;
    if (o.resultsOnly)
        pageOrder = o.resultRows;
    else
        for (int movie = 0; movie < s.SlotCount(); ++movie)
            pageOrder.append(movie);
    RowArray titledOrder;
    for (const int movie : pageOrder)
        if (movie >= 0 && movie < s.SlotCount() && !s.title[movie].isEmpty())
            titledOrder.append(movie);
    QVector<bool> usedGenres(int(GenreCodes.size()), false);
    WriteMoviePages(c, loopSet, titledOrder, usedGenres, progress.stop);
    if (Stopped(progress)) {
        result.aborted = true;
        return result;
    }

    if (o.patchMode) {
        MergePatchTree(c, c.Patch(QString()), o.outputFolder);
        for (int genre = 0; genre < usedGenres.size(); ++genre) {
            const QString name = QStringLiteral("genres/") + GenrePageName(genre) + c.ext;
            if (usedGenres[genre] && QFileInfo(c.Site(name)).isFile())
                CopySiteFile(c, c.Site(name), c.Patch(name));
        }
    }

    result.nextPatchFrom = s.SlotCount();
    result.pagesWritten = c.pagesWritten;
    result.moviePagesWritten = c.moviePagesWritten;
    result.picturesWritten = c.picturesWritten;
    result.completed = true;
    if (c.writeFailed)
        result.error = QStringLiteral("Some files of the site could not be written.");
    Status(progress, 6420, u"Done.");
    return result;
}

HtmlSiteOptions HtmlSiteOptionsFromSettings(const QString& templateFolder, const QString& outputFolder, bool resultsOnly)
{
    const AppSettings& st = Settings();
    HtmlSiteOptions o;
    o.templateFolder = templateFolder;
    o.outputFolder = outputFolder;
    o.backupFolder = HtmlBackupFolderFor(outputFolder);
    o.databaseFile = GetDatabaseFolder() + QStringLiteral("/kivo.dat");
    o.coversFolder = GetCoversFolder();
    o.actorsFolder = GetActorsFolder(GetDatabaseFolder());
    o.patchFrom = st.CreateHTMLPatchFrom;
    o.resultsOnly = resultsOnly;
    if (resultsOnly) {
        const RowArray& rows = Views().CurrentRows();
        o.resultRows = rows;
    }
    o.useThumbnails = st.UseThumbnailsInHtmlExport;
    o.addYearToTitle = st.AddYearToTitleInHtmlExport;
    o.includeLatestAdditions = st.IncludeLatestAdditions;
    o.numberOfLatestAdditions = st.NumberOfLatestAdditions;
    o.includeAllMovies = st.IncludeAllMovies;
    o.sortOrder = st.HTMLSortOrder;
    o.includeFavorites = st.IncludeFavorites;
    o.includeGenres = st.IncludeGenresInHtmlExport;
    o.include3D = st.Include3DInHtmlExport;
    o.includeYears = st.IncludeYearsInHtmlExport;
    o.includeCollections = st.IncludeCollectionsInHtmlExport;
    o.showCastPhotos = st.ShowCastPhotosInHtmlExport;
    o.includePlayer = st.IncludePlayerInHtmlExport;
    o.includeTomatometer = st.IncludeTomatometerInHtmlExport;
    o.useCustomJpegQuality = st.UseCustomJPEGQualityInHtmlExport;
    o.jpegQuality = st.CustomJPEGQualityInHtmlExport;
    o.resizeCovers = st.ResizeThumbnailsInHtmlExport;
    o.coverHeight = st.ThumbnailHeightInHtmlExport;
    o.createBackup = st.CreateBackupWhenExportingHTML;
    o.imdbSite = st.ImdbSite;
    o.tmdbSite = st.TmdbSite;
    o.tomatoesSite = st.RottenTomatoesSite;
    return o;
}

QString HtmlBackupFolderFor(const QString& outputFolder)
{
    QString folder = QDir::cleanPath(outputFolder);
    return folder + QStringLiteral("-backup");
}
