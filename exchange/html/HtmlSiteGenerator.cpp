/*
 * Builds a static web site from the movie store and a folder of page templates. GenerateHtmlSite
 * runs the steps in a fixed order: read the index template, choose the movies, make the folders,
 * clear earlier output, write pictures, then index, collection, years, genre and movie pages. The
 * steps share one HtmlSiteContext, and WriteSitePage and CopySiteFile record in it each file they
 * write. Those records become the site's file list when the run ends, and a later full run deletes
 * by that list. A patch run writes part of its output below patch/ as well and then merges it into
 * the site.
 */
#include "exchange/html/HtmlSiteGenerator.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/ProcessGlobals.h"
#include "app/ProgramOwnTexts.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "collection/StoreClock.h"
#include "collection/TitleTexts.h"
#include "exchange/html/HtmlSiteContext.h"
#include "exchange/html/HtmlSiteOwnFiles.h"
#include "platform/JobSteps.h"
#include "platform/RegularFileAccess.h"
#include "platform/SafeFileCopy.h"
#include "vocabulary/GenreTables.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

using namespace HtmlTemplate;

namespace {

constexpr qint64 kMaxTemplateBytes = 16 * 1024 * 1024;
// Page text uses CR LF in memory; WriteSitePage turns each pair into a single line feed before
// saving.
const QString kCrLf = QStringLiteral("\r\n");

void Status(const HtmlSiteProgress& progress, int number, const char16_t* english)
{
    if (progress.status)
        progress.status(SiteText(number, english));
}

// The numbered error text with the path filled in.
QString SiteError(int number, const QString& path = QString())
{
    // Only a null path picks the plain text. An empty but non-null path still goes through
    // FormatText.
    return path.isNull() ? GetText(number) : FormatText(number, QStringLiteral("%s"), path);
}

// The flag may be set while the run is going on, hence the atomic load; without a flag a run
// cannot be stopped. Work is not interrupted by this test, it just tells the caller to return at
// the next checkpoint.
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
        // The path grows part by part, so "patch/movies" checks and makes patch first and then
        // patch/movies. The site folder itself is not tested here; the caller has done that.
        path += u'/' + part;
        const QFileInfo info(path);
        // The link test stands apart from exists(), which follows links: a link to a missing
        // target would otherwise look like a free name and reach mkdir.
        if (info.isSymLink() || (info.exists() && !info.isDir()))
            return false;
        if (!info.exists() && !QDir().mkdir(path))
            return false;
    }
    return true;
}

// The list of the files a run wrote, kept in the site folder: a full run
// clears the generated ones among them and never a file the user put there.
const QString kManifestName = QStringLiteral(".kivo-site-files");
constexpr qint64 kMaxManifestBytes = 32 * 1024 * 1024;

// Reports through present whether the list could be read, apart from what it holds. A list that
// was read but has no acceptable line gives an empty result with present true, and
// EarlierSiteFiles then does not fall back to searching the folders.
QStringList ReadSiteManifest(const QString& site, const QSet<QString>& personKeys, bool& present)
{
    QByteArray bytes;
    present = ReadRegularFile(site + u'/' + kManifestName, kMaxManifestBytes, bytes);
    QStringList files;
    // Each line must pass IsGeneratedSiteFile, because the caller deletes what is returned here.
    // Empty parts are skipped, so the line feed at the end of the list makes no entry.
    for (const QString& line : QString::fromUtf8(bytes).split(u'\n', Qt::SkipEmptyParts))
        if (IsGeneratedSiteFile(site, line, personKeys))
            files << line;
    return files;
}

void WriteSiteManifest(HtmlSiteContext& c)
{
    // The set has no stable order, so the paths are sorted to give the same list for the same
    // files. A run that wrote nothing still leaves a list of one empty line, which reads back as
    // present and without files.
    QStringList files(c.siteFiles.begin(), c.siteFiles.end());
    files.sort();
    const QByteArray bytes = (files.join(u'\n') + u'\n').toUtf8();
    // The list decides what a later run may remove: it reaches the disk.
    if (!ReplaceRegularFile(c.Site(kManifestName), bytes))
        c.writeFailed = true;
    PassJobStep("html site: file list written");
}

// The generated files of the site that earlier runs wrote: those of the
// list, or for an older site without it those the folders hold by the
// generator's names; none for a folder that holds no site.
QStringList EarlierSiteFiles(const HtmlSiteContext& c)
{
    bool present = false;
    const QStringList listed = ReadSiteManifest(c.options.outputFolder, c.personKeys, present);
    if (present)
        return listed;
    // Without a list, an index page at the top is what marks the folder as a site; otherwise
    // nothing in it is offered for deletion.
    if (!QFileInfo(c.Site(QStringLiteral("index.html"))).isFile() && !QFileInfo(c.Site(QStringLiteral("index.htm"))).isFile())
        return {};
    return FindGeneratedSiteFiles(c.options.outputFolder, false, c.personKeys);
}

// Writes the list of the site's own files whenever the run ends.
struct SiteManifestWriter
{
    // Held by reference, so the context must outlive this object. GenerateHtmlSite declares it
    // after the context, and locals are destroyed in reverse order.
    HtmlSiteContext& c;
    ~SiteManifestWriter() { WriteSiteManifest(c); }
};

// Returns false in two cases that differ for the run: an unreadable source leaves writeFailed
// alone, while a failed copy sets it and so leads to an error text at the end. Only a finished
// copy is noted as a site file.
bool CopySiteFile(HtmlSiteContext& c, const QString& source, const QString& target)
{
    // A source that cannot be read is passed over, as a missing one.
    RegularFileSource file = RegularFileSource::Open(source);
    if (!file.IsOpen())
        return false;
    FileCopyOptions options;
    options.synced = false; // the site is made again from the data
    if (!CopyRegularFile(file, target, options).Ok()) {
        c.writeFailed = true;
        return false;
    }
    c.NoteWritten(target);
    return true;
}

// The copy of the database in the backup folder, kept as safely as the
// database itself; false when the folder is inside the site, a link or not
// a folder, or the copy could not be read or written.
bool CopyDatabaseBeside(const HtmlSiteOptions& o, const QString& backup)
{
    // The added slash keeps a sibling from counting as inside: for the site /out/site, the folder
    // /out/site-backup passes and /out/site/backup is refused. The comparison is plain text, so
    // both paths must be absolute and cleaned beforehand. It comes before mkpath, so a refused
    // folder is not created.
    const bool inside = backup == o.outputFolder || backup.startsWith(o.outputFolder + u'/');
    if (inside || !QDir().mkpath(backup) || QFileInfo(backup).isSymLink() || !QFileInfo(backup).isDir())
        return false;
    // Uses the default copy options, unlike CopySiteFile, which turns syncing off for files that
    // can be made again.
    return CopyRegularFile(o.databaseFile, backup + QStringLiteral("/kivo.dat")).Ok();
}

// Copies the regular files of a folder (not its sub-folders).
void CopyFolderFiles(HtmlSiteContext& c, const QString& from, const QString& to, const QStringList& filters = {})
{
    const QFileInfo info(from);
    if (!info.isDir())
        return;
    // QDir::Files also lists links that point to files, so links are filtered out separately. An
    // empty filter list takes every file name.
    for (const QFileInfo& file : QDir(from).entryInfoList(filters, QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
        if (file.isFile() && !file.isSymLink() && IsPlainFileName(file.fileName()))
            CopySiteFile(c, file.filePath(), to + u'/' + file.fileName());
}

// Copies what this run wrote into the patch folder into the site itself
// (a file the user keeps in the patch folder stays there alone).
void MergePatchTree(HtmlSiteContext& c)
{
    const QString prefix = QStringLiteral("patch/");
    QStringList written;
    // The paths are gathered first because CopySiteFile inserts into siteFiles, and changing the
    // set while iterating over it would invalidate the loop. Earlier patch/ paths were left out
    // when the run began, so what matches here was written by this run.
    for (const QString& relative : c.siteFiles)
        if (relative.startsWith(prefix))
            written << relative;
    written.sort();
    for (const QString& relative : written) {
        // For "patch/movies/7.html" the target is "movies/7.html" and the folder part "movies". A
        // name without a slash, such as "index.html", lies at the top and needs no folder.
        const QString target = relative.mid(prefix.size());
        const qsizetype slash = target.lastIndexOf(u'/');
        if (slash < 0 || MakeSiteFolder(c.options.outputFolder, target.left(slash)))
            CopySiteFile(c, c.Site(relative), c.Site(target));
    }
}

QString CreditLine(const HtmlSiteContext& c)
{
    const QString year = QString::number(StoreNow().date().year());
    QString line = SiteText(3105, u"");
    if (line.isEmpty())
        line = QStringLiteral("Made with #KIVO_SHORT# #KIVO_VERSION#, #CURRENT_YEAR#");
    line.replace(QLatin1String("#CURRENT_YEAR#"), year);
    // A translated text may carry a fixed year; any from 2016 to 2023 becomes the current one.
    // This runs before the version and the name go in, so digits in those stay as they are.
    // Escaping comes last and covers the inserted values too.
    for (int y = 2016; y <= 2023; ++y)
        line.replace(QString::number(y), year);
    line.replace(QLatin1String("#KIVO_VERSION#"), c.versionText);
    line.replace(QLatin1String("#KIVO_SHORT#"), c.shortName);
    return Escape(line);
}

// 'A' to 'Z' by the base letter of the first character, '0' for digits,
// '@' for every other start.
} // namespace

QString SiteText(int number, const char16_t* english, bool strip)
{
    const QString text = LanguageTable::Instance().GetText(number, strip);
    // An empty table entry counts as missing. The strip flag reaches only the table lookup, so the
    // English fallback is returned exactly as given.
    return text.isEmpty() ? QString::fromUtf16(english) : text;
}

bool ReadTemplateFile(const QString& path, QString& text)
{
    // Cleared before reading so that a failure leaves an empty text; GenerateHtmlSite relies on
    // this when it decides whether to try the second index name.
    text.clear();
    QByteArray bytes;
    if (!ReadRegularFile(path, kMaxTemplateBytes, bytes))
        return false;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    text = QString::fromUtf8(bytes);
    // Dropping every CR first makes files with LF and with CR LF come out alike. Replacing LF
    // directly would turn an existing CR LF into CR CR LF.
    text.remove(u'\r');
    text.replace(u'\n', kCrLf);
    return true;
}

int SiteYearOf(int movie)
{
    // toInt gives 0 for text that is not wholly a number, so " 1999 " yields 1999 while
    // "1999-2001" and an empty field yield 0.
    return Store().year[movie].trimmed().toInt();
}

QChar GenreCodeOf(int genre)
{
    // The null character stands for "no code"; callers must test isNull before searching a movie's
    // genres with it.
    if (genre < 0 || genre >= int(GenreCodes.size()) || GenreCodes[genre].isEmpty())
        return QChar();
    return GenreCodes[genre].at(0);
}

bool WriteSitePage(HtmlSiteContext& context, const QString& path, const QString& page)
{
    QString encoded = EncodePage(page);
    encoded.replace(kCrLf, QStringLiteral("\n"));
    if (ReplaceRegularFile(path, encoded.toUtf8(), nullptr, WriteDurability::Unsynced)) {
        context.NoteWritten(path);
        PassJobStep("html site: page written");
        return true;
    }
    // A failed page does not end the run. The flag is kept and turned into one error text after
    // the remaining steps.
    context.writeFailed = true;
    return false;
}

void HtmlSiteContext::NoteWritten(const QString& path)
{
    const QString prefix = options.outputFolder + u'/';
    // A path outside the output folder is ignored. With the site /out/site,
    // "/out/site/movies/3.html" is stored as "movies/3.html"; the match is textual, so paths
    // should be built with Site or Patch.
    if (path.startsWith(prefix))
        siteFiles.insert(path.mid(prefix.size()));
}

QString HtmlSiteContext::BuildThumbnailList(int movie, int row, bool showNumber, bool relative, bool forceCover,
                                            const QString& entryTemplate) const
{
    const MovieStore& s = Store();
    QString title = Escape(GetDisplayTitle(movie, false));
    // Both the display title and the stored title must be non-empty, so a display text made up for
    // an untitled movie gives no entry.
    if (title.isEmpty() || s.title[movie].isEmpty())
        return QString();
    if (Is3D(movie))
        title += QStringLiteral("&nbsp;") + Escape(SiteText(2503, u"3D"));
    if (options.addYearToTitle && !s.year[movie].isEmpty())
        title += QStringLiteral("&nbsp;&nbsp;(") + Escape(s.year[movie]) + u')';
    QString entry = entryTemplate;
    const QString prefix = relative ? QStringLiteral("../") : QString();
    // When neither condition holds, the #COVER# marker is left in the entry. A movie without a
    // name in coverNames gets the placeholder picture.
    if (options.useThumbnails || forceCover) {
        const QString cover = coverNames.value(movie);
        ReplaceMarker(entry, QStringLiteral("#COVER#"),
                      cover.isEmpty() ? prefix + QStringLiteral("img/no-image.png") : prefix + QStringLiteral("covers/") + cover);
    }
    QString number;
    // Mode 1 shows the position in the list, mode 2 the user's own number, which is free text and
    // therefore escaped, and any other mode the running number.
    switch (Settings().NumberDisplayMode) {
    case 1: number = QString::number(row); break;
    case 2: number = Escape(s.customNumber[movie]); break;
    default: number = QString::number(s.runningNumber.Signed(movie)); break;
    }
    if (showNumber && options.useThumbnails)
        number += QStringLiteral("<br/>");
    // The index is the slot plus one, so slot 0 gives 1. The title is filled in last, so a marker
    // name that occurs inside a title is not expanded here.
    ReplaceMarker(entry, QStringLiteral("#INDEX#"), QString::number(movie + 1));
    ReplaceMarker(entry, QStringLiteral("#RELATIVE_PATH#"), prefix);
    ReplaceMarker(entry, QStringLiteral("#NUMBER#"), showNumber ? number : QString());
    ReplaceMarker(entry, QStringLiteral("#TITLE#"), title);
    return entry + kCrLf;
}

// A sub-folder counts as a template set when it holds index.html or index.htm. The result has
// folder names, not paths, and is empty when the templates folder is missing.
QStringList ListTemplateSets(const QString& templatesFolder)
{
    QStringList sets;
    for (const QFileInfo& entry : QDir(templatesFolder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        if (QFileInfo(entry.filePath() + QStringLiteral("/index.html")).isFile()
            || QFileInfo(entry.filePath() + QStringLiteral("/index.htm")).isFile())
            sets << entry.fileName();
    return sets;
}

// Ends in one of three ways: aborted after a stop, an error without completed when a needed
// template or folder fails, or completed. A completed result can still carry error text, for files
// that could not be written or a backup that was not made.
HtmlSiteResult GenerateHtmlSite(const HtmlSiteOptions& options, const HtmlSiteProgress& progress)
{
    HtmlSiteResult result;
    HtmlSiteContext c;
    c.options = options;
    HtmlSiteOptions& o = c.options;
    const MovieStore& s = Store();
    // NoteWritten and CopyDatabaseBeside compare paths by prefix, so the folder must be absolute
    // and cleaned before anything uses it.
    o.outputFolder = QDir::cleanPath(QDir(o.outputFolder).absolutePath());
    if (o.resultsOnly)
        o.patchMode = false;
    // With 120 slots, a start of 500 becomes 120 and the patch then covers no movie; a negative
    // start becomes 0.
    o.patchFrom = std::clamp(o.patchFrom, 0, s.SlotCount());
    c.shortName = ProductTitle.left(4);
    // A ProgramVersion of 507 gives "5.07". CreditLine reads this text and the short name, so both
    // must be set before it is called.
    c.versionText = QString::asprintf("%d.%02d", ProgramVersion / 100, ProgramVersion % 100);
    c.creditLine = CreditLine(c);

    // Template set.
    QString index;
    const bool haveIndexHtml = ReadTemplateFile(o.templateFolder + QStringLiteral("/index.html"), index);
    // Without a readable index.html the set counts as version 1, and the second attempt below
    // reads the index under the extension of that version.
    c.version = haveIndexHtml ? ReadVersion(index) : 1;
    c.ext = PageExtension(c.version);
    c.pictureFolder = QFileInfo(o.templateFolder + QStringLiteral("/img")).isDir() ? QStringLiteral("img") : QStringLiteral("gif");
    c.collectionsOn = o.includeCollections && QFileInfo(o.templateFolder + QStringLiteral("/collections") + c.ext).isFile();

    Status(progress, 6412, u"Reading templates...");
    if (index.isEmpty() && !ReadTemplateFile(o.templateFolder + QStringLiteral("/index") + c.ext, index)) {
        result.error = SiteError(ProgramText::SiteNoIndexTemplate, o.templateFolder);
        return result;
    }
    if (c.version == 1)
        index.replace(QLatin1String(".html"), QLatin1String(".htm"));
    FillIndexValues(c, index);

    // Export list.
    if (o.resultsOnly) {
        // A row listed twice is one movie of the site.
        QSet<int> seen;
        RowArray rows;
        // Keeps the first occurrence, so rows 5, 2, 5 become 5, 2. The reduced rows are stored
        // back because the order of the movie pages is taken from them later.
        for (const int movie : o.resultRows)
            if (!seen.contains(movie)) {
                seen.insert(movie);
                rows.append(movie);
            }
        o.resultRows = rows;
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
        result.error = SiteError(ProgramText::SiteFolderNotMade, o.outputFolder);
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
            result.error = SiteError(ProgramText::SiteFolderIsLink, c.Site(folder));
            return result;
        }

    Status(progress, 6415, u"Deleting old files...");
    // The person keys must be complete before the earlier files are looked up, since that lookup
    // uses them to judge which files are generated.
    for (const QString& key : s.actorKeys)
        c.personKeys.insert(key);
    if (o.patchMode) {
        // The patch folder is the run's own; the rest of the site stays.
        for (const QString& relative : EarlierSiteFiles(c))
            if (!relative.startsWith(QLatin1String("patch/")))
                c.siteFiles.insert(relative);
        for (const QString& relative : FindGeneratedSiteFiles(o.outputFolder, true, c.personKeys))
            if (relative.startsWith(QLatin1String("patch/")) && QFile::remove(c.Site(relative)))
                PassJobStep("html site: earlier patch file removed");
    } else {
        // A full run clears what earlier runs wrote and never a file the
        // user put into the site folder.
        for (const QString& relative : EarlierSiteFiles(c))
            if (QFile::remove(c.Site(relative)))
                PassJobStep("html site: earlier file removed");
    }
    // Created after the old list has been read and used. From here on every return writes the new
    // list, also after a stop or an error, while the returns above leave the old list untouched.
    const SiteManifestWriter manifest{c};

    // The database copy lies beside the site, never inside it.
    QString backupError;
    if (o.createBackup && !o.backupFolder.isEmpty() && QFileInfo(o.databaseFile).isFile()) {
        const QString backup = QDir::cleanPath(QDir(o.backupFolder).absolutePath());
        if (!CopyDatabaseBeside(o, backup))
            backupError = SiteError(ProgramText::SiteBackupNotMade, backup);
    }

    // The movies whose covers, photos and pages this run writes.
    RowArray loopSet;
    // Unlike the export list, a patch run's loop set has just the slots from patchFrom on: with
    // patchFrom 100 and 103 slots it is 100, 101 and 102. The index and the other lists still
    // cover the whole collection.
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
    PassJobStep("html site: pictures written");

    CopyFolderFiles(c, o.templateFolder, o.outputFolder, {QStringLiteral("*.css")});
    if (o.patchMode)
        CopyFolderFiles(c, o.templateFolder, c.Patch(QString()), {QStringLiteral("*.css")});
    if (QFileInfo(o.templateFolder + QStringLiteral("/favicon.ico")).isFile())
        CopySiteFile(c, o.templateFolder + QStringLiteral("/favicon.ico"), c.Site(QStringLiteral("favicon.ico")));
    CopyFolderFiles(c, o.templateFolder + u'/' + c.pictureFolder, c.Site(c.pictureFolder));

    // From here on the stop flag goes only to WriteMoviePages, so a stop that arrives while the
    // index, collection, years or genre pages are written takes effect afterwards.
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
            // The search ends at the first exported movie with the code, so a genre is listed
            // once, and the list follows the genre index.
            for (const int movie : c.exportList)
                if (s.genres[movie].contains(code)) {
                    c.presentGenres.append(genre);
                    break;
                }
        }
    QSet<int> yearSet;
    for (const int movie : c.exportList) {
        const int year = SiteYearOf(movie);
        if (year != 0)
            yearSet.insert(year);
    }
    // Movies of 1999, 2010, 1999 and one without a year give 2010, 1999.
    c.years = QVector<int>(yearSet.begin(), yearSet.end());
    std::sort(c.years.begin(), c.years.end(), std::greater<int>());

    // Index page.
    Status(progress, 6418, u"Creating index.htm...");
    c.thumbnailTemplate = CutSection(index, QStringLiteral("#THUMBNAIL_TEMPLATE_START#"), QStringLiteral("#THUMBNAIL_TEMPLATE_END#"), true);
    RemoveSections(index, QStringLiteral("#YEAR_TEMPLATE_START#"), QStringLiteral("#YEAR_TEMPLATE_END#"));
    // Has the same movies as the export list but is a separate copy, because BuildIndexLists puts
    // the export list into title order while it still needs the original order to read from.
    RowArray sourceView;
    if (o.resultsOnly)
        sourceView = c.exportList;
    else
        for (int movie = 0; movie < s.SlotCount(); ++movie)
            if (!s.title[movie].isEmpty())
                sourceView.append(movie);
    BuildIndexLists(c, index, sourceView, [&] { Status(progress, 6413, u"Sorting movies..."); });
    result.indexPage = c.Site(QStringLiteral("index") + c.ext);
    if (WriteSitePage(c, result.indexPage, index))
        ++c.pagesWritten;
    // The second copy of the index goes to the patch folder and is not counted in pagesWritten.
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
    // The export list is in title order by now, so the page order is built anew: from the rows as
    // given for a results-only site, otherwise by slot.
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
    const bool moviePagesRan = WriteMoviePages(c, loopSet, titledOrder, usedGenres, progress.stop);
    // Tested before the return value of WriteMoviePages, so a stopped run is reported as aborted
    // and not as a missing template.
    if (Stopped(progress)) {
        result.aborted = true;
        return result;
    }
    if (!moviePagesRan) {
        // The index links to movie pages this run could not write.
        result.pagesWritten = c.pagesWritten;
        result.picturesWritten = c.picturesWritten;
        result.error = SiteError(ProgramText::SiteNoMovieTemplate, o.templateFolder + QStringLiteral("/movie") + c.ext);
        return result;
    }

    if (o.patchMode) {
        MergePatchTree(c);
        PassJobStep("html site: patch merged");
        // Must follow the merge. These copies are noted as patch files, and a merge running later
        // would copy each one back over the page it came from. Only genres marked in usedGenres
        // whose page exists in the site are taken.
        for (int genre = 0; genre < usedGenres.size(); ++genre) {
            const QString name = QStringLiteral("genres/") + GenrePageName(genre) + c.ext;
            if (usedGenres[genre] && QFileInfo(c.Site(name)).isFile())
                CopySiteFile(c, c.Site(name), c.Patch(name));
        }
    }

    // Slots are numbered from 0, so after a run over 120 slots the next patch starts at 120, the
    // first slot added later.
    result.nextPatchFrom = s.SlotCount();
    result.pagesWritten = c.pagesWritten;
    result.moviePagesWritten = c.moviePagesWritten;
    result.picturesWritten = c.picturesWritten;
    result.completed = true;
    QStringList errors;
    if (c.writeFailed)
        errors << SiteError(ProgramText::SiteFilesNotWritten);
    if (!backupError.isEmpty())
        errors << backupError;
    result.error = errors.join(u'\n');
    Status(progress, 6420, u"Done.");
    return result;
}

// Gathers the settings into one options object, so the generator need not ask for them one by one.
// patchMode is not set here and keeps its default; a caller that wants a patch run sets it.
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
    // Rows are taken from the current view only for a results-only site; otherwise resultRows
    // stays empty and the generator walks the slots of the store.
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
    // Cleaning drops a trailing slash, so "/out/site/" gives "/out/site-backup" beside the site.
    // Without it the result would be "/out/site/-backup", inside the site, and CopyDatabaseBeside
    // would refuse it.
    QString folder = QDir::cleanPath(outputFolder);
    return folder + QStringLiteral("-backup");
}
