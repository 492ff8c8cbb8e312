// The high-definition and 4K tests of movies and resolution texts.
#include "media/HighDefinition.h"

#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

const QString kTimes(QChar(0x00D7));

TEST(HighDefinitionTest, ResolutionTexts)
{
    struct Case
    {
        QString text;
        bool hd;
        bool uhd;
    };
    const Case cases[] = {
        {"1920x1080", true, false},
        {" 1280 x 720", true, false},
        {"1280" + kTimes + "720 (BLURAY)", true, false},
        {"3840" + kTimes + "2160 (4K UHD)", true, true},
        {"1080p", true, false},
        {"720i", true, false},
        {"1080P", false, false},       // the named forms are case-sensitive
        {"2160p", false, true},
        {"2160P", false, false},
        {"3840x2160", false, true},    // too wide for HD
        {"3840x1600", false, true},
        {"720x576", false, false},
        {"Full HD 1920x1080", false, false}, // the width must start the text
        {"x1080", false, false},       // a separator at the start
        {"1920", false, false},        // no separator
        {"", false, false},
        {"1919" + kTimes + "800", true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsHDResolutionText(c.text), c.hd) << c.text.toStdString();
        EXPECT_EQ(Is4KResolutionText(c.text), c.uhd) << c.text.toStdString();
    }
}

class HighDefinitionMovieTest : public ::testing::Test
{
protected:
    void SetUp() override { Store() = MovieStore(); }
    void TearDown() override { Store() = MovieStore(); }

    int Movie(quint32 medium, quint32 caseType, const QString& resolution)
    {
        const int movie = AppendDefaultRecord();
        Store().title[movie] = QStringLiteral("Movie");
        Store().medium[movie] = medium;
        Store().caseType[movie] = caseType;
        Store().resolution[movie] = resolution;
        return movie;
    }
};

TEST_F(HighDefinitionMovieTest, EachFlagTestsItsOwnField)
{
    struct Case
    {
        quint32 medium;
        quint32 caseType;
        QString resolution;
        int flags;
        bool hd;
        bool uhd;
    };
    const Case cases[] = {
        {8, 0, "", 1, true, false},           // Bluray by medium
        {8, 0, "", 4, false, false},          // ... but the resolution test alone does not see it
        {24, 0, "", 1, true, true},           // Ultra HD Bluray is both
        {27, 0, "", 1, false, false},         // UHD + BD counts as neither by medium
        {0, 0, "1920x1080", 4, true, false},
        {0, 0, "1920x1080", 1, false, false},
        {0, 0, "2160p", 2, false, true},
        {0, 0, "2160p", 4, false, true},
        {0, 14, "", 8, false, true},          // 4K UltraHD case
        {0, 21, "", 8, false, false},         // the 4K steelbook is not
        {0, 14, "", 7, false, false},
        {9, 0, "720x576", 5, true, false},
        {0, 0, "720x576", 5, false, false},
        {24, 14, "3840x2160", 0, false, false}, // no test asked
    };
    for (const Case& c : cases) {
        const int movie = Movie(c.medium, c.caseType, c.resolution);
        EXPECT_EQ(IsHighDefinition(movie, c.flags), c.hd)
            << "medium " << c.medium << " flags " << c.flags;
        EXPECT_EQ(IsUltraHD(movie, c.flags), c.uhd)
            << "medium " << c.medium << " case " << c.caseType << " flags " << c.flags;
    }
}

} // namespace
