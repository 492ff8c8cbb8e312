/*
 * Serves case frames and glows from two caches behind one mutex, loading a picture at its first
 * request. Case frames sit in a short list of scales, each with its own table by name; glows sit
 * in one table by colour index. Images are returned by value and share their pixels, so a caller's
 * image stays usable after a release. The background slot is handed out by reference and is not
 * covered by the mutex.
 */
#include "ui/CasePictureCache.h"

#include "ui/MovieCaseRules.h"
#include "ui/NamedPictures.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QVector>

namespace {

// Scales kept at once; the oldest goes when another one is asked for.
constexpr int KeptScales = 4;

struct ScaledCases
{
    double scale;
    QHash<QString, QImage> pictures;
};

QMutex cacheMutex;

QVector<ScaledCases>& CaseCache()
{
    static QVector<ScaledCases> cache;
    return cache;
}

QHash<int, QImage>& GlowCache()
{
    static QHash<int, QImage> cache;
    return cache;
}

const char* GlowName(int colorIndex)
{
    switch (colorIndex) {
    case 1: return "IDP_SELECTION_GREEN";
    case 2: return "IDP_SELECTION_ORANGE";
    case 3: return "IDP_SELECTION_RED";
    case 4: return "IDP_SELECTION_BLUE";
    case 5: return "IDP_SELECTION_WHITE";
    case 7: return "IDP_SELECTION_BLACK";
    default: return "IDP_SELECTION_GOLD";
    }
}

// The caller must hold cacheMutex for as long as it uses the reference, since another call may
// remove or move the entry. Scales are compared exactly. Age counts from insertion, not from use:
// after 1, 2, 3 and 4, asking for 5 drops 1 even if it was just used.
ScaledCases& CasesAt(double s)
{
    QVector<ScaledCases>& cache = CaseCache();
    for (ScaledCases& entry : cache)
        if (entry.scale == s)
            return entry;
    if (cache.size() >= KeptScales)
        cache.removeFirst();
    cache.push_back({s, {}});
    return cache.last();
}

QImage LoadCasePicture(const QString& name, double s)
{
    Picture picture;
    if (!LoadNamedPicture(name, picture, NamedPng | NamedGif))
        return {};
    QSize size = CasePictureSize(name);
    // A name without a table size keeps the picture's own size as its base.
    if (size.isEmpty())
        size = picture.GetSize();
    // Sides are cut, not rounded: 75 at scale 0.5 gives 37. A side that comes out as 0 or less
    // yields a null image.
    const int width = static_cast<int>(size.width() * s);
    const int height = static_cast<int>(size.height() * s);
    if (width <= 0 || height <= 0)
        return {};
    picture.Resample(width, height, ResampleMode::Nearest);
    return PaintableImage(picture);
}

} // namespace

QImage CachedCasePicture(const QString& name, double s)
{
    QMutexLocker lock(&cacheMutex);
    ScaledCases& cases = CasesAt(s);
    const auto found = cases.pictures.constFind(name);
    if (found != cases.pictures.constEnd())
        return found.value();
    const QImage image = LoadCasePicture(name, s);
    // A null image is stored too, so a name that failed to load is not tried again at this scale
    // until its entry goes.
    cases.pictures.insert(name, image);
    return image;
}

QImage CachedSelectionGlow(int colorIndex)
{
    // Unknown indexes become 0 before the look-up, so 6, -1 and 42 all share the one gold entry.
    const int key = (colorIndex >= 0 && colorIndex <= 5) || colorIndex == 7 ? colorIndex : 0;
    QMutexLocker lock(&cacheMutex);
    QHash<int, QImage>& glows = GlowCache();
    const auto found = glows.constFind(key);
    if (found != glows.constEnd())
        return found.value();
    const QImage image = NamedPictureImage(QString::fromLatin1(GlowName(key)), NamedPng);
    glows.insert(key, image);
    return image;
}

Picture& BookshelfBackground()
{
    static Picture background;
    return background;
}

void ReleaseCaseImages()
{
    QMutexLocker lock(&cacheMutex);
    CaseCache().clear();
}

void ReleaseSelectionGlowImages()
{
    QMutexLocker lock(&cacheMutex);
    GlowCache().clear();
}

void ReleaseBookshelfBackground()
{
    BookshelfBackground().Clear();
}

int CachedCaseScaleCount()
{
    QMutexLocker lock(&cacheMutex);
    return static_cast<int>(CaseCache().size());
}
