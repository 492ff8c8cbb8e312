#include "tests/mainwindow/support/TvModeFixture.h"

#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "collection/tvseries/TVSeries.h"
#include "scrapers/tmdb/TmdbTables.h"
#include "tests/collection/support/FixtureCollection.h"
#include "tests/media/support/MediaClips.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

using namespace Fixture;

namespace {

void AddEpisode(TVSeason& season, const QString& title, bool seen, const QString& date = QString(),
                const QString& file = QString())
{
    TVEpisode* episode = season.GetEpisode(season.AddEpisode());
    episode->title = title;
    episode->seen = seen;
    episode->seenDate = date;
    episode->mediaFile = file;
    episode->overview = QStringLiteral("What happens in ") + title + QStringLiteral(".|A second line.");
}

void WriteSeries()
{
    TVSeries bad;
    bad.title = QStringLiteral("Breaking Bad");
    bad.runtime = 47;
    TVSeason* specials = bad.FindOrAddSeason(0, false); // sorted last when loaded
    AddEpisode(*specials, QStringLiteral("Minisode"), false);
    TVSeason* one = bad.FindOrAddSeason(1, false);
    one->seen = true;
    for (const char* title : {"Pilot", "Cat's in the Bag", "And the Bag's in the River"})
        AddEpisode(*one, QLatin1String(title), true, kOldSeenDate);
    TVSeason* two = bad.FindOrAddSeason(2, false);
    AddEpisode(*two, QStringLiteral("Seven Thirty-Seven"), true, kOldSeenDate);
    AddEpisode(*two, QStringLiteral("Grilled"), false);
    ASSERT_TRUE(bad.Save(static_cast<int>(Store().movieId[BreakingBad]))) << bad.LastError().toStdString();

    TVSeries dark;
    dark.title = QStringLiteral("Dark");
    TVSeason* first = dark.FindOrAddSeason(1, false);
    AddEpisode(*first, QStringLiteral("Secrets"), false, QString(), MediaClip("hd-1080p.mkv"));
    AddEpisode(*first, QStringLiteral("Lies"), false, QString(), MediaClip("uhd-2160p.mp4"));
    ASSERT_TRUE(dark.Save(static_cast<int>(Store().movieId[Dark]))) << dark.LastError().toStdString();
}

QImage FlagPicture(const QString& label)
{
    QImage image(96, 60, QImage::Format_ARGB32);
    image.fill(QColor(20, 20, 20, 200));
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.drawRect(0, 0, 95, 59);
    painter.drawText(image.rect(), Qt::AlignCenter, label);
    return image;
}

} // namespace

void TvModeTest::SetUp()
{
    env = std::make_unique<WebTestEnvironment>();
    ResetTmdbTables(); // each test's TheMovieDb site has an address of its own
    LanguageTable::Instance().LoadBuiltInTexts();
    UpdateSettings([](AppSettings& s) {
        s.ShowCollections = 0;
        s.OnlyUnseenRandom = 1;
        s.MarkAsSeenWhenPlaying = 1;
        s.ImportBackdrops = 0;
        s.ShowPlotOutlineInTVMode = 0;
        s.ShowDurationInHoursMinutes = 0;
        s.MediaInfoPath.clear();
    });
    BuildFixtureCollection();
    MovieViews& views = Views();
    views = MovieViews();
    for (int movie = 0; movie < Store().SlotCount(); ++movie)
        if (!Store().title[movie].isEmpty())
            views.AllMovieRows.append(movie);
    WriteSeries();
    DatabaseModified = 0;
}

void TvModeTest::TearDown()
{
    Views() = MovieViews();
    ClearAllRecords();
    DatabaseModified = 0;
    ResetTmdbTables();
    env.reset();
}

int TvModeTest::RowOf(int movie)
{
    return GetRowOfMovie(movie);
}

int TvModeTest::NumberOf(int movie)
{
    return static_cast<int>(Store().movieId[movie]);
}

void TvModeTest::WriteJpeg(const QString& path, int width, int height, Qt::GlobalColor colour)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path, "JPG")) << path.toStdString();
}

void TvModeTest::WriteAssets()
{
    const QString images = GetAssetsFolder() + QStringLiteral("/images/");
    const std::pair<const char*, const char*> flags[] = {
        {"resolution/480.png", "480"},       {"resolution/576.png", "576"},   {"resolution/720.png", "720"},
        {"resolution/1080.png", "1080"},     {"resolution/4k.png", "4K"},     {"aspectratio/1.33.png", "4:3"},
        {"aspectratio/1.78.png", "16:9"},    {"aspectratio/2.35.png", "2.35"}, {"videocodec/h264.png", "H.264"},
        {"videocodec/h265.png", "HEVC"},     {"videocodec/divx.png", "DivX"}, {"audiocodec/dts51.png", "DTS"},
        {"audiocodec/dd51.png", "DD 5.1"},   {"audiocodec/mp3.png", "MP3"},
        {"subtitles/cc.png", "CC"},
    };
    for (const auto& [file, label] : flags) {
        const QString path = images + QLatin1String(file);
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(FlagPicture(QLatin1String(label)).save(path, "PNG")) << path.toStdString();
    }
    WriteJpeg(images + QStringLiteral("default-backdrop.jpg"), 640, 360, Qt::darkBlue);
}
