#pragma once
// The slide-in notification: a dark box that slides up at the bottom left of
// the screen in ten 30 ms steps, stays for a given time (-1: until its close
// box is clicked), slides back down and closes. Dragging it anywhere but the
// close box moves it.
#include <QDialog>
#include <QPoint>
#include <QString>
#include <QTimer>

class CNotificationDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int TemplateWidth = 320; // dialog units
    static constexpr int TemplateHeight = 103;
    static constexpr int Steps = 10;
    static constexpr int StepMs = 30;

    explicit CNotificationDialog(QWidget* parent = nullptr);
    ~CNotificationDialog() override;

    // Shows the text ("|" starts a new line) for stayMs milliseconds. A
    // notification still on screen is replaced by the new one.
    void Show(QWidget* parent, const QString& text, int stayMs);

    QString Text() const { return m_text; }
    bool IsClosing() const { return m_closing; }
    int StartY() const { return m_startY; }
    int EndY() const { return m_endY; }
    // The close box in client coordinates.
    QRect CloseBox() const;
    // Slides out now (as the close box does).
    void StartClosing();

    // The y of a slide step between two positions.
    static int SlideY(int step, int startY, int endY);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void OnSlideTimer();
    void OnStayTimer();

    QString m_text;
    int m_stayMs = -1;
    int m_startY = 0;
    int m_endY = 0;
    int m_step = 0;
    bool m_closing = false;
    QTimer m_slideTimer;
    QTimer m_stayTimer;
    QPoint m_dragOffset;
    bool m_dragging = false;
};
