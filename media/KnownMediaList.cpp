#include "media/KnownMediaList.h"

#include "app/AppSettings.h"
#include "app/FileHelpers.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "media/MediaPaths.h"
#include "media/PlayList.h"
#include "platform/DriveInfo.h"
#include "vocabulary/OtherTables.h"

#include <mutex>
#include <shared_mutex>

namespace {

std::shared_mutex gKnownMediaMutex;

KnownMediaList& ProcessList()
{
    static KnownMediaList list;
    return list;
}

} // namespace

KnownMediaRules KnownMediaList::CurrentRules()
{
    const AppSettings settings = SettingsSnapshot();
    KnownMediaRules rules;
    rules.ignoreDriveLetters = settings.IgnoreDriveLetters != 0;
    rules.relativePaths = settings.UseRelativePathsForPlayingMovies != 0;
    if (rules.ignoreDriveLetters || rules.relativePaths)
        rules.mountPoints = Drives()->MountPoints();
    return rules;
}

void KnownMediaList::Clear()
{
    m_paths.clear();
    m_movieIndex.clear();
    m_seriesPaths.clear();
    m_slashedPaths.clear();
    m_compareForms.clear();
    m_fileNames.clear();
}

void KnownMediaList::Append(const QString& path, int movie)
{
    const int index = static_cast<int>(m_paths.size());
    m_paths.append(path.toLower());
    m_movieIndex.append(movie);
    const QString& lower = m_paths.constLast();
    QStringView slashed = lower;
    if (lower.contains(QLatin1Char('\\'))) {
        QString converted = lower;
        UseSlashes(converted);
        m_slashedPaths.append(converted);
        slashed = m_slashedPaths.constLast();
    }
    m_compareForms.try_emplace(CompareFormOf(slashed), index);
    m_fileNames.try_emplace(slashed.mid(slashed.lastIndexOf(QLatin1Char('/')) + 1), index);
}

void KnownMediaList::Build(const KnownMediaRules& rules)
{
    Clear();
    m_rules = rules;
    for (QString& point : m_rules.mountPoints)
        point = point.toLower();
    const MovieStore& store = Store();
    const int count = store.SlotCount();
    m_paths.reserve(count);
    m_movieIndex.reserve(count);
    m_compareForms.reserve(count);
    m_fileNames.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString& location = store.location[i];
        if (location.isEmpty())
            continue;
        if (IsPlaylistFile(location)) {
            Append(location, i);
            PlayList playlist;
            playlist.Load(location);
            for (const QString& entry : playlist.Entries())
                Append(ResolvePlaylistEntry(location, entry), -1);
        } else if (IsTVSeries(i)) {
            m_seriesPaths.append(location.toLower());
        } else if (IsVideoFile(location)) {
            Append(location, i);
        }
    }
}

void KnownMediaList::UseSlashes(QString& lower)
{
    lower.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QStringView KnownMediaList::CompareFormOf(QStringView slashed) const
{
    if (!m_rules.relativePaths && !m_rules.ignoreDriveLetters)
        return slashed;
    qsizetype driveLength = -1; // the drive's characters, without the separator after it
    if (slashed.size() > 2 && slashed[1] == QLatin1Char(':') && slashed[2] == QLatin1Char('/')
        && slashed[0].isLetter()) {
        driveLength = 2;
    } else if (slashed.startsWith(QLatin1Char('/')) && !slashed.startsWith(QLatin1String("//"))) {
        qsizetype longest = 0;
        for (const QString& point : m_rules.mountPoints) {
            if (point.size() > longest && point.size() > 1 && slashed.startsWith(point)
                && (slashed.size() == point.size() || slashed[point.size()] == QLatin1Char('/')))
                longest = point.size();
        }
        driveLength = longest;
    }
    if (driveLength < 0)
        return slashed;
    return slashed.mid(std::min(slashed.size(), m_rules.relativePaths ? driveLength : driveLength + 1));
}

QString KnownMediaList::CompareForm(const QString& path) const
{
    QString slashed = path.toLower();
    UseSlashes(slashed);
    return CompareFormOf(slashed).toString();
}

bool KnownMediaList::FindKnownMediaPath(const QString& path) const
{
    QString slashed = path.toLower();
    UseSlashes(slashed);
    return m_compareForms.find(CompareFormOf(slashed)) != m_compareForms.end();
}

int KnownMediaList::FindMovieByMediaFileName(const QString& path) const
{
    QString slashed = path.toLower();
    UseSlashes(slashed);
    const QStringView name = QStringView(slashed).mid(slashed.lastIndexOf(QLatin1Char('/')) + 1);
    const auto found = m_fileNames.find(name);
    return found == m_fileNames.end() ? -1 : m_movieIndex[found->second];
}

void BuildKnownMediaList()
{
    KnownMediaList list;
    list.Build(KnownMediaList::CurrentRules());
    std::unique_lock lock(gKnownMediaMutex);
    ProcessList() = std::move(list);
}

bool FindKnownMediaPath(const QString& path)
{
    std::shared_lock lock(gKnownMediaMutex);
    return ProcessList().FindKnownMediaPath(path);
}

int FindMovieByMediaFileName(const QString& path)
{
    std::shared_lock lock(gKnownMediaMutex);
    return ProcessList().FindMovieByMediaFileName(path);
}

KnownMediaList KnownMediaSnapshot()
{
    std::shared_lock lock(gKnownMediaMutex);
    return ProcessList();
}
