#pragma once
// A picture button: a normal and an optional hover picture from the
// built-in pictures, shown fitted, at natural size with an alignment, or at
// a percentage of the control's height; with an optional tooltip popup that
// appears once the mouse has rested for a delay and may hide itself after a
// time. Clicks are the button's clicked() signal.
#include "platform/picture/Picture.h"

#include <QAbstractButton>
#include <QPoint>
#include <QTimer>

class CFancyToolTip;

class CFancyImage : public QAbstractButton
{
    Q_OBJECT
public:
    enum ScaleMode { FitMode = 0, NaturalMode = 1, HeightPercentageMode = 2 };

    explicit CFancyImage(QWidget* parent = nullptr);
    ~CFancyImage() override;

    // Both pictures are dropped first. The normal picture loads by its
    // prefix (GIF, PNG or JPEG), the hover picture by GIF or PNG only.
    void LoadResourceImages(const QString& normalName, const QString& hoverName = QString());
    void SetScaleMode(int mode);
    void SetHeightPercentage(int percent);
    // 1 centres both ways, 2 horizontally, 4 vertically, 8 aligns right.
    void SetAlignment(int alignment);
    void SetBackgroundColor(unsigned int rgb);
    void SetHandCursor(bool on);
    void SetTooltip(const QString& text, int delayMs, int autoHideMs);
    void EnableTooltip();
    void SetBalloonTooltip(bool on);

    // The normal picture; a caller that changes it calls update().
    Picture& GetImage() { return m_normal; }

    // Where the picture is drawn in a control of that size.
    static QRect PictureRect(int mode, int alignment, int heightPercentage, const QSize& picture,
                             const QSize& control);

    bool IsHovered() const { return m_hover; }
    bool IsTooltipShown() const { return m_tooltipShown; }
    CFancyToolTip* ToolTipPopup() const { return m_toolTip; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void SetHover(bool hover);
    void OnShowTimer();
    void OnLeaveTimer();
    void OnAutoHideTimer();
    void DestroyPopup();

    Picture m_normal;
    Picture m_hoverPicture;
    bool m_ownBackground = false;
    unsigned int m_backgroundRgb = 0;
    bool m_hover = false;
    int m_alignment = 1;
    int m_scaleMode = FitMode;
    int m_heightPercentage = 100;
    bool m_tooltipEnabled = false;
    bool m_balloon = false;
    bool m_tooltipShown = false;
    bool m_autoHidden = false;
    QString m_tooltipText;
    int m_delay = 500;
    int m_autoHide = -1;
    QPoint m_lastMouse;
    CFancyToolTip* m_toolTip = nullptr;
    QTimer m_showTimer;     // the rest delay (12344)
    QTimer m_leaveTimer;    // 100 ms after leaving (12352)
    QTimer m_autoHideTimer; // the auto-hide time (12355)
};
