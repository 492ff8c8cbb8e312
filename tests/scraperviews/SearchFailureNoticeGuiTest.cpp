// The notice of a failed web search: a missing TheMovieDb key names the
// page where it is entered and offers to open it (only when a window can
// open it), any other failure is shown as it is.
#include "scraperviews/SearchFailureNotice.h"

#include "app/LanguageTable.h"
#include "scrapers/tmdb/TmdbRequests.h"
#include "ui/FancyMessageBox.h"

#include <gtest/gtest.h>

namespace {

TEST(SearchFailureNotice, AMissingKeyOffersTheDataSourcesPage)
{
    LanguageTable::Instance().LoadBuiltInTexts();
    ASSERT_TRUE(NoTmdbKeyText().contains(QLatin1String("Options > Data sources")));
    ASSERT_FALSE(NoTmdbKeyText().contains(QLatin1String("kivo.cfg")));
    const struct
    {
        const char* name;
        QString text;
        bool openerSet;
        int answer;
        bool asked;
        bool opened;
    } cases[] = {
        {"key missing, Yes", NoTmdbKeyText(), true, FancyResultYes, true, true},
        {"key missing, No", NoTmdbKeyText(), true, FancyResultNo, true, false},
        {"key missing, no window to open it", NoTmdbKeyText(), false, FancyResultYes, false, false},
        {"another failure", QStringLiteral("Could not connect to TheMovieDb."), true, FancyResultYes, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QList<FancyMessageRequest> shown;
        const FancyMessageBoxHook previous = SetFancyMessageBoxHook([&](const FancyMessageRequest& request) {
            shown << request;
            return c.answer;
        });
        int opened = 0;
        if (c.openerSet)
            SetDataSourcesPageOpener([&] { ++opened; });
        ShowSearchFailureNotice(c.text, FancyButtonsOk | FancyIconError);
        SetDataSourcesPageOpener({});
        SetFancyMessageBoxHook(previous);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].text.startsWith(c.text));
        EXPECT_EQ(shown[0].text.contains(QLatin1String("Open Options > Data sources?")), c.asked);
        EXPECT_EQ(shown[0].flags & FancyButtonMask, c.asked ? unsigned(FancyButtonsYesNo) : unsigned(FancyButtonsOk));
        EXPECT_EQ(opened, c.opened ? 1 : 0);
    }
}

} // namespace
