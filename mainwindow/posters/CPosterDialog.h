#pragma once
// The poster window of the poster viewer: a frameless, top-most, translucent
// window over the dimming layer (CBackdropDialog) that shows the poster of
// one row of the shown list fitted to the screen, with arrows, a close box
// and a caption. Browsing steps with keys, clicks and arrows; a slideshow
// steps on by itself every interval through the rows that have a poster,
// and any key, click or (after the first 500 ms) a clear mouse movement
// closes it. User-interface thread only.
#include "platform/picture/Picture.h"

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QTimer>

class CPosterDialog : public QDialog
{
    Q_OBJECT
public:
    // How long a slideshow keeps mouse movements from closing it.
    static constexpr int MouseGuardMs = 500;

    explicit CPosterDialog(QWidget* parent = nullptr);
    ~CPosterDialog() override;

    void SetScreenRect(const QRect& rect) { m_screen = rect; }
    void SetSlideShow(int slideshow) { m_slideshow = slideshow != 0; }
    void SetRow(int row) { m_row = row; }
    // The lower-case names of the Posters folder's ".jpg" files, which the
    // slideshow steps through; listed here when the viewer opens without them.
    void SetPosterNames(const QSet<QString>& names);
    // Time per poster in a slideshow ("PosterSlideShowInterval" seconds when
    // the window is made).
    void SetIntervalMs(int milliseconds) { m_intervalMs = milliseconds; }
    int IntervalMs() const { return m_intervalMs; }

    // The window's first showing: edge flags, the start row's poster, the
    // screen rectangle, and a slideshow's timers. Run once by the showing.
    void OnInitDialog();

    void LoadPosterOfRow(int row);
    void UpdateEdgeFlags();
    void ShowPreviousPoster();
    void ShowNextPoster();
    void ShowFirstPoster();
    void ShowLastPoster();
    // One step of the slideshow to the next row with a poster.
    void SlideshowTick();
    // Ends the mouse guard and keeps the pointer's screen position.
    void EndMouseGuard();

    int GetRow() const { return m_row; }
    int GetMovie() const { return m_movie; }
    bool IsSlideShow() const { return m_slideshow; }
    bool IsAtFirst() const { return m_atFirst; }
    bool IsAtLast() const { return m_atLast; }
    bool HasNoPoster() const { return m_noPoster; }
    bool IsMouseGuarded() const { return m_mouseGuard; }
    // How often a poster file was loaded (a step that stays also reloads).
    int LoadCount() const { return m_loadCount; }
    // The held picture's size (the fitted size once it was painted).
    QSize PictureSize() const { return m_picture.GetSize(); }
    const QTimer& SlideTimer() const { return m_slideTimer; }
    const QTimer& GuardTimer() const { return m_guardTimer; }

    // Where the painting puts the arrows and the close box in a client of
    // that size.
    static QRect RightArrowBox(const QSize& client);
    static QRect LeftArrowBox(const QSize& client);
    static QRect CloseBox(const QSize& client);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void StartSlideTimer();
    void DrawCaption(QPainter& painter);
    bool HasPosterFile(int row) const;

    Picture m_picture;
    QRect m_screen;
    int m_row = 0;
    int m_movie = -1;
    int m_intervalMs = 5000;
    bool m_slideshow = false;
    bool m_mouseGuard = true;
    QPoint m_storedCursor;
    bool m_atLast = false;
    bool m_atFirst = false;
    bool m_noPoster = false;
    bool m_initialised = false;
    bool m_namesGiven = false;
    int m_loadCount = 0;
    QSet<QString> m_posterNames;
    QTimer m_slideTimer;
    QTimer m_guardTimer;
};
