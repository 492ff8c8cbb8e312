#pragma once
// A TheTVDB client on the fixture site, with a series of its own and every
// message box text kept instead of shown.
#include "app/AppMessageBox.h"
#include "scrapers/tvdb/TVDbClient.h"
#include "scrapers/tvdb/TvdbLanguages.h"
#include "tests/scrapers/support/TvdbFixtureSite.h"

#include <QStringList>

#include <gtest/gtest.h>

class TvdbClientFixture : public ::testing::Test
{
protected:
    WebTestEnvironment env;
    TvdbFixtureSite site{env};
    TVSeries series;
    TVDbClient client{series};
    QStringList messages;

    TvdbClientFixture()
    {
        SetTVDbLanguages({});
        m_previousHandler = SetAppMessageBoxHandler([this](const QString& text, unsigned) {
            messages << text;
            return 1;
        });
    }
    ~TvdbClientFixture() override
    {
        SetAppMessageBoxHandler(m_previousHandler);
        SetTVDbLanguages({});
    }

private:
    AppMessageBoxHandler m_previousHandler;
};
