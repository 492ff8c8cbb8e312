// The details panel in the main window: painted into the window's
// background at the bottom of the client area while "ShowMovieDetails" is
// on, with two hot spots from its last paint: the cast field (the movie
// editor on its second page) and the Metascore box (the movie's critic
// reviews page).
#include "mainwindow/dialog/MainDialog.h"

#include "app/AppSettings.h"
#include "collection/MovieStore.h"
#include "mainwindow/details/CDetailsPanel.h"
#include "ui/CCover.h"
#include "ui/MovieWebAddresses.h"
#include "ui/WebLinks.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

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

void MainDialog::ArrangeLoanControls()
{
    const QRect area = DetailsPanelRect();
    if (area.isEmpty())
        return;
    const int height = m_loanName->sizeHint().height();
    // The area reaches below the window's bottom: the panel keeps to the
    // part the window shows.
    const int shown = std::clamp(this->height() - area.top(), 0, area.height());
    m_detailsPanel->SetHostControls(height, m_cover->geometry().translated(-area.topLeft()), shown);
    const DetailsLoanLines lines = m_detailsPanel->LoanLinesFor(area.width());
    const int gap = 4;
    // The borrower box (room for a long name) and the picker button.
    const QPoint name = area.topLeft() + lines.nameAt;
    const int nameRight = area.left() + lines.nameRight;
    const int nameWidth = std::max(height, std::min(m_loanName->fontMetrics().averageCharWidth() * 20,
                                                    nameRight - name.x() - gap - height));
    m_loanName->setGeometry(name.x(), name.y(), nameWidth, height);
    m_loanDatePicker->setGeometry(name.x() + nameWidth + gap, name.y(), height, height);
    // The loan date (room for a long date or duration), Loan and History.
    const QPoint date = area.topLeft() + lines.dateAt;
    const int dateRight = area.left() + lines.dateRight;
    const int loanWidth = std::max(m_loanButton->sizeHint().width(), height * 3);
    const int historyWidth = std::max(m_historyButton->sizeHint().width(), height * 3);
    const QFontMetrics metrics = m_loanDateText->fontMetrics();
    const int wanted = metrics.horizontalAdvance(QStringLiteral("September 30, 2024")) + metrics.averageCharWidth() * 2;
    const int dateWidth =
        std::max(height * 2, std::min(wanted, dateRight - date.x() - loanWidth - historyWidth - 2 * gap));
    m_loanDateText->setGeometry(date.x(), date.y(), dateWidth, height);
    m_loanButton->setGeometry(date.x() + dateWidth + gap, date.y(), loanWidth, height);
    m_historyButton->setGeometry(m_loanButton->geometry().right() + 1 + gap, date.y(), historyWidth, height);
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
