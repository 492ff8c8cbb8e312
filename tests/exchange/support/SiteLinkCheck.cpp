/*
 * Finds broken links by reading the pages as text with regular expressions, without a browser or
 * network. CheckSiteLinks takes the file list from SiteFiles, resolves each local target against
 * the folder of its page and adds a line for the first rule the target breaks. The ids of a target
 * page are read when a fragment first needs them and kept for the rest of the call.
 */
#include "tests/exchange/support/SiteLinkCheck.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

// A file that cannot be opened gives an empty text, which holds no links and no ids.
QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QSet<QString> IdsOf(const QString& page)
{
    static const QRegularExpression id(QStringLiteral("\\bid=\"([^\"]*)\""));
    QSet<QString> ids;
    for (auto it = id.globalMatch(page); it.hasNext();)
        ids.insert(it.next().captured(1));
    return ids;
}

} // namespace

QStringList SiteFiles(const QString& siteFolder)
{
    QStringList files;
    const QDir root(siteFolder);
    for (QDirIterator it(siteFolder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        files << root.relativeFilePath(it.next());
    // QDirIterator promises no order, so sorting keeps the list, and the order of the problems,
    // the same from run to run.
    files.sort();
    return files;
}

QStringList CheckSiteLinks(const QString& siteFolder)
{
    static const QRegularExpression link(QStringLiteral("\\b(href|src)=\"([^\"]*)\""));
    QStringList problems;
    const QDir root(siteFolder);
    QHash<QString, QSet<QString>> idCache;
    // The returned reference points into the hash and holds only until the next insertion, so it
    // is used at once.
    const auto ids = [&](const QString& path) -> const QSet<QString>& {
        if (!idCache.contains(path))
            idCache.insert(path, IdsOf(ReadText(path)));
        return idCache[path];
    };
    for (const QString& relative : SiteFiles(siteFolder)) {
        if (!relative.endsWith(QLatin1String(".html")) && !relative.endsWith(QLatin1String(".htm")))
            continue;
        if (relative.startsWith(QLatin1String("patch/")))
            continue; // the patch is uploaded over the site; its pages link into the whole

        const QString pagePath = root.filePath(relative);
        const QString page = ReadText(pagePath);
        const QDir pageDir = QFileInfo(pagePath).absoluteDir();
        for (auto it = link.globalMatch(page); it.hasNext();) {
            // Attribute values are escaped in the page: "a&amp;b.html" names the file "a&b.html".
            const QString target = it.next().captured(2).replace(QLatin1String("&amp;"), QLatin1String("&"));
            if (target.startsWith(QLatin1String("https://")) || target.startsWith(QLatin1String("http://")))
                continue;
            if (target.startsWith(QLatin1String("file:///")) && page.contains(QLatin1String("<video")))
                continue;
            if (target.isEmpty())
                continue; // the page itself
            // This must follow the checks for web and file addresses, whose colon would be
            // reported here.
            if (target.contains(QLatin1String(":")) || target.startsWith(u'/')) {
                problems << relative + QStringLiteral(": not a relative link: ") + target;
                continue;
            }
            // "3.html#cast" splits into file and fragment; "#cast" leaves no file and means the
            // page itself.
            const qsizetype hash = target.indexOf(u'#');
            const QString file = hash < 0 ? target : target.left(hash);
            const QString fragment = hash < 0 ? QString() : target.mid(hash + 1);
            const QString resolved = file.isEmpty() ? pagePath : QDir::cleanPath(pageDir.filePath(file));
            // The added slash matters: without it a neighbour folder "site2" would pass as part of
            // "site".
            if (!resolved.startsWith(QDir::cleanPath(root.absolutePath()) + u'/')) {
                problems << relative + QStringLiteral(": leaves the site: ") + target;
                continue;
            }
            if (!QFileInfo(resolved).isFile()) {
                problems << relative + QStringLiteral(": missing ") + target;
                continue;
            }
            if (!fragment.isEmpty() && !ids(resolved).contains(fragment))
                problems << relative + QStringLiteral(": no id \"") + fragment + QStringLiteral("\" for ") + target;
        }
    }
    return problems;
}
