#pragma once
// The Metascore box: the score on a red (below 40), yellow (40 to 60) or
// green (above 60) box; no box for 0. A press opens its web address (http
// and https only) and goes no further: the owner gets no click. It also
// paints itself into another painter (Draw).
#include <QWidget>

class CMetaScoreControl : public QWidget
{
    Q_OBJECT
public:
    explicit CMetaScoreControl(QWidget* parent = nullptr);

    void SetScore(int score);
    int GetScore() const { return m_score; }
    void SetUrl(const QString& url);
    QString GetUrl() const { return m_url; }

    void Draw(QPainter& painter, int x, int y, int width, int height, const QWidget* window = nullptr);
    // The box colour of a score (0xRRGGBB).
    static unsigned int BoxColor(int score);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_score = 0;
    QString m_url;
};
