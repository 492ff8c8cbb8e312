#include "scrapers/core/ScraperFailureMessage.h"

#include "app/LanguageTable.h"
#include "scrapers/core/CBaseScraper.h"
#include "scrapers/http/WebIds.h"

namespace {

constexpr int kCouldNotConnectText = 4023;

bool IsConnectionFailure(HttpFailure failure)
{
    switch (failure) {
    case HttpFailure::HostNotFound:
    case HttpFailure::Refused:
    case HttpFailure::TimedOut:
        return true;
    default:
        return false;
    }
}

QString Worded(QString text, bool theMovieDb)
{
    if (theMovieDb)
        ImdbToTmdbWording(text, true);
    return text;
}

} // namespace

QString ScraperFailureMessage(HttpFailure failure, long status, bool theMovieDb)
{
    const QString couldNotConnect = Worded(GetText(kCouldNotConnectText), theMovieDb);
    if (failure == HttpFailure::None)
        return couldNotConnect;
    const QString reason = HttpFailureText(failure, status);
    if (IsConnectionFailure(failure) || failure == HttpFailure::Other)
        return couldNotConnect + QStringLiteral("\n\n(") + reason + u')';
    return Worded(QStringLiteral("IMDb gave no usable answer: "), theMovieDb) + reason + u'.';
}

QString ScraperFailureMessage(const CBaseScraper& scraper, bool theMovieDb)
{
    return ScraperFailureMessage(scraper.LastFailure(), scraper.LastFailureStatus(), theMovieDb);
}
