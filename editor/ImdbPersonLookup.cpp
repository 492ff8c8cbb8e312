#include "editor/ImdbPersonLookup.h"

#include "collection/PersonRenumbering.h"
#include "scrapers/http/FileDownloads.h"
#include "scrapers/http/WebIds.h"
#include "scrapers/imdb/CIMDbScraper.h"
#include "scrapers/imdb/ImdbCredits.h"
#include "ui/MessagePump.h"

#include <QDir>
#include <QFileInfo>

namespace {
constexpr int kPhotoWidth = 290;
constexpr int kPhotoHeight = 400;
} // namespace

ImdbPersonMatch FindImdbPerson(CIMDbScraper& scraper, const QString& idText, const QString& name,
                               const std::atomic<bool>* stop)
{
    scraper.SetStopFlag(stop);
    ImdbPersonMatch match;
    const QString digits = ImdbPersonDigits(idText);
    int found = 0;
    const auto stopped = [stop] { return stop != nullptr && stop->load(); };
    if (!digits.isEmpty()) {
        RunWorkerWhilePumping([&] { found = scraper.LoadActorPage(digits); });
        match.cancelled = stopped();
        if (found != 1 || match.cancelled)
            return match;
    } else {
        if (name.trimmed().isEmpty())
            return match;
        RunWorkerWhilePumping([&] { found = scraper.Search(name, CBaseScraper::SearchPeople); });
        match.cancelled = stopped();
        if (found < 1 || match.cancelled)
            return match;
        if (scraper.ChooseResult(name, 0, 0, 0, QString()) != 1) {
            match.cancelled = true;
            return match;
        }
    }
    const int row = digits.isEmpty() ? scraper.GetCurrentResult() : 0;
    if (row < 0 || row >= scraper.GetResultCount())
        return match;
    match.digits = ImdbPersonDigits(scraper.GetResultId(row));
    match.name = scraper.GetResultTitle(row);
    match.photoUrl = scraper.GetResultImageUrl(row);
    match.found = !match.digits.isEmpty() && !match.name.isEmpty();
    return match;
}

QString DownloadImdbPersonPhoto(const QString& photoUrl, const QString& key, const QString& actorsFolder,
                                qint64 maxBytes, const std::atomic<bool>* stop)
{
    const QString path = ActorPhotoPath(key, actorsFolder);
    if (photoUrl.isEmpty() || path.isEmpty())
        return QString();
    QString address = photoUrl;
    ResizeImdbImageUrl(address, kPhotoWidth, kPhotoHeight);
    QDir().mkpath(QFileInfo(path).absolutePath());
    int written = 0;
    RunWorkerWhilePumping([&] { written = DownloadPictureToFile(address, path, stop, maxBytes); });
    return written == 1 ? path : QString();
}
