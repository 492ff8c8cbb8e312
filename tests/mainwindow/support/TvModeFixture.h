#pragma once
// The TV mode's tests share: the fixture collection (FixtureCollection.h)
// with every titled movie on its own row in index order, the program's
// folders and web sources in a private tree (WebTestEnvironment), and the
// series files of its two TV series: "Breaking Bad" with two seasons and
// specials, some episodes seen, and "Dark" with one season whose episodes
// are real video clips not yet analysed.
#include "tests/collection/support/StoreTestSupport.h" // QString in failure messages
#include "tests/scrapers/support/WebTestEnvironment.h"

#include <QString>
#include <gtest/gtest.h>

#include <memory>

class TvModeTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Row of a movie in the shown list.
    static int RowOf(int movie);
    // The movie number that names a movie's files.
    static int NumberOf(int movie);
    // Writes a picture file (a plain JPEG of the size and colour).
    static void WriteJpeg(const QString& path, int width, int height, Qt::GlobalColor colour);
    // Writes the TV mode's flag pictures and fallback backdrop into the
    // assets folder.
    static void WriteAssets();

    std::unique_ptr<WebTestEnvironment> env;
};

// Episode seen dates the fixture sets.
inline const QString kOldSeenDate = QStringLiteral("20230101");
