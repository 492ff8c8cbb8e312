#pragma once
// The TV mode: a full-screen browser of the collection worked with the
// keyboard and the mouse. The browser (TvModeBrowser) holds the levels and
// the selection, the screen (TvModeScreen) paints the 1920 x 1080 canvas,
// and workers decode pictures, fetch a missing backdrop from TheMovieDb and
// read episodes with MediaInfo; their results are applied here, on the
// user-interface thread. The canvas is painted again only when something
// changed, and scaled to the window once per change.
#include "mainwindow/model/TvModeBrowser.h"
#include "mainwindow/tvmode/TvModePictures.h"
#include "mainwindow/tvmode/TvModeScreen.h"

#include <QDialog>
#include <QImage>
#include <QSet>
#include <QTimer>

#include <functional>
#include <memory>

class CKodiDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CKodiDialog(QWidget* parent = nullptr);
    ~CKodiDialog() override;

    void SetStartPosition(int row) { m_browser.SetStartPosition(row); }
    // The row of the main window's view to select afterwards.
    int GetFinalPosition() const { return m_browser.FinalRow(); }

    // Opens the TV mode: loads the first pictures, starts the asset
    // download when the flag pictures are missing, and shows the window
    // over its whole screen (tests: at the given size).
    void Open(const QSize& size = QSize());
    int exec() override;

    TvModeBrowser& Browser() { return m_browser; }
    TvModeScreen& Screen() { return m_screen; }
    const TvModeScreenState& State() const { return m_state; }
    // The canvas as last painted (painted now when out of date).
    const QImage& Canvas();
    // Whether a worker still runs: picture decoding waits, a backdrop
    // download or an analysis under way, or the backdrop delay pending.
    bool Busy() const;
    // Wheel steps still waiting for the pause after the last one.
    int WaitingWheelSteps() const { return m_waitingWheelSteps; }
    bool WheelPaused() const { return m_wheelPause.isActive(); }
    int AnalysesStarted() const { return m_analysesStarted; }
    int DownloadsStarted() const { return m_downloadsStarted; }

    // Starts the updater's asset download (tests replace it).
    static void SetAssetsStarter(std::function<bool()> starter);

    static constexpr int kBackdropDelayMs = 500;
    static constexpr int kWheelPauseMs = 300;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void done(int result) override;

private:
    void LoadPictures(bool force);
    void TakePictures(TvModeLoadedPictures pictures);
    void StartBackdropDownload();
    void TakeDownloadedBackdrop(const QString& file, bool written, TvModeLoadedPictures pictures);
    void StartAnalysisIfNeeded();
    void TakeAnalysis(int movie, int season, int episode, const QString& path, bool ok, const CMediaInfo& info);
    void CheckAssets();
    void Changed();
    void HideHelpOnFirstKey();
    void ScrollListTo(int canvasY);
    void WheelStep(int direction);
    void Close(int result);

    TvModeBrowser m_browser;
    TvModeScreen m_screen;
    TvModeScreenState m_state;
    bool m_firstKey = true;
    bool m_dragging = false;
    bool m_closed = false;

    QImage m_canvas;
    QImage m_frame;
    bool m_canvasDirty = true;
    bool m_frameDirty = true;

    // The pictures of the current title.
    Picture m_cover;
    QImage m_backdrop;
    QImage m_smallBackdrop;
    QString m_picturesKey;
    int m_generation = 0;
    int m_shownGeneration = 0;
    QString m_backdropTarget; // the file a download would write for the shown title

    QTimer m_backdropDelay;
    QTimer m_assetsPoll;
    // A wheel step, then a pause in which later steps wait (a few at most).
    QTimer m_wheelPause;
    int m_waitingWheelSteps = 0; // + towards the user, - away
    static constexpr int kMaxWaitingWheelSteps = 5;
    QSet<QString> m_analysed; // episodes analysed (or tried) this session
    int m_analysesStarted = 0;
    int m_downloadsStarted = 0;
    // Set from a job's start until its result was taken over here.
    bool m_downloading = false;
    bool m_analysing = false;

    std::unique_ptr<TvModePictureLoader> m_loader;
    TvModeJob m_download;
    TvModeJob m_analysis;
};
