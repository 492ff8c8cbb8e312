#include "ui/CCoverFlow.h"

#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"
#include "ui/ControlFonts.h"
#include "ui/CoverStripPictures.h"
#include "ui/DialogBackground.h"
#include "ui/MovieCaseDrawing.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int kFirstLeft = 6;
constexpr QRgb kTitleColour = 0x141414;
} // namespace

CCoverFlow::CCoverFlow(QWidget* parent) : QAbstractButton(parent), m_pictures(new CoverStripPictures(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    connect(m_pictures, &CoverStripPictures::Decoded, this, [this] {
        update();
        if (m_repaintHook)
            m_repaintHook();
    });
}

CCoverFlow::~CCoverFlow() = default;

void CCoverFlow::SetItems(const QVector<int>& movies)
{
    m_items = movies;
    RequestCovers();
    update();
}

void CCoverFlow::SetZoom(double zoom)
{
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    RequestCovers();
    update();
}

void CCoverFlow::SetBackgroundColor(const QColor& colour)
{
    m_background = colour;
    update();
}

int CCoverFlow::CoverHeight() const
{
    return static_cast<int>(m_zoom * 161);
}

void CCoverFlow::RequestCovers()
{
    m_paths.clear();
    const MovieStore& store = Store();
    for (const int movie : std::as_const(m_items)) {
        const bool known = movie >= 0 && movie < store.SlotCount() && !store.title[movie].isEmpty();
        m_paths << (known ? GetThumbnailPath(movie, true) : QString());
    }
    m_pictures->Request(m_paths, CoverHeight());
}

int CCoverFlow::ItemLeft(int index, double zoom)
{
    return kFirstLeft + index * static_cast<int>(zoom * 118 + 12);
}

int CCoverFlow::VisibleItemCount(int itemCount, int width, double zoom)
{
    int shown = 0;
    while (shown < itemCount && ItemLeft(shown, zoom) <= width)
        ++shown;
    return shown;
}

void CCoverFlow::Draw(QPainter& painter, int x, int y, int width, int height, const QWidget* owner)
{
    if (width == 0) {
        width = this->width();
        height = this->height();
    }
    if (width <= 0 || height <= 0)
        return;
    QImage buffer(width, height, QImage::Format_RGB32);
    buffer.fill(m_background.isValid() ? m_background : DialogBackgroundOf(owner ? owner : this));
    {
        QPainter p(&buffer);
        p.setRenderHint(QPainter::TextAntialiasing);
        const QFont font = PointFont(QStringLiteral("Tahoma"), 8);
        const QFontMetrics metrics(font);
        const MovieStore& store = Store();
        const int shown = VisibleItemCount(GetItemCount(), width, m_zoom);
        const int caseTop = static_cast<int>(height - 20 - m_zoom * 161);
        const int titleWidth = static_cast<int>(m_zoom * 118);
        for (int i = 0; i < shown; ++i) {
            const int movie = m_items[i];
            const int left = ItemLeft(i, m_zoom);
            const bool known = movie >= 0 && movie < store.SlotCount();
            const QString title = known ? store.title[movie] : QString();
            Picture* cover = i < m_paths.size() ? m_pictures->Find(m_paths[i]) : nullptr;
            DrawMovieCase(p, cover, left, caseTop, title, false, known ? movie : -1, false, false, false, QString(),
                          m_zoom, true, false);
            p.setFont(font);
            p.setPen(QColor::fromRgb(kTitleColour));
            p.drawText(QRect(left, height - 16, titleWidth, 16), Qt::AlignHCenter | Qt::AlignTop,
                       ElideToFit(metrics, title, titleWidth));
        }
    }
    painter.drawImage(x, y, buffer);
}

void CCoverFlow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Draw(painter, 0, 0, 0, 0);
}
