#pragma once
// The dark progress bar: determinate (a blue fill over grey tiles with an
// edge line) or busy (a barber pole moving one pixel per paint every
// 25 ms). The range, position and busy setters may be called from any
// thread: they run on the user-interface thread, which repaints at once
// while the caller waits.
#include <QImage>
#include <QTimer>
#include <QWidget>

class CFancyProgressBar : public QWidget
{
    Q_OBJECT
public:
    explicit CFancyProgressBar(QWidget* parent = nullptr);

    void SetBusy(bool busy);
    bool IsBusy() const { return m_busy; }
    void SetRange(int minimum, int maximum);
    void SetPos(int position);
    int GetPos() const { return m_position; }
    // Colour of the four corner pixels, normally the parent's background.
    void SetCornerColor(unsigned int rgb);

    // Width of a busy tile for a bar of that height: trunc((h - 2) / 20 *
    // 40 + 4).
    static int BusyTileWidth(int barHeight);
    // Pixels filled at the position; 0 when the range is empty.
    static int FillWidth(int position, int minimum, int maximum, int barWidth);
    // The busy animation's offset (advanced by every paint).
    int AnimationOffset() const { return m_offset; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnTick();

    int m_minimum = 0;
    int m_maximum = 100;
    int m_position = 0;
    bool m_busy = true;
    int m_offset = 0;
    unsigned int m_cornerRgb = 0x2B2B2B;
    QImage m_busyTile;
    QImage m_filledTile;
    QImage m_emptyTile;
    QTimer m_timer;
};
