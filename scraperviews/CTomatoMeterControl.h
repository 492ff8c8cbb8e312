#pragma once
// The review-score badge: the critics picture and percentage, then the
// audience picture and percentage, from one packed score value. It also
// paints itself into another painter (Draw), as the details panel does.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QWidget>

struct ReviewScores;

class CTomatoMeterControl : public QWidget
{
    Q_OBJECT
public:
    explicit CTomatoMeterControl(QWidget* parent = nullptr);

    void SetScore(int packed);
    int GetScore() const { return m_packed; }
    void SetTextColor(const QColor& colour);

    // Paints the badge at x, y; a width of 0 means the control's own size.
    // The background is that of the given window's dialog (the control's own
    // when none is given).
    void Draw(QPainter& painter, int x, int y, int width, int height, const QWidget* window = nullptr);

    // The pictures the scores choose.
    static QString CriticsPictureName(const ReviewScores& scores);
    static QString AudiencePictureName(const ReviewScores& scores);
    // "--" without a score, else the score and "%".
    static QString ScoreText(int score);

    // As wide as the widest badge: both scores at 100%, the audience's
    // certified.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_packed = 999;
    QColor m_textColour = Qt::black;
    QFont m_font;
};
