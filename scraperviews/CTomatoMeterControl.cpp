#include "scraperviews/CTomatoMeterControl.h"

#include "scrapers/reviews/PackedScores.h"
#include "ui/ControlFonts.h"
#include "ui/DialogBackground.h"
#include "ui/NamedPictures.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>

#include <algorithm>

namespace {

const QColor kNoScoreText(188, 189, 190);

// The badge's pictures, made once and shared by every badge.
const QImage& BadgePicture(const QString& name)
{
    static const QHash<QString, QImage> pictures = [] {
        QHash<QString, QImage> all;
        for (const char* picture : {"IDP_NO_SCORE", "IDP_ROTTEN", "IDP_TOMATO", "IDP_FRESH", "IDP_NO_AUDIENCE_SCORE",
                                    "IDP_LOW_AUDIENCE_SCORE", "IDP_AUDIENCE_SCORE", "IDP_VERIFIED_HOT"})
            all.insert(QLatin1String(picture), NamedPictureImage(QLatin1String(picture)));
        return all;
    }();
    static const QImage none;
    const auto found = pictures.constFind(name);
    return found == pictures.constEnd() ? none : *found;
}

} // namespace

CTomatoMeterControl::CTomatoMeterControl(QWidget* parent)
    : QWidget(parent), m_font(PointFont(QStringLiteral("SansSerif"), 16, true))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CTomatoMeterControl::SetScore(int packed)
{
    m_packed = packed;
    update();
}

void CTomatoMeterControl::SetTextColor(const QColor& colour)
{
    m_textColour = colour;
    update();
}

QString CTomatoMeterControl::CriticsPictureName(const ReviewScores& scores)
{
    if (scores.critics == NoScore)
        return QStringLiteral("IDP_NO_SCORE");
    if (scores.critics < 60)
        return QStringLiteral("IDP_ROTTEN");
    return scores.criticsCertified ? QStringLiteral("IDP_FRESH") : QStringLiteral("IDP_TOMATO");
}

QString CTomatoMeterControl::AudiencePictureName(const ReviewScores& scores)
{
    if (scores.audience == NoScore)
        return QStringLiteral("IDP_NO_AUDIENCE_SCORE");
    if (scores.audienceCertified)
        return QStringLiteral("IDP_VERIFIED_HOT");
    return scores.audience < 60 ? QStringLiteral("IDP_LOW_AUDIENCE_SCORE") : QStringLiteral("IDP_AUDIENCE_SCORE");
}

QString CTomatoMeterControl::ScoreText(int score)
{
    return score == NoScore ? QStringLiteral("--") : QString::number(score) + QLatin1Char('%');
}

void CTomatoMeterControl::Draw(QPainter& painter, int x, int y, int width, int height, const QWidget* window)
{
    if (width == 0) {
        width = this->width();
        height = this->height();
    }
    if (width <= 0 || height <= 0)
        return;
    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(DialogBackgroundOf(window ? window : this));
    {
        QPainter badge(&canvas);
        badge.setRenderHint(QPainter::SmoothPixmapTransform);
        badge.setFont(m_font);
        const QFontMetrics metrics(m_font);
        const ReviewScores scores = DecodePackedScores(m_packed);
        const auto drawText = [&](int left, int score) {
            const QString text = ScoreText(score);
            badge.setPen(score == NoScore ? kNoScoreText : m_textColour);
            const int textWidth = metrics.horizontalAdvance(text);
            badge.drawText(QRect(left, (height - metrics.height()) / 2, textWidth, metrics.height()),
                           Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, text);
            return textWidth;
        };
        const QImage& critics = BadgePicture(CriticsPictureName(scores));
        badge.drawImage(0, (height - critics.height()) / 2, critics);
        const int criticsTextX = critics.width() + 5;
        const int criticsTextWidth = drawText(criticsTextX, scores.critics);
        const int audienceX = criticsTextX + criticsTextWidth + 5;
        const QImage& audience = BadgePicture(AudiencePictureName(scores));
        badge.drawImage(audienceX, (height - audience.height()) / 2, audience);
        const int audienceTextX = audienceX + BadgePicture(QStringLiteral("IDP_AUDIENCE_SCORE")).width()
                                  + (scores.audienceCertified ? 5 : 0);
        drawText(audienceTextX, scores.audience);
    }
    painter.drawImage(x, y, canvas);
}

QSize CTomatoMeterControl::sizeHint() const
{
    const QFontMetrics metrics(m_font);
    const int text = metrics.horizontalAdvance(ScoreText(100));
    const QImage& critics = BadgePicture(QStringLiteral("IDP_AUDIENCE_SCORE"));
    const int width = critics.width() + 5 + text + 5 + critics.width() + 5 + text;
    return {width, std::max(critics.height(), metrics.height())};
}

void CTomatoMeterControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Draw(painter, 0, 0, 0, 0);
}
