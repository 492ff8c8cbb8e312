// The details panel in the main window: painted into the window's
// background at the bottom of the client area while "ShowMovieDetails" is
// on, with two hot spots from its last paint: the cast field (the movie
// editor on its second page) and the Metascore box (the movie's critic
// reviews page).
#include "mainwindow/MainDialog.h"

#include "app/AppSettings.h"
#include "collection/MovieStore.h"
#include "mainwindow/CDetailsPanel.h"
#include "ui/MovieWebAddresses.h"
#include "ui/WebLinks.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
enum HotSpot : int { NoHotSpot = 0, CastHotSpot = 1, MetascoreHotSpot = 2 };
} // namespace

void MainDialog::CreateDetailsPanel()
{
    m_detailsPanel = new CDetailsPanel(this);
    setMouseTracking(true);
}

QRect MainDialog::DetailsPanelRect() const
{
    if (!Settings().ShowMovieDetails)
        return {};
    return QRect(0, height() - m_detailsHeight + 12, width(), m_detailsHeight);
}

void MainDialog::PaintDetailsPanel(QPainter& painter)
{
    const QRect area = DetailsPanelRect();
    if (!area.isEmpty())
        m_detailsPanel->Draw(painter, area.x(), area.y(), area.width(), area.height());
}

int MainDialog::DetailsHotSpotAt(const QPoint& point) const
{
    const QRect area = DetailsPanelRect();
    if (area.isEmpty() || m_currentMovie < 0 || m_detailsPanel->CurrentMovie() != m_currentMovie)
        return NoHotSpot;
    const QPoint inPanel = point - area.topLeft();
    if (m_detailsPanel->GetCastRect().contains(inPanel))
        return CastHotSpot;
    if (m_detailsPanel->GetMetascoreRect().contains(inPanel))
        return MetascoreHotSpot;
    return NoHotSpot;
}

void MainDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (DetailsHotSpotAt(event->position().toPoint()) != NoHotSpot)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    CResizableDialog::mouseMoveEvent(event);
}

void MainDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        switch (DetailsHotSpotAt(event->position().toPoint())) {
        case CastHotSpot: emit movieEditorRequested(m_currentMovie, 4); break;
        case MetascoreHotSpot: {
            const QString imdbId = Store().imdbId[m_currentMovie];
            const QUrl url = imdbId.isEmpty() ? QUrl() : CriticReviewsUrl(Settings(), imdbId);
            if (!url.isEmpty())
                OpenWebAddress(url.toString(QUrl::FullyEncoded));
            break;
        }
        default: break;
        }
    }
    CResizableDialog::mousePressEvent(event);
}
