#include "scraperviews/SearchFailureNotice.h"

#include "app/LanguageTable.h"
#include "app/ProgramOwnTexts.h"
#include "scrapers/tmdb/TmdbRequests.h"
#include "ui/FancyMessageBox.h"

#include <QMutex>

namespace {

// Set by the user-interface thread, read by whichever thread shows a notice.
QMutex openerMutex;

std::function<void()>& Opener()
{
    static std::function<void()> opener;
    return opener;
}

} // namespace

void SetDataSourcesPageOpener(std::function<void()> opener)
{
    QMutexLocker lock(&openerMutex);
    Opener() = std::move(opener);
}

void ShowSearchFailureNotice(const QString& text, unsigned flags)
{
    std::function<void()> opener;
    {
        QMutexLocker lock(&openerMutex);
        opener = Opener();
    }
    if (text != NoTmdbKeyText() || !opener) {
        ShowFancyMessageBox(text, flags);
        return;
    }
    const QString question = text + QLatin1Char('|') + GetText(ProgramText::OpenDataSourcesQuestion);
    if (ShowFancyMessageBox(question, FancyButtonsYesNo | FancyIconQuestion) == FancyResultYes)
        opener();
}
