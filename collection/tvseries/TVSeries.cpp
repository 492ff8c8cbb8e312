#include "collection/tvseries/TVSeries.h"

#include "app/FileHelpers.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "app/TextFileHelpers.h"
#include "collection/TextUtilities.h"

#include <QFile>
#include <utility>
#include <mutex>

namespace {
constexpr int kWrittenVersion = 6;
const QChar kFieldSeparator = QChar('|');
// Stands for a "|" inside a value of a line that is split at "|".
const QChar kSeparatorStandIn = QChar(0x00A6);

QString PicturePath(int movie, const QString& name)
{
    return TVSeries::SeriesFolder(movie) + QChar('/') + name;
}

QString PosterName(int number)
{
    return QString::asprintf("season%04d.jpg", number);
}

// A value on a line of its own: line breaks become blanks.
QString OneLine(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QChar('\r'), QChar(' '));
    text.replace(QChar('\n'), QChar(' '));
    return text;
}

// An overview: line breaks become "|", as the model holds them.
QString OverviewLine(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("|"));
    text.replace(QChar('\r'), kFieldSeparator);
    text.replace(QChar('\n'), kFieldSeparator);
    return text;
}

// A field of a line that is split at "|".
QString Field(const QString& text)
{
    QString field = OneLine(text);
    field.replace(kFieldSeparator, kSeparatorStandIn);
    return field;
}

QString YesNo(bool flag)
{
    return flag ? QStringLiteral("Y") : QStringLiteral("N");
}

// Moves an old picture name to the current one, replacing it.
void RenameOldPicture(int movie, const QString& oldName, const QString& newName)
{
    const QString oldPath = PicturePath(movie, oldName);
    if (FileExists(oldPath))
        RenameReplacing(oldPath, PicturePath(movie, newName));
}

// The text's lines as the reader takes them: up to the next CR, then past
// the CR LF; past the end every line is empty.
class LineReader
{
public:
    explicit LineReader(const QString& text)
        : m_text(text)
    {
    }
    QString Next()
    {
        if (m_position >= m_text.size())
            return {};
        qsizetype end = m_text.indexOf(QChar('\r'), m_position);
        if (end < 0)
            end = m_text.size();
        const QString line = m_text.mid(m_position, end - m_position);
        m_position = end + 2;
        return line;
    }

private:
    const QString& m_text;
    qsizetype m_position = 0;
};

std::mutex& ClaimMutex()
{
    static std::mutex mutex;
    return mutex;
}
QString& ClaimHolder()
{
    static QString holder;
    return holder;
}
} // namespace

QString SeasonName(int number)
{
    if (number == 0)
        return GetText(SharedText::Specials);
    return QString::asprintf(number < 100 ? "%02d" : "%04d", number);
}

// --- TVSeason ---

int TVSeason::AddEpisode()
{
    m_episodes.push_back(std::make_unique<TVEpisode>());
    return GetEpisodeCount() - 1;
}

TVEpisode* TVSeason::GetEpisode(int index) const
{
    if (index < 0 || index >= GetEpisodeCount())
        return nullptr;
    return m_episodes[static_cast<std::size_t>(index)].get();
}

void TVSeason::DeleteEpisode(int index)
{
    if (index >= 0 && index < GetEpisodeCount())
        m_episodes.erase(m_episodes.begin() + index);
}

void TVSeason::Clear()
{
    m_poster.Clear();
    m_episodes.clear();
    seen = false;
    locked = false;
}

void TVSeason::SetPoster(const Picture& poster)
{
    m_poster = poster;
    m_posterChanged = true;
}

// --- TVSeries ---

QString TVSeries::SeriesFolder(int movie)
{
    return GetTVSeriesFolder() + QString::asprintf("/%06d", movie);
}

QString TVSeries::SeriesFilePath(int movie)
{
    return SeriesFolder(movie) + QString::asprintf("/%06d.dat", movie);
}

void TVSeries::Clear()
{
    title.clear();
    overview.clear();
    yearRange.clear();
    tvdbId.clear();
    runtime = 0;
    seen = false;
    m_banner.Clear();
    m_bannerChanged = false;
    m_seasons.clear();
    m_deletedPosters.clear();
}

int TVSeries::AddSeason()
{
    AddSeasonObject();
    return GetSeasonCount() - 1;
}

TVSeason* TVSeries::AddSeasonObject()
{
    m_seasons.push_back(std::make_unique<TVSeason>());
    return m_seasons.back().get();
}

TVSeason* TVSeries::GetSeason(int index) const
{
    if (index < 0 || index >= GetSeasonCount())
        return nullptr;
    return m_seasons[static_cast<std::size_t>(index)].get();
}

TVSeason* TVSeries::FindSeason(int number) const
{
    for (const auto& season : m_seasons)
        if (season->number == number)
            return season.get();
    return nullptr;
}

TVSeason* TVSeries::FindOrAddSeason(int number, bool findOnly)
{
    if (TVSeason* found = FindSeason(number))
        return found;
    if (findOnly)
        return nullptr;
    TVSeason* season = AddSeasonObject();
    season->number = number;
    season->name = SeasonName(number);
    return season;
}

bool TVSeries::AcceptsEpisode(int seasonNumber, int episodeNumber, const QString& source) const
{
    const char* refusal = nullptr;
    if (seasonNumber < 0 || seasonNumber > kMaxSeasonNumber) {
        refusal = "season number out of bounds";
    } else if (episodeNumber < 1 || episodeNumber > kMaxEpisodeNumber) {
        refusal = "episode number out of bounds";
    } else {
        const TVSeason* season = FindSeason(seasonNumber);
        const int count = season ? season->GetEpisodeCount() : 0;
        const int added = episodeNumber - count; // the episode and the empty ones before it
        if (added <= 0)
            return true;
        if (added - 1 > kMaxPlaceholderEpisodes)
            refusal = "too many empty episodes before it";
        else if (GetEpisodeTotal() + added > kMaxSeriesEpisodes)
            refusal = "too many episodes in the series";
    }
    if (!refusal)
        return true;
    qWarning("TV series: season %d episode %d refused (%s): %s", seasonNumber, episodeNumber, refusal,
             qPrintable(source));
    return false;
}

TVEpisode* TVSeries::GetOrCreateEpisode(int seasonMinusOne, int episodeIndex)
{
    if (episodeIndex < 0)
        return nullptr;
    // Numbers near the int limits are refused before any arithmetic.
    if (seasonMinusOne < -1 || seasonMinusOne >= kMaxSeasonNumber || episodeIndex >= kMaxEpisodeNumber) {
        qWarning("TV series: season index %d episode index %d refused (out of bounds)", seasonMinusOne, episodeIndex);
        return nullptr;
    }
    if (!AcceptsEpisode(seasonMinusOne + 1, episodeIndex + 1, QStringLiteral("new episode")))
        return nullptr;
    TVSeason* season = FindOrAddSeason(seasonMinusOne + 1, false);
    while (season->GetEpisodeCount() <= episodeIndex)
        season->AddEpisode();
    return season->GetEpisode(episodeIndex);
}

void TVSeries::DeleteSeason(int index)
{
    if (index < 0 || index >= GetSeasonCount())
        return;
    m_deletedPosters.push_back(m_seasons[static_cast<std::size_t>(index)]->number);
    m_seasons.erase(m_seasons.begin() + index);
}

bool TVSeries::SortSeasons()
{
    bool exchanged = false;
    const std::size_t count = m_seasons.size();
    for (std::size_t i = 0; i + 1 < count; ++i) {
        for (std::size_t j = i + 1; j < count; ++j) {
            const int a = m_seasons[i]->number;
            const int b = m_seasons[j]->number;
            if ((b < a && b != 0) || a == 0) {
                std::swap(m_seasons[i], m_seasons[j]);
                exchanged = true;
            }
        }
    }
    return exchanged;
}

int TVSeries::GetEpisodeTotal() const
{
    int total = 0;
    for (const auto& season : m_seasons)
        total += season->GetEpisodeCount();
    return total;
}

void TVSeries::SetBanner(const Picture& banner)
{
    m_banner = banner;
    m_bannerChanged = true;
}

bool TVSeries::Load(int movie)
{
    movieNumber = movie;
    Clear();
    if (movie != m_loadedMovie)
        singleSeason = false;
    m_loadedMovie = movie;
    m_unreadMovie = -1;
    const QString path = SeriesFilePath(movie);
    QString text;
    if (!ReadTextFile(path, text)) {
        if (FileExists(path))
            m_unreadMovie = movie;
        return false;
    }
    ReadFileText(text, movie, ReadMode::Pictures);
    return true;
}

bool TVSeries::HasMissingEpisodeFile(int movie)
{
    QString text;
    if (!ReadTextFile(SeriesFilePath(movie), text))
        return false;
    TVSeries series;
    series.ReadFileText(text, movie, ReadMode::EpisodesOnly);
    for (const auto& season : series.m_seasons) {
        if (season->number == 0)
            continue;
        for (const auto& episode : season->m_episodes)
            if (episode->mediaFile.isEmpty() || !FileExists(episode->mediaFile))
                return true;
    }
    return false;
}

int TVSeries::EpisodeTotalInFile(int movie)
{
    QString text;
    if (!ReadTextFile(SeriesFilePath(movie), text))
        return 0;
    TVSeries series;
    series.ReadFileText(text, movie, ReadMode::EpisodesOnly);
    return series.GetEpisodeTotal();
}

void TVSeries::ReadFileText(const QString& text, int movie, ReadMode mode)
{
    LineReader lines(text);
    QString line = lines.Next();
    int version = 1;
    if (line.startsWith(QStringLiteral("[Version"))) {
        version = TextToInt(line.mid(8));
        line = lines.Next();
    }
    title = line;
    yearRange = lines.Next();
    overview = lines.Next();
    runtime = TextToInt(lines.Next());
    tvdbId = lines.Next();
    const bool pictures = mode == ReadMode::Pictures;
    if (pictures)
        m_banner.Load(PicturePath(movie, QStringLiteral("banner.jpg")));

    line = lines.Next();
    if (version >= 5) {
        seen = line == QStringLiteral("Y");
        line = lines.Next();
    }
    TVSeason* season = nullptr;
    while (!line.isEmpty() && line != QStringLiteral("[TheEnd]")) {
        if (line.startsWith(QStringLiteral("SingleSeason")) || line.startsWith(QStringLiteral("MultiSeason"))) {
            if (version >= 2)
                seen = lines.Next() == QStringLiteral("Y");
        } else if (line.startsWith(QStringLiteral("[Season"))) {
            season = AddSeasonObject();
            season->number = TextToInt(line.mid(7));
            season->name = SeasonName(season->number);
            if (pictures && version < 5)
                RenameOldPicture(movie, QString::asprintf("season%02d.jpg", season->number),
                                 PosterName(season->number));
            if (pictures)
                season->m_poster.Load(PicturePath(movie, PosterName(season->number)));
            if (version >= 2)
                season->seen = lines.Next() == QStringLiteral("Y");
            if (version >= 3)
                season->locked = lines.Next() == QStringLiteral("Y");
        } else if (line.startsWith(QStringLiteral("[Specials]"))) {
            if (pictures)
                RenameOldPicture(movie, QStringLiteral("specials.jpg"), PosterName(0));
            season = AddSeasonObject();
            season->number = 0;
            season->name = SeasonName(0);
            if (pictures)
                season->m_poster.Load(PicturePath(movie, PosterName(0)));
            if (version >= 4) {
                season->seen = lines.Next() == QStringLiteral("Y");
                season->locked = lines.Next() == QStringLiteral("Y");
            }
        } else if (line.startsWith(QStringLiteral("[Episode"))) {
            // Episodes of a damaged file that come before any season are
            // kept in a first season rather than lost.
            if (!season)
                season = FindOrAddSeason(1, false);
            TVEpisode* episode = season->GetEpisode(season->AddEpisode());
            const QString heading = lines.Next();
            episode->title = GetDelimitedField(heading, 0, kFieldSeparator);
            episode->firstAired = GetDelimitedField(heading, 1, kFieldSeparator);
            episode->overview = lines.Next();
            episode->mediaFile = lines.Next();
            const QString seenLine = lines.Next();
            episode->seen = GetDelimitedField(seenLine, 0, kFieldSeparator) == QStringLiteral("Y");
            episode->seenDate = GetDelimitedField(seenLine, 1, kFieldSeparator);
            if (version >= 6) {
                const QString media = lines.Next();
                episode->resolution = GetDelimitedField(media, 0, kFieldSeparator);
                episode->aspectRatio = TextToInt(GetDelimitedField(media, 1, kFieldSeparator));
                episode->videoFormat = TextToInt(GetDelimitedField(media, 2, kFieldSeparator));
                episode->runtime = TextToInt(GetDelimitedField(media, 3, kFieldSeparator));
                episode->audioFormats = GetDelimitedField(media, 4, kFieldSeparator);
                episode->audioLanguages = GetDelimitedField(media, 5, kFieldSeparator);
                episode->subtitleLanguages = GetDelimitedField(media, 6, kFieldSeparator);
            }
        }
        line = lines.Next();
    }
    if (pictures && version < 5)
        Save(movie);
}

QString TVSeries::BuildFileText() const
{
    QStringList lines;
    lines << QString::asprintf("[Version%02d]", kWrittenVersion) << OneLine(title) << OneLine(yearRange)
          << OverviewLine(overview) << QString::number(runtime) << OneLine(tvdbId) << YesNo(seen);
    for (const auto& season : m_seasons) {
        lines << QString::asprintf("[Season%04d]", season->number) << YesNo(season->seen)
              << YesNo(season->locked);
        for (int e = 0; e < season->GetEpisodeCount(); ++e) {
            const TVEpisode& episode = *season->GetEpisode(e);
            lines << QString::asprintf("[Episode%02d]", e + 1)
                  << Field(episode.title) + kFieldSeparator + Field(episode.firstAired)
                  << OverviewLine(episode.overview) << OneLine(episode.mediaFile)
                  << YesNo(episode.seen) + kFieldSeparator + Field(episode.seenDate)
                  << QStringList{Field(episode.resolution), QString::number(episode.aspectRatio),
                                 QString::number(episode.videoFormat), QString::number(episode.runtime),
                                 Field(episode.audioFormats), Field(episode.audioLanguages),
                                 Field(episode.subtitleLanguages)}
                         .join(kFieldSeparator);
        }
    }
    lines << QStringLiteral("[TheEnd]");
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

bool TVSeries::Save(int movie)
{
    const int n = movie == -1 ? movieNumber : movie;
    m_lastError.clear();
    const QString path = SeriesFilePath(n);
    if (n == m_unreadMovie && FileExists(path)) {
        m_lastError = QStringLiteral("The series file %1 could not be read, so it is not saved over.").arg(path);
        return false;
    }
    CreateFolderTree(SeriesFolder(n));
    // Pictures are written only when they changed, or all of them into the
    // folder of another movie number.
    const bool allPictures = n != movieNumber;
    QStringList failures;
    const QString bannerPath = PicturePath(n, QStringLiteral("banner.jpg"));
    if (m_bannerChanged || allPictures || !FileExists(bannerPath)) {
        const bool written = m_banner.IsValid() ? m_banner.SaveJpeg(bannerPath) : CreateEmptyFile(bannerPath);
        if (!written)
            failures << bannerPath;
    }
    for (const auto& season : m_seasons) {
        if ((season->m_posterChanged || allPictures) && season->m_poster.IsValid()) {
            const QString posterPath = PicturePath(n, PosterName(season->number));
            if (season->m_poster.SaveJpeg(posterPath))
                season->m_posterChanged = false;
            else
                failures << posterPath;
        }
    }
    for (int number : m_deletedPosters)
        if (!FindOrAddSeason(number, true))
            QFile::remove(PicturePath(n, PosterName(number)));
    m_deletedPosters.clear();
    if (!WriteTextFile(path, BuildFileText()))
        failures << path;
    if (!failures.isEmpty()) {
        m_lastError = QStringLiteral("Could not write %1.").arg(failures.join(QStringLiteral(", ")));
        return false;
    }
    m_bannerChanged = false;
    m_unreadMovie = -1;
    return true;
}

// --- The process's series ---

TVSeries& CurrentTVSeries()
{
    static TVSeries series;
    return series;
}

CurrentTVSeriesClaim::CurrentTVSeriesClaim(const char* owner)
{
    std::lock_guard<std::mutex> lock(ClaimMutex());
    if (ClaimHolder().isEmpty()) {
        ClaimHolder() = QString::fromUtf8(owner && *owner ? owner : "?");
        m_held = true;
    }
}

CurrentTVSeriesClaim::~CurrentTVSeriesClaim()
{
    if (!m_held)
        return;
    std::lock_guard<std::mutex> lock(ClaimMutex());
    ClaimHolder().clear();
}

QString CurrentTVSeriesClaim::Holder()
{
    std::lock_guard<std::mutex> lock(ClaimMutex());
    return ClaimHolder();
}
