#pragma once
// The dimming layer of the poster viewer: a frameless, top-most black
// window at 210/255 opacity over the monitor of the main window, which runs
// the poster window (CPosterDialog) modally on top of itself and closes with
// it. Without any ".jpg" file in the Posters folder it closes at once.
// User-interface thread only.
#include <QDialog>
#include <QRect>
#include <QSet>
#include <QString>

#include <functional>

class CPosterDialog;

class CBackdropDialog : public QDialog
{
    Q_OBJECT
public:
    // The layer's opacity, of 255.
    static constexpr int Opacity = 210;
    // Delay from the layer's showing to the poster window's.
    static constexpr int PosterDelayMs = 50;

    explicit CBackdropDialog(QWidget* parent = nullptr);
    ~CBackdropDialog() override;

    void SetScreenRect(const QRect& rect) { m_screen = rect; }
    void SetSlideShow(int slideshow) { m_slideshow = slideshow; }
    void SetStartRow(int row) { m_startRow = row; }
    // The start row as set: stepping in the viewer does not change it.
    int GetStartRow() const { return m_startRow; }

    // Accepted when the viewer closes, at once without posters.
    int exec() override;

    // The poster window while it runs (null before and after); for tests.
    CPosterDialog* PosterWindow() const { return m_poster; }
    // Called with the poster window before it runs (tests drive it).
    static void SetPosterWindowHook(std::function<void(CPosterDialog&)> hook);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void RunPosterWindow();

    QRect m_screen;
    int m_slideshow = 0;
    int m_startRow = 0;
    QSet<QString> m_posterNames;
    CPosterDialog* m_poster = nullptr;
};
