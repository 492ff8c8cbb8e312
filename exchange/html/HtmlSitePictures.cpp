// Covers, collection covers and actor photos of a web-site run: each picture
// is decoded, scaled and encoded again, the jobs shared out over all cores.
#include "exchange/html/HtmlSiteContext.h"

#include "collection/BuiltInPictures.h"
#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"
#include "collection/TextUtilities.h"
#include "platform/RegularFileAccess.h"
#include "platform/picture/Picture.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

// One picture to convert. A single worker fills in the result, and ConvertSitePictures reads it
// after all workers have ended.
struct PictureJob
{
    QString source;
    QString target;
    int height = 0;      // 0: keep the size
    int movie = -1;      // the cover's movie, -1 for others
    QString coverName;   // name in the site's covers folder
    QString actorKey;
    bool written = false;
};

// Returns true only when the new JPEG has replaced the target; a failure at an earlier step leaves
// the target untouched.
bool ConvertPicture(const PictureJob& job, int quality)
{
    Picture picture;
    const bool loaded = job.height > 0 ? picture.LoadThumbnail(job.source, job.height) : picture.Load(job.source);
    if (!loaded || picture.GetHeight() <= 0)
        return false;
    // The thumbnail loader may return another height than asked for, so the picture is brought to
    // the exact one with its proportions kept: 600 by 900 at height 350 gives width 233. The lower
    // bound of 1 keeps a very narrow picture from getting width 0.
    if (job.height > 0 && picture.GetHeight() != job.height) {
        const double ratio = double(picture.GetWidth()) / double(picture.GetHeight());
        const int width = std::max(1, int(job.height * ratio));
        if (!picture.Resample(width, job.height))
            return false;
    }
    const QByteArray jpeg = picture.EncodeJpeg(quality);
    return !jpeg.isEmpty() && ReplaceRegularFile(job.target, jpeg, nullptr, WriteDurability::Unsynced);
}

// Shares the jobs out through one atomic counter. Each index goes to exactly one thread, so the
// results need no lock, but the vector must not change size until the function returns.
void RunJobs(std::vector<PictureJob>& jobs, int quality)
{
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++)
            jobs[i].written = ConvertPicture(jobs[i], quality);
    };
    // The core count may be reported as 0, hence the minimum of 1. The calling thread works too: 8
    // cores and 3 jobs start two extra threads, and an empty list starts none.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t threads = std::min<size_t>(cores, jobs.size());
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    // The workers hold references to the counter and the jobs, so all of them must end before this
    // function returns.
    for (std::thread& thread : pool)
        thread.join();
}

bool IsFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
}

} // namespace

// The key becomes a file name once ".jpg" is added, so dots and slashes are refused.
// IsGeneratedName applies the same test when it recognises actor photos.
bool IsSafePersonKey(const QString& key)
{
    if (key.isEmpty() || key.size() > 70)
        return false;
    // The digit test of QChar also accepts digits of other scripts; the limit of 127 shuts those
    // out.
    for (const QChar c : key)
        if (!(c.isDigit() || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'-' || c == u'_')
            || c.unicode() > 127)
            return false;
    return true;
}

void ConvertSitePictures(HtmlSiteContext& context, const RowArray& loopSet)
{
    const HtmlSiteOptions& o = context.options;
    const MovieStore& s = Store();
    const int quality = o.useCustomJpegQuality ? std::clamp(o.jpegQuality, 10, 100) : 90;
    std::vector<PictureJob> jobs;

    for (const int movie : loopSet) {
        // A slot without a title gets no cover.
        if (s.title[movie].isEmpty())
            continue;
        const QString source = o.coversFolder + u'/' + MoviePictureName(qint32(s.movieId[movie]));
        if (!IsFile(source))
            continue;
        // Only the target name is converted; the source keeps its name on disk. The result is
        // checked afterwards because it is joined to the site's folder.
        QString name = QFileInfo(source).fileName();
        ToIdentifierText(name);
        if (!HtmlTemplate::IsPlainFileName(name))
            continue;
        PictureJob job;
        job.source = source;
        job.target = o.patchMode ? context.Patch(QStringLiteral("covers/") + name) : context.Site(QStringLiteral("covers/") + name);
        job.height = o.resizeCovers ? std::clamp(o.coverHeight, 16, 4000) : 0;
        job.movie = movie;
        job.coverName = name;
        jobs.push_back(job);
    }
    // Covers of the earlier movies of a patch stay where the last run put them.
    if (o.patchMode)
        for (int movie = 0; movie < std::min(o.patchFrom, s.SlotCount()); ++movie) {
            // Nothing is converted or counted here. A movie gets an entry only if its cover file
            // is really in the site.
            const QString name = MoviePictureName(qint32(s.movieId[movie]));
            if (!s.title[movie].isEmpty() && IsFile(context.Site(QStringLiteral("covers/") + name)))
                context.coverNames.insert(movie, name);
        }

    if (context.collectionsOn)
        for (qsizetype i = 0; i < s.collectionIds.size(); ++i) {
            const qint32 id = qint32(s.collectionIds[i]);
            // Collection covers have six digits in their names, so a larger id would not be
            // recognised by IsGeneratedSiteName.
            if (id < 0 || id > 999999)
                continue;
            const QString name = CollectionPictureName(id);
            const QString source = o.coversFolder + u'/' + name;
            if (!IsFile(source))
                continue;
            PictureJob job;
            job.source = source;
            // Goes to the site folder in a patch run too, unlike the movie covers above.
            job.target = context.Site(QStringLiteral("covers/") + name);
            job.height = o.resizeCovers ? std::clamp(o.coverHeight, 16, 4000) : 0;
            jobs.push_back(job);
        }

    if (o.showCastPhotos) {
        QSet<QString> seen;
        const QString targetFolder = o.patchMode ? context.Patch(QStringLiteral("actors/")) : context.Site(QStringLiteral("actors/"));
        for (const int movie : loopSet) {
            const QStringList entries = s.cast[movie].split(u',', Qt::SkipEmptyParts);
            for (const QString& entry : entries) {
                bool ok = false;
                qint64 actor = entry.trimmed().toLongLong(&ok);
                if (!ok)
                    continue;
                // Ids from the offset on stand for the same persons shifted by it:
                // kVoiceRoleOffset + 7 becomes person 7 and shares that photo.
                if (actor >= kVoiceRoleOffset)
                    actor -= kVoiceRoleOffset;
                if (actor < 0 || actor >= s.actorKeys.size())
                    continue;
                const QString key = s.actorKeys[int(actor)];
                // One job per person, however many movies list them; two jobs with the same target
                // could write it from two threads at once.
                if (!IsSafePersonKey(key) || seen.contains(key))
                    continue;
                seen.insert(key);
                const QString source = o.actorsFolder + u'/' + key + QStringLiteral(".jpg");
                const QString target = targetFolder + key + QStringLiteral(".jpg");
                // A photo already in the target folder is kept and not counted as written, but it
                // is still recorded so that it counts as available.
                if (IsFile(target)) {
                    context.actorPhotos.insert(key);
                    continue;
                }
                if (!IsFile(source))
                    continue;
                PictureJob job;
                job.source = source;
                job.target = target;
                job.height = 100;
                job.actorKey = key;
                jobs.push_back(job);
            }
        }
    }

    RunJobs(jobs, quality);
    // Runs after all workers have ended, so the context is changed by this thread alone. A picture
    // that failed leaves no cover name or photo key behind.
    for (const PictureJob& job : jobs) {
        if (!job.written)
            continue;
        ++context.picturesWritten;
        context.NoteWritten(job.target);
        if (job.movie >= 0)
            context.coverNames.insert(job.movie, job.coverName);
        if (!job.actorKey.isEmpty())
            context.actorPhotos.insert(job.actorKey);
    }

    // The built-in picture is written only when the covers folder has no default cover of its own.
    if (!IsFile(o.coversFolder + QStringLiteral("/default.jpg"))) {
        Picture fallback = LoadBuiltInPicture(QStringLiteral("IDJ_THUMBNAIL"));
        const QByteArray jpeg = fallback.IsValid() ? fallback.EncodeJpeg(quality) : QByteArray();
        if (!jpeg.isEmpty() && ReplaceRegularFile(context.Site(QStringLiteral("covers/default.jpg")), jpeg, nullptr, WriteDurability::Unsynced)) {
            ++context.picturesWritten;
            context.NoteWritten(context.Site(QStringLiteral("covers/default.jpg")));
        }
    }
}
