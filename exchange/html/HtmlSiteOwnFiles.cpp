/*
 * Recognises the generator's own output by name alone and lists such files in a site folder.
 * FindGeneratedSiteFiles walks the known folders and passes each name to IsGeneratedSiteFile,
 * which first asks IsGeneratedSiteName and then checks the disk. The name rules sit in
 * IsGeneratedName and must match what the generator writes: a name missing there is treated as the
 * user's file.
 */
#include "exchange/html/HtmlSiteOwnFiles.h"

#include "exchange/html/HtmlSiteContext.h"
#include "exchange/html/HtmlTemplateText.h"
#include "vocabulary/GenreTables.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Accepts ASCII digits only, with the length within both bounds, so with a least of 1 an empty
// base from PageBase or JpegBase fails here.
bool IsDigits(QStringView text, qsizetype least, qsizetype most)
{
    if (text.size() < least || text.size() > most)
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The base name of a page ("12" of "12.html"); empty for any other name.
QStringView PageBase(QStringView name)
{
    for (const QStringView ext : {QStringView(u".html"), QStringView(u".htm")})
        if (name.endsWith(ext))
            return name.chopped(ext.size());
    return {};
}

QStringView JpegBase(QStringView name)
{
    return name.endsWith(u".jpg") ? name.chopped(4) : QStringView();
}

bool IsGenrePageBase(QStringView base)
{
    if (base == u"genres")
        return true;
    // Compares with the names GenrePageName builds, so a change to the naming there is followed
    // here.
    for (int genre = 0; genre < int(GenreNames.size()); ++genre)
        if (base == HtmlTemplate::GenrePageName(genre))
            return true;
    return false;
}

bool IsGeneratedName(QStringView folder, QStringView name, const QSet<QString>& personKeys)
{
    const QStringView page = PageBase(name);
    const QStringView jpeg = JpegBase(name);
    if (folder.isEmpty())
        return page == u"index" || page == u"years";
    // Movie numbers carry no padding: "12.html" matches, while "0.html" and "012.html" do not.
    if (folder == u"movies")
        return IsDigits(page, 1, 10) && !page.startsWith(u'0');
    if (folder == u"genres")
        return !page.isEmpty() && IsGenrePageBase(page);
    if (folder == u"collections")
        return page == u"collections" || IsDigits(page, 6, 6);
    // A movie cover has 6 to 10 digits, a collection cover "c" and exactly six: "c000042.jpg"
    // matches, "c42.jpg" does not.
    if (folder == u"covers")
        return jpeg == u"default" || IsDigits(jpeg, 6, 10) || (jpeg.startsWith(u'c') && IsDigits(jpeg.mid(1), 6, 6));
    if (folder == u"actors")
        return !jpeg.isEmpty() && IsSafePersonKey(jpeg.toString()) && personKeys.contains(jpeg.toString());
    return false;
}

const QStringList& GeneratorFolders()
{
    static const QStringList folders = {QString(), QStringLiteral("movies"), QStringLiteral("genres"),
                                        QStringLiteral("collections"), QStringLiteral("covers"), QStringLiteral("actors")};
    return folders;
}

} // namespace

bool IsGeneratedSiteName(const QString& relative, const QSet<QString>& personKeys)
{
    QStringView path(relative);
    // One "patch/" is taken off, so "patch/movies/12.html" is judged as "movies/12.html"; a second
    // one would remain as an unknown folder and fail.
    if (path.startsWith(u"patch/"))
        path = path.mid(6);
    const qsizetype slash = path.indexOf(u'/');
    if (slash < 0)
        return IsGeneratedName({}, path, personKeys);
    if (path.indexOf(u'/', slash + 1) >= 0)
        return false;
    return IsGeneratedName(path.left(slash), path.mid(slash + 1), personKeys);
}

bool IsGeneratedSiteFile(const QString& site, const QString& relative, const QSet<QString>& personKeys)
{
    if (!IsGeneratedSiteName(relative, personKeys))
        return false;
    QString path = site;
    const QStringList parts = relative.split(u'/');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        path += u'/' + parts[i];
        const QFileInfo info(path);
        // Must come before the folder and file tests, because those follow a link and would accept
        // its target.
        if (info.isSymLink())
            return false;
        if (i + 1 < parts.size() ? !info.isDir() : !info.isFile())
            return false;
    }
    return true;
}

QStringList FindGeneratedSiteFiles(const QString& site, bool withPatch, const QSet<QString>& personKeys)
{
    QStringList folders;
    for (const QString& folder : GeneratorFolders()) {
        folders << folder;
        if (withPatch)
            folders << (folder.isEmpty() ? QStringLiteral("patch") : QStringLiteral("patch/") + folder);
    }
    QStringList files;
    for (const QString& folder : folders) {
        const QString prefix = folder.isEmpty() ? QString() : folder + u'/';
        const QFileInfo info(site + u'/' + folder);
        if (!info.isDir() || info.isSymLink())
            continue;
        // The listing may contain links or foreign files; the check on each name drops them.
        for (const QString& name : QDir(info.filePath()).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
            if (IsGeneratedSiteFile(site, prefix + name, personKeys))
                files << prefix + name;
    }
    return files;
}
