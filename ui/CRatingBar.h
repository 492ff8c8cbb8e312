#pragma once
// Ten stars for a rating of 0 to 100 (a star per 10 points, the last one
// partly filled). When editable, a press or a drag with the left button
// sets the value from the position (snapped to fives when asked). Every
// press and every drag move emits pressed(controlId) - editable or not -
// and a release is the button's clicked(). It also paints itself into
// another painter (Draw) for the details panel.
#include <QAbstractButton>
#include <QImage>

class CRatingBar : public QAbstractButton
{
    Q_OBJECT
public:
    explicit CRatingBar(QWidget* parent = nullptr);

    void SetValue(int value);
    int GetValue() const { return m_value; }
    void SetEditable(bool on);
    bool IsEditable() const { return m_editable; }
    void SetSnapToFive(bool on) { m_snapToFive = on; }
    void SetBackgroundColor(unsigned int rgb);
    void SetGreenStyle(bool on);
    void SetOrangeStyle(bool on);

    // Paints the bar at (x, y); a width of 0 means the control's own size.
    // The background is that of `window`'s parent (or of the bar's).
    void Draw(QPainter& painter, int x, int y, int width, int height, const QWidget* window = nullptr);

    // The value a press at horizontal position p gives on stars w wide.
    static int ValueAt(int p, int starWidth, bool snapToFive);
    // Columns of the partial star that are drawn full.
    static int PartialColumns(int value, int starWidth);
    int StarWidth();

signals:
    // The press message (1128) with the control's number.
    void ratingPressed(int controlId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void LoadStars();
    void PressAt(int p);

    int m_value = 0;
    bool m_editable = false;
    bool m_snapToFive;
    bool m_ownBackground = false;
    unsigned int m_backgroundRgb = 0;
    bool m_green = false;
    bool m_orange = false;
    QImage m_fullStar;
    QImage m_greyStar;
};
