#pragma once
// The dark scroll bar: a rounded thumb on a plain background, horizontal
// when the control is wider than high. A press pages back or forward (or
// hits the thumb) and starts a drag that centres the thumb on the pointer.
// The owner hears scrolled(code, position): ThumbPosition after a press,
// ThumbTrack while dragging.
//
// With step actions on, the bar instead leaves line and page moves to its
// owner: a press on the track before or after the thumb sends PageUp or
// PageDown, the wheel (one line a notch) and the arrow keys send LineUp or
// LineDown, the Page Up and Page Down keys PageUp or PageDown, each with the
// unchanged position; the owner decides where the bar goes (SetPos). Only a
// press on the thumb starts a drag. The look is the same either way.
#include <QWidget>

class CFancyScrollBar : public QWidget
{
    Q_OBJECT
public:
    enum Code {
        LineUp = 0,        // SB_LINEUP, SB_LINELEFT
        LineDown = 1,      // SB_LINEDOWN, SB_LINERIGHT
        PageUp = 2,        // SB_PAGEUP, SB_PAGELEFT
        PageDown = 3,      // SB_PAGEDOWN, SB_PAGERIGHT
        ThumbPosition = 4, // SB_THUMBPOSITION
        ThumbTrack = 5,    // SB_THUMBTRACK
    };

    explicit CFancyScrollBar(QWidget* parent = nullptr);

    void SetRange(int minimum, int maximum);
    void SetPageSize(int page);
    void SetPos(int position);
    int GetPos() const { return m_position; }
    void SetBackgroundColor(unsigned int rgb);
    void SetThumbColor(unsigned int rgb);
    bool IsHorizontal() const { return width() > height(); }
    int GetMinimum() const { return m_minimum; }
    int GetMaximum() const { return m_maximum; }
    int GetPageSize() const { return m_page; }
    // Off by default; on, the bar also takes the focus when clicked.
    void SetStepActions(bool on);

    // Thumb start and end along a bar of that length; dragPixel >= 0 places
    // the start there (while dragging).
    static QPair<int, int> ThumbSpan(int position, int page, int minimum, int maximum, int length,
                                     int dragPixel = -1);

signals:
    void scrolled(int code, int position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    float Range() const { return static_cast<float>(m_maximum - m_minimum); }
    bool Scrollable() const { return static_cast<float>(m_page) < Range(); }
    int Length() const { return IsHorizontal() ? width() : height(); }
    int Along(const QPointF& point) const;
    void UpdateCursor();

    int m_minimum = 0;
    int m_maximum = 100;
    int m_page = 10;
    int m_position = 0;
    unsigned int m_backgroundRgb = 0x2B2B2B;
    unsigned int m_thumbRgb = 0xA4A4A4;
    bool m_dragging = false;
    int m_dragPixel = 0;
    bool m_useDragPixel = false;
    bool m_stepActions = false;
    int m_wheelDelta = 0; // eighths of a degree not yet a whole notch
};
