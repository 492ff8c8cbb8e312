#include "mainwindow/tvmode/CKodiDialog.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "media/MediaAnalysisStore.h"
#include "platform/UiThread.h"
#include "platform/UpdaterArguments.h"
#include "scrapers/update/UpdateCheck.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>

namespace {

std::function<bool()>& AssetsStarter()
{
    static std::function<bool()> starter;
    return starter;
}

QString PictureFile(const QString& folder, const char* format, int number)
{
    return folder + QString::asprintf(format, number);
}

QString AssetProbe()
{
    return GetAssetsFolder() + QStringLiteral("/images/aspectratio/1.33.png");
}

} // namespace

void CKodiDialog::SetAssetsStarter(std::function<bool()> starter)
{
    AssetsStarter() = std::move(starter);
}

CKodiDialog::CKodiDialog(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setWindowTitle(QStringLiteral("TV Mode"));
    m_state.plotOutline = Settings().ShowPlotOutlineInTVMode != 0;

    m_backdropDelay.setSingleShot(true);
    m_backdropDelay.setInterval(kBackdropDelayMs);
    connect(&m_backdropDelay, &QTimer::timeout, this, [this] { StartBackdropDownload(); });
    m_wheelPause.setSingleShot(true);
    m_wheelPause.setTimerType(Qt::PreciseTimer);
    m_wheelPause.setInterval(kWheelPauseMs);
    connect(&m_wheelPause, &QTimer::timeout, this, [this] {
        if (m_waitingWheelSteps == 0)
            return;
        const int direction = m_waitingWheelSteps > 0 ? 1 : -1;
        m_waitingWheelSteps -= direction;
        WheelStep(direction);
    });
    m_assetsPoll.setInterval(1000);
    connect(&m_assetsPoll, &QTimer::timeout, this, [this] { CheckAssets(); });

    m_browser.SetHooks({{}, {}, [] { QApplication::beep(); }});
    m_browser.onPicturesNeeded = [this](bool force) { LoadPictures(force); };
    m_loader = std::make_unique<TvModePictureLoader>([this](TvModeLoadedPictures pictures) {
        PostCall(this, [this, pictures = std::move(pictures)]() mutable { TakePictures(std::move(pictures)); });
    });
}

CKodiDialog::~CKodiDialog()
{
    // The workers end before anything they hand their results to.
    m_loader->Stop();
    m_download.Stop();
    m_analysis.Stop();
}

void CKodiDialog::Open(const QSize& size)
{
    // Modal from its first showing: the loop that exec() starts over a
    // window already shown would leave the windows beneath taking input.
    setModal(true);
    if (size.isValid()) {
        resize(size);
    } else {
        QScreen* screen = parentWidget() && parentWidget()->screen() ? parentWidget()->screen()
                                                                     : QGuiApplication::primaryScreen();
        if (screen)
            setGeometry(screen->geometry());
        setWindowState(windowState() | Qt::WindowFullScreen);
    }
    if (!QFileInfo::exists(AssetProbe())) {
        const bool started = AssetsStarter() ? AssetsStarter()() : StartUpdater(kUpdaterArgumentAssets);
        if (started)
            m_assetsPoll.start();
    }
    LoadPictures(true);
    show();
    activateWindow();
    setFocus();
    Changed();
}

int CKodiDialog::exec()
{
    if (!isVisible())
        Open();
    return QDialog::exec();
}

const QImage& CKodiDialog::Canvas()
{
    if (m_canvasDirty || m_canvas.isNull()) {
        if (m_canvas.isNull())
            m_canvas = TvModeScreen::NewCanvas();
        m_state.plotOutline = Settings().ShowPlotOutlineInTVMode != 0;
        QPainter painter(&m_canvas);
        m_screen.Paint(painter, m_browser, &m_cover, m_state.smallBackdrop ? m_smallBackdrop : m_backdrop, m_state);
        m_canvasDirty = false;
        m_frameDirty = true;
    }
    return m_canvas;
}

bool CKodiDialog::Busy() const
{
    return m_shownGeneration != m_generation || m_backdropDelay.isActive() || m_downloading || m_analysing;
}

void CKodiDialog::Changed()
{
    m_canvasDirty = true;
    StartAnalysisIfNeeded();
    update();
}

void CKodiDialog::paintEvent(QPaintEvent*)
{
    const QImage& canvas = Canvas();
    // The frame has the screen's own pixels (a high-density screen too).
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (m_frameDirty || m_frame.size() != pixels) {
        if (m_frame.size() != pixels)
            m_frame = QImage(pixels, QImage::Format_RGB32); // opaque: its copy to the window is a plain one
        m_frame.setDevicePixelRatio(1.0);
        TvModeScreen::Present(m_frame, canvas);
        m_frame.setDevicePixelRatio(ratio);
        m_frameDirty = false;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, m_frame);
}

void CKodiDialog::resizeEvent(QResizeEvent* event)
{
    m_frameDirty = true;
    QDialog::resizeEvent(event);
}

// --- pictures ---------------------------------------------------------------

void CKodiDialog::LoadPictures(bool force)
{
    const int movie = m_browser.CurrentMovie();
    if (movie < 0 || movie >= Store().SlotCount() || m_browser.GetLevel() == TvModeBrowser::Level::Episodes)
        return;
    const int number = static_cast<int>(Store().movieId[movie]);
    TvModePictureRequest request;
    if (m_browser.GetLevel() == TvModeBrowser::Level::Seasons) {
        const TVSeason* season = m_browser.CurrentSeason();
        if (season)
            request.cover = PictureFile(TVSeries::SeriesFolder(number), "/season%04d.jpg", season->number);
        request.alternativeCover = PictureFile(GetCoversFolder(), "/%06d.jpg", number);
        if (request.cover.isEmpty())
            request.cover = request.alternativeCover;
        request.backdrop = PictureFile(GetBackdropsFolder(), "/%06d.jpg", number);
    } else {
        const int collection = m_browser.PictureCollectionId();
        const char* format = collection == -1 ? "/%06d.jpg" : "/c%06d.jpg";
        const int id = collection == -1 ? number : collection;
        request.cover = PictureFile(GetCoversFolder(), format, id);
        request.backdrop = PictureFile(GetBackdropsFolder(), format, id);
    }
    const QString key = request.cover + QLatin1Char('|') + request.backdrop;
    if (!force && key == m_picturesKey)
        return;
    m_picturesKey = key;
    m_backdropDelay.stop();
    m_backdropTarget = request.backdrop;
    request.fallbackBackdrop = GetAssetsFolder() + QStringLiteral("/images/default-backdrop.jpg");
    request.generation = ++m_generation;
    m_loader->Request(request);
}

void CKodiDialog::TakePictures(TvModeLoadedPictures pictures)
{
    if (m_closed || pictures.generation != m_generation) {
        m_loader->Release(std::move(pictures)); // the selection moved on meanwhile
        return;
    }
    m_shownGeneration = pictures.generation;
    const bool ownBackdrop = pictures.ownBackdrop;
    std::swap(m_cover, pictures.cover);
    std::swap(m_backdrop, pictures.backdrop);
    std::swap(m_smallBackdrop, pictures.smallBackdrop);
    m_loader->Release(std::move(pictures)); // the pictures shown until now
    const int movie = m_browser.CurrentMovie();
    if (!ownBackdrop && Settings().ImportBackdrops && movie >= 0 && movie < Store().SlotCount()
        && !Store().tmdbId[movie].isEmpty())
        m_backdropDelay.start();
    Changed();
}

void CKodiDialog::StartBackdropDownload()
{
    if (m_closed)
        return;
    if (m_downloading) {
        // One download at a time; the title the user stops at comes next.
        m_backdropDelay.start();
        return;
    }
    const int movie = m_browser.CurrentMovie();
    if (movie < 0 || movie >= Store().SlotCount())
        return;
    TvModeBackdropTarget target;
    target.titleKey = (IsTVSeries(movie) ? QStringLiteral("tv/") : QStringLiteral("movie/")) + Store().tmdbId[movie];
    const int collection = m_browser.PictureCollectionId();
    if (collection != -1 && m_browser.GetLevel() == TvModeBrowser::Level::Movies)
        target.collectionId = QString::number(collection);
    target.file = m_backdropTarget;
    ++m_downloadsStarted;
    m_downloading = true;
    m_download.Start([this, target](const std::atomic<bool>& stop) {
        const bool written = DownloadTvModeBackdrop(target, &stop);
        TvModeLoadedPictures pictures;
        if (written && !stop) {
            Picture backdrop;
            if (backdrop.Load(target.file))
                ScaleTvModeBackdrop(backdrop, pictures);
        }
        PostCall(this, [this, file = target.file, written, pictures = std::move(pictures)]() mutable {
            TakeDownloadedBackdrop(file, written, std::move(pictures));
        });
    });
}

void CKodiDialog::TakeDownloadedBackdrop(const QString& file, bool written, TvModeLoadedPictures pictures)
{
    m_downloading = false;
    if (m_closed || !written || pictures.backdrop.isNull() || file != m_backdropTarget) {
        m_loader->Release(std::move(pictures));
        return;
    }
    std::swap(m_backdrop, pictures.backdrop);
    std::swap(m_smallBackdrop, pictures.smallBackdrop);
    m_loader->Release(std::move(pictures)); // the backdrop shown until now
    Changed();
}

// --- media analysis ---------------------------------------------------------

void CKodiDialog::StartAnalysisIfNeeded()
{
    if (m_closed || !TvModeScreen::EpisodeNeedsAnalysis(m_browser) || m_analysing)
        return;
    const int movie = m_browser.SeriesMovie();
    const int season = m_browser.SeasonIndex();
    const int episode = m_browser.EpisodeIndex();
    const QString path = m_browser.CurrentEpisode()->mediaFile;
    const QString key = QStringLiteral("%1/%2/%3/%4").arg(movie).arg(season).arg(episode).arg(path);
    if (m_analysed.contains(key))
        return; // once per episode and session, whatever it gave
    m_analysed.insert(key);
    ++m_analysesStarted;
    m_analysing = true;
    m_analysis.Start([this, movie, season, episode, path](const std::atomic<bool>& stop) {
        CMediaInfo info;
        info.SetStopFlag(&stop);
        const bool ok = info.Analyse(path);
        info.SetStopFlag(nullptr);
        PostCall(this, [this, movie, season, episode, path, ok, info] {
            TakeAnalysis(movie, season, episode, path, ok, info);
        });
    });
}

void CKodiDialog::TakeAnalysis(int movie, int season, int episode, const QString& path, bool ok,
                               const CMediaInfo& info)
{
    m_analysing = false;
    if (m_closed)
        return;
    if (ok && movie >= 0 && movie < Store().SlotCount()) {
        // The episode takes the values, whether its series is still the
        // shown one or the user has moved on (then its file is saved).
        m_browser.ChangeSeriesOf(movie, [&](TVSeries& series) {
            const TVSeason* s = series.GetSeason(season);
            TVEpisode* target = s ? s->GetEpisode(episode) : nullptr;
            if (!target || target->mediaFile != path)
                return false;
            StoreEpisodeAnalysis(*target, info);
            return true;
        });
        if (season == 0 && episode == 0)
            StoreMediaAnalysis(movie, info);
    }
    if (isVisible())
        activateWindow();
    Changed();
}

// --- assets -----------------------------------------------------------------

void CKodiDialog::CheckAssets()
{
    if (!QFileInfo::exists(AssetProbe()))
        return;
    m_assetsPoll.stop();
    m_screen.ForgetFlags();
    Changed();
}

// --- keys and pointer ---------------------------------------------------------

void CKodiDialog::HideHelpOnFirstKey()
{
    if (!m_firstKey)
        return;
    m_firstKey = false;
    m_state.help = false;
}

bool CKodiDialog::event(QEvent* event)
{
    // Ctrl+Tab would move the focus; here it leaves the TV mode.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && (key->modifiers() & Qt::ControlModifier)) {
            Close(QDialog::Accepted);
            return true;
        }
    }
    return QDialog::event(event);
}

void CKodiDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_P:
        m_state.help = false;
        m_browser.Activate();
        break;
    case Qt::Key_Escape:
        if (m_state.help)
            m_state.help = false;
        else if (!m_browser.GoBack()) {
            Close(QDialog::Rejected);
            return;
        }
        break;
    case Qt::Key_H:
        m_state.pictureOnly = false;
        m_state.help = !m_state.help;
        break;
    case Qt::Key_Up:
    case Qt::Key_Left:
        HideHelpOnFirstKey();
        m_browser.Previous();
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        HideHelpOnFirstKey();
        m_browser.Next();
        break;
    case Qt::Key_Home:
        HideHelpOnFirstKey();
        m_browser.Home();
        break;
    case Qt::Key_End:
        HideHelpOnFirstKey();
        m_browser.End();
        break;
    case Qt::Key_PageUp:
        HideHelpOnFirstKey();
        m_browser.PageUp();
        break;
    case Qt::Key_PageDown:
        HideHelpOnFirstKey();
        m_browser.PageDown();
        break;
    case Qt::Key_B:
        m_state.smallBackdrop = !m_state.smallBackdrop;
        break;
    case Qt::Key_F:
        m_state.help = false;
        m_state.pictureOnly = !m_state.pictureOnly;
        break;
    case Qt::Key_I:
        HideHelpOnFirstKey();
        UpdateSettings([](AppSettings& s) { s.ShowPlotOutlineInTVMode = s.ShowPlotOutlineInTVMode ? 0 : 1; });
        m_state.pictureOnly = false;
        break;
    case Qt::Key_L:
        m_state.list = !m_state.list;
        m_state.pictureOnly = false;
        break;
    case Qt::Key_R:
        m_state.pictureOnly = false;
        m_browser.SelectRandomUnseen();
        break;
    case Qt::Key_S:
        HideHelpOnFirstKey();
        m_browser.ToggleSeen(false);
        break;
    case Qt::Key_F7:
        m_browser.SelectRandomRow();
        break;
    case Qt::Key_F10:
        Close(QDialog::Rejected);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    Changed();
}

void CKodiDialog::ScrollListTo(int canvasY)
{
    const int last = m_browser.LastPosition();
    m_browser.SetTop(static_cast<int>((canvasY - 30) / 1008.0 * last - 10));
    Changed();
}

void CKodiDialog::mousePressEvent(QMouseEvent* event)
{
    QDialog::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = TvModeScreen::MapPointToCanvas(event->position().toPoint(), size());
    const int X = at.x();
    const int Y = at.y();
    const QSize exit = m_screen.ExitButtonSize();
    if (m_state.exitButton && X > 1912 - exit.width() && Y < exit.height() + 8) {
        Close(QDialog::Rejected);
        return;
    }
    const bool listShown = m_state.list && !m_state.pictureOnly;
    if (listShown && X > 1370 && X < 1888 && Y > 30) {
        const int row = m_browser.Top() + (Y - 30) / 48;
        if (row <= m_browser.LastPosition()) {
            m_browser.Select(row);
            if (X > 1830)
                m_browser.ToggleSeen(false);
            Changed();
        }
        return;
    }
    if (listShown && X >= 1879 && X < 1910) {
        const int last = m_browser.LastPosition();
        if (last > TvModeBrowser::kListRows) {
            const int h = std::max(50, static_cast<int>(21.0 / last * 1008));
            const int t = std::min(m_browser.Top() == 0 ? 0 : static_cast<int>(double(m_browser.Top()) / last * 1008),
                                   1008 - h);
            if (Y < t + 30 || Y > t + h + 30)
                ScrollListTo(Y);
        }
        m_dragging = true;
    }
}

void CKodiDialog::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = TvModeScreen::MapPointToCanvas(event->position().toPoint(), size());
    if (event->buttons() & Qt::LeftButton) {
        if (m_dragging)
            ScrollListTo(at.y());
        return;
    }
    const bool shown = m_state.exitButton;
    if (at.y() < 30)
        m_state.exitButton = true;
    else if (m_state.exitButton && at.y() > 2 * m_screen.ExitButtonSize().height() + 8)
        m_state.exitButton = false;
    if (shown != m_state.exitButton)
        Changed();
}

void CKodiDialog::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}

void CKodiDialog::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint at = TvModeScreen::MapPointToCanvas(event->position().toPoint(), size());
    const int row = m_browser.Top() + (at.y() - 30) / 48;
    if (at.x() > 1370 && at.y() > 30 && row <= m_browser.LastPosition()) {
        m_browser.Select(row);
        m_browser.Activate();
        Changed();
    }
}

void CKodiDialog::wheelEvent(QWheelEvent* event)
{
    event->accept();
    const int direction = event->angleDelta().y() > 0 ? -1 : 1;
    if (m_wheelPause.isActive()) {
        m_waitingWheelSteps = std::clamp(m_waitingWheelSteps + direction, -kMaxWaitingWheelSteps, kMaxWaitingWheelSteps);
        return;
    }
    WheelStep(direction);
}

void CKodiDialog::WheelStep(int direction)
{
    if (direction < 0)
        m_browser.Previous();
    else
        m_browser.Next();
    m_wheelPause.start();
    Changed();
}

void CKodiDialog::done(int result)
{
    Close(result);
}

void CKodiDialog::Close(int result)
{
    if (!m_closed) {
        m_closed = true;
        // The timers stop first: none may move the browser on while a save
        // failure is being told.
        m_backdropDelay.stop();
        m_assetsPoll.stop();
        m_wheelPause.stop();
        m_browser.SaveSeriesIfModified();
        m_loader->Stop();
        m_download.Stop();
        m_analysis.Stop();
    }
    QDialog::done(result);
}
