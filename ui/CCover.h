#pragma once
// The picture control: shows the picture it holds (the CoverPicture it is)
// in one of seven display modes, centred or at the top left, with an
// optional one-pixel border, softened corners, an own background colour and
// a hand cursor. A click is the button's clicked() signal.
//
// The held picture is never changed by showing it: the control paints a
// resized copy that it keeps until the picture or the size changes, so a
// caller that saves GetImage() saves the picture as loaded.
#include "platform/picture/CoverPicture.h"

#include <QAbstractButton>
#include <QImage>

class QPainter;

class CCover : public QAbstractButton, public CoverPicture
{
    Q_OBJECT
public:
    enum DisplayMode {
        NaturalSize = 0,
        WidthPercentage = 1,
        Fit = 2,
        Stretch = 3,
        Fill = 4,
        ControlHeight = 5,
        ControlWidth = 6,
    };
    static constexpr int Centred = 16;

    explicit CCover(QWidget* parent = nullptr);

    void SetDisplayMode(int mode, int percentage = 100);
    void SetAlignment(int alignment);
    void SetBorder(bool on, bool followsControl = false);
    void SetRoundedCorners(bool on);
    void SetBackgroundColor(unsigned int rgb);
    void ClearBackgroundColor();
    void SetHandCursor(bool on);
    // Repaints (the picture may have been changed through GetImage()).
    void Refresh(bool erase = true);

    // Where the picture is shown in the control: position and size.
    QRect ShownRect() const;
    // The rule: the shown rectangle of a picture in a control.
    static QRect DisplayGeometry(int mode, int percentage, int alignment, const QSize& picture,
                                 const QSize& control);

protected:
    void paintEvent(QPaintEvent* event) override;
    void OnPictureChanged() override;

private:
    // The picture, its border and corners (paintEvent adds the focus mark).
    void PaintCover(QPainter& painter);
    const QImage& ShownImage(const QSize& size);

    bool m_ownBackground = false;
    unsigned int m_backgroundRgb = 0xFF0000;
    int m_alignment = Centred;
    int m_mode = NaturalSize;
    int m_percentage = 100;
    bool m_border = true;
    bool m_roundedCorners = true;
    bool m_borderFollowsControl = false;
    // The resized copy that is painted, and what it was made from.
    QImage m_shown;
    qint64 m_shownSource = 0;
    QSize m_shownSize;
};
