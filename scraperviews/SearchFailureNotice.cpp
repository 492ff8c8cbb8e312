#include "scraperviews/SearchFailureNotice.h"

#include "app/LanguageTable.h"
#include "app/ProgramOwnTexts.h"
#include "scrapers/tmdb/TmdbRequests.h"
#include "ui/FancyMessageBox.h"

namespace {

std::function<void()>& Opener()
{
    static std::function<void()> opener;
    return opener;
}

} // namespace

void SetDataSourcesPageOpener(std::function<void()> opener)
{
    Opener() = std::move(opener);
}

void ShowSearchFailureNotice(const QString& text, unsigned flags)
{
    const std::function<void()> opener = Opener();
    if (text != NoTmdbKeyText() || !opener) {
        ShowFancyMessageBox(text, flags);
        return;
    }
    const QString question = text + QLatin1Char('|') + GetText(ProgramText::OpenDataSourcesQuestion);
    if (ShowFancyMessageBox(question, FancyButtonsYesNo | FancyIconQuestion) == FancyResultYes)
        opener();
}
