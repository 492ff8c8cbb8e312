// The review-score badge: which pictures and texts each packed value shows,
// with screenshots in the build folder.
#include "scraperviews/CTomatoMeterControl.h"
#include "tests/support/ScreenshotFolder.h"
#include "scrapers/reviews/PackedScores.h"
#include "ui/DialogBackground.h"
#include "ui/NamedPictures.h"

#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// True when the area holds at least one pixel unlike the background.
bool HasDrawing(const QImage& image, const QRect& area, const QColor& background)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) != background)
                return true;
        }
    }
    return false;
}

} // namespace

TEST(CTomatoMeterControl, PicturesAndTextsOfPackedScores)
{
    struct Case { int packed; const char* critics; const char* audience; const char* criticsText; const char* audienceText; };
    const Case cases[] = {
        {92187, "IDP_FRESH", "IDP_AUDIENCE_SCORE", "87%", "92%"},
        {999999, "IDP_NO_SCORE", "IDP_NO_AUDIENCE_SCORE", "--", "--"},
        {999, "IDP_NO_SCORE", "IDP_LOW_AUDIENCE_SCORE", "--", "0%"},
        {155100, "IDP_TOMATO", "IDP_VERIFIED_HOT", "100%", "55%"},
        {45059, "IDP_ROTTEN", "IDP_LOW_AUDIENCE_SCORE", "59%", "45%"},
        {140060, "IDP_TOMATO", "IDP_VERIFIED_HOT", "60%", "40%"},
    };
    QWidget dialog;
    SetDialogBackground(&dialog, QColor(0x20, 0x22, 0x25));
    CTomatoMeterControl badge(&dialog);
    badge.resize(240, 40);
    badge.SetTextColor(Qt::white);
    const QColor background = DialogBackgroundOf(&badge);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packed);
        const ReviewScores scores = DecodePackedScores(c.packed);
        EXPECT_EQ(CTomatoMeterControl::CriticsPictureName(scores), QLatin1String(c.critics));
        EXPECT_EQ(CTomatoMeterControl::AudiencePictureName(scores), QLatin1String(c.audience));
        EXPECT_EQ(CTomatoMeterControl::ScoreText(scores.critics), QLatin1String(c.criticsText));
        EXPECT_EQ(CTomatoMeterControl::ScoreText(scores.audience), QLatin1String(c.audienceText));

        badge.SetScore(c.packed);
        const QImage shot = badge.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_TRUE(shot.save(ScreenshotFolder() + QStringLiteral("/tomato-meter-%1.png").arg(c.packed)));
        // The critics picture stands at x 0, centred; the corner is background.
        const QImage critics = NamedPictureImage(QLatin1String(c.critics));
        ASSERT_FALSE(critics.isNull());
        EXPECT_TRUE(HasDrawing(shot, QRect(0, (40 - critics.height()) / 2, critics.width(), critics.height()),
                               background));
        EXPECT_EQ(shot.pixelColor(239, 0), background);
        // Text follows the picture, then the audience picture and text.
        EXPECT_TRUE(HasDrawing(shot, QRect(critics.width() + 5, 0, 30, 40), background));
    }

    // Drawn into another painter at a place, over that window's background.
    QImage panel(300, 60, QImage::Format_RGB32);
    panel.fill(Qt::magenta);
    QPainter painter(&panel);
    badge.SetScore(92187);
    badge.Draw(painter, 20, 10, 240, 40, &badge);
    painter.end();
    EXPECT_EQ(panel.pixelColor(10, 5), QColor(Qt::magenta));
    EXPECT_EQ(panel.pixelColor(259, 10), background);
    panel.save(ScreenshotFolder() + QStringLiteral("/tomato-meter-in-panel.png"));
}
