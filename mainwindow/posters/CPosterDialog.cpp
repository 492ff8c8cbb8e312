/*
 * Shows one poster at a time, with m_row as the position shared by browsing and slideshow. A step
 * changes m_row, refreshes the edge flags and loads the picture, which schedules a repaint;
 * fitting to the screen waits until that paint. Row, screen, names and mode should be set before
 * the first showing, because OnInitDialog does its setup from them only once. In a slideshow one
 * timer advances the poster and another ends the short time in which mouse movement is ignored.
 */
#include "mainwindow/posters/CPosterDialog.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "collection/MovieViews.h"
#include "mainwindow/model/PosterViewerRules.h"
#include "ui/DrawingHelpers.h"
#include "ui/NamedPictures.h"

#include <QCursor>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QString kCaptionFace = QStringLiteral("Teen");
constexpr int kCaptionPoints = 30;

} // namespace

CPosterDialog::CPosterDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // Where no compositor blends the window, its clear pixels show black.
    setAttribute(Qt::WA_TranslucentBackground);
    // Without tracking, Qt sends move events only while a button is held, and plain mouse movement
    // could not end a slideshow.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    // A setting of 0 or less counts as one second; 5 gives 5000 ms.
    m_intervalMs = std::max(1, Settings().PosterSlideShowInterval) * 1000;
    m_slideTimer.setSingleShot(true);
    m_guardTimer.setSingleShot(true);
    connect(&m_slideTimer, &QTimer::timeout, this, &CPosterDialog::SlideshowTick);
    connect(&m_guardTimer, &QTimer::timeout, this, &CPosterDialog::EndMouseGuard);
}

CPosterDialog::~CPosterDialog() = default;

void CPosterDialog::SetPosterNames(const QSet<QString>& names)
{
    m_posterNames = names;
    // Marks even an empty set as given, so OnInitDialog does not replace it with a folder listing.
    m_namesGiven = true;
}

void CPosterDialog::showEvent(QShowEvent* event)
{
    OnInitDialog();
    QDialog::showEvent(event);
}

void CPosterDialog::OnInitDialog()
{
    // A later showing keeps the current row and does not start the timers again.
    if (m_initialised)
        return;
    m_initialised = true;
    if (!m_namesGiven)
        SetPosterNames(ListPosterNames(GetPostersFolder()));
    UpdateEdgeFlags();
    LoadPosterOfRow(m_row);
    if (!m_screen.isEmpty())
        setGeometry(m_screen);
    if (m_slideshow) {
        StartSlideTimer();
        m_guardTimer.start(MouseGuardMs);
    }
}

void CPosterDialog::StartSlideTimer()
{
    m_slideTimer.start(m_intervalMs);
}

bool CPosterDialog::HasPosterFile(int row) const
{
    const int movie = GetMovieOfRow(row);
    // The set holds lower-case names, so the file name is lowered before the lookup; the disk is
    // not touched here.
    return movie >= 0 && m_posterNames.contains(QFileInfo(PosterFileOfMovie(movie)).fileName().toLower());
}

void CPosterDialog::LoadPosterOfRow(int row)
{
    m_movie = GetMovieOfRow(row);
    m_noPoster = false;
    ++m_loadCount;
    // Without a movie or a loadable file, a single black pixel stands in so that painting still
    // has a picture to draw, and m_noPoster adds the placeholder icon over it.
    if (m_movie < 0 || !m_picture.Load(PosterFileOfMovie(m_movie))) {
        QImage empty(1, 1, QImage::Format_RGB32);
        empty.fill(Qt::black);
        m_picture.SetImage(empty);
        m_noPoster = true;
    }
    update();
}

void CPosterDialog::UpdateEdgeFlags()
{
    m_atFirst = m_row == 0;
    m_atLast = m_row == GetRowCount() - 1;
}

void CPosterDialog::ShowPreviousPoster()
{
    // At the first row the position stays, and the same poster is loaded again.
    if (m_row > 0)
        --m_row;
    UpdateEdgeFlags();
    LoadPosterOfRow(m_row);
}

void CPosterDialog::ShowNextPoster()
{
    if (m_row < GetRowCount() - 1)
        ++m_row;
    UpdateEdgeFlags();
    LoadPosterOfRow(m_row);
}

void CPosterDialog::ShowFirstPoster()
{
    m_row = 0;
    UpdateEdgeFlags();
    LoadPosterOfRow(m_row);
}

void CPosterDialog::ShowLastPoster()
{
    m_row = GetRowCount() - 1;
    UpdateEdgeFlags();
    LoadPosterOfRow(m_row);
}

void CPosterDialog::SlideshowTick()
{
    m_slideTimer.stop();
    // Rows without a poster file are passed over by means of the callback, unlike in manual
    // browsing, which stops at every row.
    m_row = NextSlideshowRow(m_row, GetRowCount(), [this](int row) { return HasPosterFile(row); });
    UpdateEdgeFlags();
    LoadPosterOfRow(m_row);
    // The timer is single-shot and is armed only after loading, so a slow load does not shorten
    // the time until the next step.
    StartSlideTimer();
}

void CPosterDialog::EndMouseGuard()
{
    m_guardTimer.stop();
    m_mouseGuard = false;
    // Movement is measured from where the pointer rests when the guard ends, not from where it was
    // at the start.
    m_storedCursor = QCursor::pos();
}

QRect CPosterDialog::RightArrowBox(const QSize& client)
{
    // The box ends 25 pixels from the right edge: a 1920 x 1080 client gives x 1875 and y 522.
    return {client.width() - 45, client.height() / 2 - 18, 20, 36};
}

QRect CPosterDialog::LeftArrowBox(const QSize& client)
{
    return {25, client.height() / 2 - 18, 20, 36};
}

QRect CPosterDialog::CloseBox(const QSize& client)
{
    return {client.width() - 60, 25, 35, 35};
}

void CPosterDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Source mode overwrites the pixels with transparency; drawing transparent colour in the
    // normal mode would leave the old content in place.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

    const QSize screen = m_screen.isEmpty() ? size() : m_screen.size();
    const QSize fitted = FitPosterSize(m_picture.GetSize(), screen);
    // This replaces the held picture itself, so later paints start from the resampled pixels until
    // another poster is loaded.
    if (fitted != m_picture.GetSize() && !fitted.isEmpty())
        m_picture.Resample(fitted.width(), fitted.height(), ResampleMode::Bilinear);
    const QImage poster = PaintableImage(m_picture);
    painter.drawImage((screen.width() - poster.width()) / 2, (screen.height() - poster.height()) / 2, poster);

    const QSize client = size();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A slideshow has no arrows or close box, since any left click ends it.
    if (!m_slideshow) {
        if (!m_atLast)
            painter.drawImage(RightArrowBox(client), NamedPictureImage(QStringLiteral("IDP_WHITE_ARROW_RIGHT")));
        if (!m_atFirst)
            painter.drawImage(LeftArrowBox(client), NamedPictureImage(QStringLiteral("IDP_WHITE_ARROW_LEFT")));
        painter.drawImage(CloseBox(client), NamedPictureImage(QStringLiteral("IDP_WHITE_CLOSE")));
    }
    if (m_noPoster)
        painter.drawImage(client.width() / 2 - 200, client.height() / 2 - 164,
                          NamedPictureImage(QStringLiteral("IDP_PHOTO_ICON_WHITE")));
    if (Settings().PosterSubtitles && m_movie >= 0)
        DrawCaption(painter);
}

void CPosterDialog::DrawCaption(QPainter& painter)
{
    const QString text = PosterCaptionOfMovie(m_movie);
    const QSize measured = MeasureSmoothText(text, kCaptionFace, kCaptionPoints, true);
    // The text is centred, 30 pixels above the bottom edge. In a 1920 x 1080 window a 300 x 40
    // text starts at 810, 1010, and its overlay covers 320 x 50 from 800, 1005.
    const int x = (width() - measured.width()) / 2;
    const int y = height() - measured.height() - 30;
    painter.drawImage(QRect(x - 10, y - 5, measured.width() + 20, measured.height() + 10),
                      NamedPictureImage(QStringLiteral("IDP_OVERLAY")));
    DrawSmoothText(painter, text, x, y, x + measured.width() + 10, y + measured.height() + 10, kCaptionFace,
                   kCaptionPoints, true, QColor(77, 186, 255), false);
}

void CPosterDialog::keyPressEvent(QKeyEvent* event)
{
    // Tested before the switch, so that arrow keys also end a slideshow instead of stepping it.
    if (m_slideshow) {
        accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape: accept(); break;
    case Qt::Key_PageUp:
    case Qt::Key_Left:
    case Qt::Key_Up: ShowPreviousPoster(); break;
    case Qt::Key_PageDown:
    case Qt::Key_Right:
    case Qt::Key_Down: ShowNextPoster(); break;
    case Qt::Key_Home: ShowFirstPoster(); break;
    case Qt::Key_End: ShowLastPoster(); break;
    default: QDialog::keyPressEvent(event); break;
    }
}

void CPosterDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_slideshow) {
        accept();
        return;
    }
    // The viewer's own coordinates: it covers its monitor from the left edge.
    const QPoint at = event->position().toPoint();
    switch (ClassifyPosterClick(at.x(), at.y(), width())) {
    case PosterClick::Close: accept(); break;
    case PosterClick::Previous: ShowPreviousPoster(); break;
    case PosterClick::Next: ShowNextPoster(); break;
    }
}

void CPosterDialog::mouseMoveEvent(QMouseEvent* event)
{
    setCursor(Qt::PointingHandCursor);
    // Until the guard ends, m_storedCursor holds no pointer position, so the comparison must wait
    // for it.
    if (m_slideshow && !m_mouseGuard && MovementEndsSlideshow(m_storedCursor, event->globalPosition().toPoint()))
        accept();
}
