#include "scraperviews/CIMDBResultsDialog.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "platform/PrivateTempFolder.h"
#include "scrapers/http/FileDownloads.h"
#include "scrapers/http/WebIds.h"
#include "ui/CFancyButton.h"
#include "ui/CFancyScrollBar.h"
#include "ui/CMovieItemButton.h"
#include "ui/DialogUnits.h"
#include "ui/NamedPictures.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTemporaryFile>

#include <algorithm>

namespace {

constexpr unsigned kBackground = 0x2B2B2B;
constexpr unsigned kEvenTile = 0x2F2F2F;

// Scroll codes of the bar (the window system's numbers).
enum { LineUp = 0, LineDown = 1, PageUp = 2, PageDown = 3 };

QColor Rgb(unsigned rgb)
{
    return QColor::fromRgb(rgb);
}

// Downloads the address into a unique private file and loads it.
std::shared_ptr<Picture> FetchThumbnail(const QString& url, const std::atomic<bool>* stop)
{
    auto picture = std::make_shared<Picture>();
    QTemporaryFile file(PrivateTempFolder() + QStringLiteral("/thumb-XXXXXX.jpg"));
    if (!file.open())
        return picture;
    const QString name = file.fileName();
    file.close();
    if (DownloadUrlToFile(url, name, stop) != 0)
        picture->Load(name);
    return picture;
}

} // namespace

CIMDBResultsDialog::CIMDBResultsDialog(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setAutoFillBackground(false);
    m_close = NamedPictureImage(QStringLiteral("IDP_WHITE_CLOSE"), NamedPng);
    m_heading = new QLabel(this);
    m_fileLine = new QLabel(this);
    QFont headingFont(QStringLiteral("Verdana"));
    headingFont.setPointSize(14);
    m_heading->setFont(headingFont);
    QFont lineFont(QStringLiteral("Verdana"));
    lineFont.setPointSize(10);
    lineFont.setItalic(true);
    m_fileLine->setFont(lineFont);
    m_heading->setStyleSheet(QStringLiteral("color: #EFEFEF; background: transparent;"));
    m_fileLine->setStyleSheet(QStringLiteral("color: #A4A4A4; background: transparent;"));
    for (int k = 0; k < TileCount; ++k) {
        m_tiles[k] = new CMovieItemButton(this);
        m_tiles[k]->installEventFilter(this);
        connect(m_tiles[k], &CMovieItemButton::clicked, this, [this, k] { MoveTo(m_top, m_top + k); });
    }
    m_scroll = new CFancyScrollBar(this);
    connect(m_scroll, &CFancyScrollBar::scrolled, this, &CIMDBResultsDialog::Scrolled);
    m_ok = new CFancyButton(this);
    m_cancel = new CFancyButton(this);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, [this] { done(1); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { done(2); });
    setMouseTracking(true);
}

CIMDBResultsDialog::~CIMDBResultsDialog()
{
    *m_stop = true;
    for (std::thread& fetcher : m_fetchers)
        fetcher.join();
}

void CIMDBResultsDialog::SetQueryAndFile(const QString& query, const QString& fileName)
{
    m_query = query;
    m_fileName = fileName;
}

void CIMDBResultsDialog::AddResult(const QString& title, const QString& thumbnailUrl, const QString& titleSuffix,
                                   const QString& description, const QString& footer, const QString& subtitle)
{
    Row row;
    row.title = title;
    row.url = thumbnailUrl;
    row.suffix = titleSuffix;
    row.description = description;
    row.footer = footer;
    row.subtitle = subtitle;
    m_rows.push_back(std::move(row));
}

QString CIMDBResultsDialog::HeadingText() const
{
    QString text = FormatText(1400, QStringLiteral("%s%d"), m_query, static_cast<int>(m_rows.size()));
    if (m_theMovieDb)
        ImdbToTmdbWording(text, false);
    if (!m_sourceName.isEmpty()) {
        text.replace(QLatin1String("IMDb"), m_sourceName);
        text.replace(QLatin1String("IMDB"), m_sourceName);
    }
    return text;
}

QString CIMDBResultsDialog::FileLineText() const
{
    if (m_fileName.isEmpty())
        return {};
    return GetText(m_folder ? 1413 : 1412) + QLatin1Char(' ') + m_fileName;
}

void CIMDBResultsDialog::Prepare()
{
    if (m_prepared)
        return;
    m_prepared = true;
    const DialogUnits du = DialogUnits::ForDialogFont();
    setFixedSize(du.Size(564, 432));
    m_heading->setGeometry(du.Rect(15, 7, 519, 16));
    m_fileLine->setGeometry(du.Rect(15, 25, 519, 27));
    m_fileLine->setWordWrap(true);
    const int tileY[TileCount] = {55, 121, 188, 255, 322};
    for (int k = 0; k < TileCount; ++k) {
        m_tiles[k]->setGeometry(du.Rect(15, tileY[k], 524, 66));
        const bool used = k < static_cast<int>(m_rows.size());
        m_tiles[k]->SetBackgroundColor(used && k % 2 == 0 ? kEvenTile : kBackground);
        m_tiles[k]->setEnabled(used);
    }
    m_scroll->setGeometry(du.Rect(541, 55, 14, 336));
    m_ok->setGeometry(du.Rect(316, 400, 114, 24));
    m_cancel->setGeometry(du.Rect(440, 400, 114, 24));
    m_heading->setText(HeadingText());
    m_fileLine->setText(FileLineText());
    m_ok->setText(GetText(SharedText::Ok));
    m_cancel->setText(GetText(m_skip ? 1055 : 1051));
    LoadNamedPicture(QString::fromLatin1(m_person ? "IDP_NO_PHOTO" : "IDP_NO_POSTER"), m_placeholder, NamedPng);
    m_scroll->SetRange(0, std::max(0, static_cast<int>(m_rows.size()) - 1));
    m_scroll->SetPageSize(TileCount);
    m_scroll->SetPos(0);
    Fill();
}

int CIMDBResultsDialog::exec()
{
    Prepare();
    return QDialog::exec();
}

int CIMDBResultsDialog::Last() const
{
    return std::max(0, static_cast<int>(m_rows.size()) - TileCount);
}

const Picture* CIMDBResultsDialog::TilePicture(int k) const
{
    const int r = m_top + k;
    if (r >= static_cast<int>(m_rows.size()))
        return nullptr;
    const Row& row = m_rows[r];
    return row.state == Row::Arrived ? &row.thumbnail : &m_placeholder;
}

bool CIMDBResultsDialog::ThumbnailsSettled() const
{
    return std::none_of(m_rows.begin(), m_rows.end(), [](const Row& row) { return row.state == Row::Loading; });
}

void CIMDBResultsDialog::Fill()
{
    for (int k = 0; k < TileCount && k < static_cast<int>(m_rows.size()); ++k) {
        const int r = m_top + k;
        if (r >= static_cast<int>(m_rows.size()))
            break;
        Row& row = m_rows[r];
        if (row.state == Row::NotAsked || row.state == Row::Failed)
            RequestThumbnail(r);
        CMovieItemButton* tile = m_tiles[k];
        tile->SetTitle(QString::number(r + 1) + QStringLiteral(". ") + row.title);
        tile->SetPicture(TilePicture(k));
        tile->SetDescription(row.description);
        tile->SetFooter(row.footer);
        tile->SetSubtitle(row.subtitle);
        tile->SetTitleSuffix(row.suffix);
        tile->SetSelected(r == m_selected);
        tile->update();
    }
}

void CIMDBResultsDialog::RequestThumbnail(int r)
{
    Row& row = m_rows[r];
    if (row.url.isEmpty()) {
        row.state = Row::Failed; // the placeholder stays
        return;
    }
    row.state = Row::Loading;
    QPointer<CIMDBResultsDialog> self(this);
    PublishSettings(); // the worker reads the settings as they are now
    m_fetchers.emplace_back([self, r, url = row.url, stop = m_stop] {
        auto picture = FetchThumbnail(url, stop.get());
        if (*stop)
            return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [self, r, picture] {
                if (self)
                    self->ThumbnailArrived(r, picture);
            },
            Qt::QueuedConnection);
    });
}

void CIMDBResultsDialog::ThumbnailArrived(int r, const std::shared_ptr<Picture>& picture)
{
    Row& row = m_rows[r];
    if (picture->IsValid()) {
        row.thumbnail = std::move(*picture);
        row.state = Row::Arrived;
    } else {
        row.state = Row::Failed; // asked again at the next fill
    }
    const int k = r - m_top;
    if (k >= 0 && k < TileCount) {
        m_tiles[k]->SetPicture(TilePicture(k));
        m_tiles[k]->update();
    }
}

void CIMDBResultsDialog::MoveTo(int top, int selected)
{
    m_top = std::clamp(top, 0, Last());
    m_selected = std::clamp(selected, 0, std::max(0, static_cast<int>(m_rows.size()) - 1));
    Fill();
    m_scroll->SetPos(m_top);
}

void CIMDBResultsDialog::Scrolled(int code, int position)
{
    int top = m_top;
    switch (code) {
    case LineUp: top = std::max(0, top - 1); break;
    case LineDown: top = std::min(Last(), top + 1); break;
    case PageUp: top = std::max(0, top - TileCount); break;
    case PageDown: top = std::min(Last(), top + TileCount); break;
    case CFancyScrollBar::ThumbPosition:
    case CFancyScrollBar::ThumbTrack: top = std::clamp(position, 0, Last()); break;
    default: return;
    }
    if (top != m_top)
        MoveTo(top, m_selected);
}

void CIMDBResultsDialog::keyPressEvent(QKeyEvent* event)
{
    const int count = static_cast<int>(m_rows.size());
    int top = m_top;
    int selected = m_selected;
    const bool visible = selected >= top && selected < top + TileCount;
    switch (event->key()) {
    case Qt::Key_PageUp:
        if (visible)
            selected = std::max(0, selected - TileCount);
        top = std::max(0, top - TileCount);
        break;
    case Qt::Key_PageDown:
        if (visible)
            selected = std::min(count - 1, selected + TileCount);
        top = std::min(Last(), top + TileCount);
        break;
    case Qt::Key_End:
        top = Last();
        selected = count - 1;
        break;
    case Qt::Key_Home:
        top = 0;
        selected = 0;
        break;
    case Qt::Key_Up:
        if (selected > 0 && --selected < top)
            --top;
        break;
    case Qt::Key_Down:
        if (selected < count - 1 && ++selected >= top + TileCount)
            ++top;
        break;
    default:
        break;
    }
    if (count > 0 && (top != m_top || selected != m_selected)) {
        MoveTo(top, selected);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event); // Enter chooses, Escape cancels
}

void CIMDBResultsDialog::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    int top = m_top;
    if (delta <= 0 && top < Last())
        ++top;
    else if (delta > 0 && top > 0)
        --top;
    MoveTo(top, m_selected);
    event->accept();
}

bool CIMDBResultsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int k = 0; k < TileCount; ++k) {
            if (watched == m_tiles[k] && m_top + k < static_cast<int>(m_rows.size())) {
                MoveTo(m_top, m_top + k);
                done(1);
                return true;
            }
        }
    }
    if (event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool CIMDBResultsDialog::InCloseArea(const QPointF& point) const
{
    return point.x() > width() - 35 && point.x() < width() - 10 && point.y() > 10 && point.y() <= 34;
}

void CIMDBResultsDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (InCloseArea(event->position())) {
        done(2);
        return;
    }
    m_drag.Press(this, event);
}

void CIMDBResultsDialog::mouseMoveEvent(QMouseEvent* event)
{
    m_drag.Move(this, event, InCloseArea(event->position()));
}

void CIMDBResultsDialog::mouseReleaseEvent(QMouseEvent*)
{
    m_drag.Release();
}

void CIMDBResultsDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Rgb(kBackground));
    if (!m_close.isNull())
        painter.drawImage(QRect(width() - 30, 15, 15, 15), m_close);
}
