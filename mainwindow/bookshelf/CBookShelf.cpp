/*
 * Draws the collection as cases on a tiled shelf and turns mouse, wheel and drop events into
 * selection, scrolling and signals. m_state decides what an action changes; Report and the scroll
 * methods then repaint and signal. Painting does not decode covers itself: CoverOf hands out what
 * the cache holds and lists the rest as jobs, one Request per frame passes them to the loader, and
 * OnCoverDecoded caches the result and repaints. A zoom change must empty the cache, because the
 * covers' key carries no height. Labels are drawn once and then kept as pictures.
 */
#include "mainwindow/bookshelf/CBookShelf.h"

#include "mainwindow/model/CurrentMovieDisplay.h"
#include "mainwindow/model/DroppedMediaPaths.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "collection/BookshelfBackground.h"
#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/MoviePictures.h"
#include "collection/NameLookups.h"
#include "collection/RecordOperations.h"
#include "collection/TitleTexts.h"
#include "ui/CasePictureCache.h"
#include "ui/MovieCaseDrawing.h"
#include "ui/NamedPictures.h"
#include "ui/TextLayoutCache.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The red part is in the lowest byte: 0x0000FF is red and 0xFF0000 is blue.
QColor FromColourRef(int value)
{
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

// The season label of a series, empty for none.
QString SeasonLabel(int movie)
{
    if (IsCompleteSeries(movie))
        return GetText(3852);
    const QString season = Store().season[movie].section(QChar('@'), 0, 0);
    if (season.isEmpty())
        return {};
    if (season.startsWith(QChar('S')))
        return GetText(SharedText::Specials);
    return GetText(3853) + QChar(' ') + season;
}

} // namespace

size_t qHash(const BookshelfLabelKey& key, size_t seed)
{
    return qHashMulti(seed, key.text, key.fill, key.ink, key.margin, key.hints, key.fit);
}

CBookShelf::CBookShelf(QWidget* parent) : QWidget(parent)
{
    // Qt does not clear the widget before a paint, so PaintShelf covers the whole area, with tiles
    // or with black.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setAcceptDrops(true);
    setCursor(Qt::PointingHandCursor);
    m_state.SetEmptyTest([](int position) {
        const int movie = GetMovieOfRow(position);
        return movie < 0 || Store().title[movie].isEmpty();
    });
    m_state.geometry.margin = Settings().DVDBOX_MARGIN;
    m_loader = new BookshelfCoverLoader(this);
    // Decoded is emitted on the loader thread; the queue brings it to the thread that owns the
    // cache and the widget.
    connect(m_loader, &BookshelfCoverLoader::Decoded, this, &CBookShelf::OnCoverDecoded, Qt::QueuedConnection);
    m_overlayTimer.setSingleShot(true);
    connect(&m_overlayTimer, &QTimer::timeout, this, [this] {
        m_overlay.clear();
        update();
    });
    if (!TheBookshelfBackground().picture.IsValid())
        LoadBookshelfBackground();
}

CBookShelf::~CBookShelf()
{
    delete m_loader; // joins the loader thread before the cache goes
    m_loader = nullptr;
}

int CBookShelf::CoverHeight() const
{
    // A cover is 161 high at zoom 1; zoom 1.5 gives int(241.5) = 241. It is at least 1, as
    // DecodeCover refuses a height of 0.
    return std::max(1, int(161 * m_state.geometry.zoom));
}

void CBookShelf::SetZoom(double zoom)
{
    // Cut down to tenths and not rounded: 1.27 gives int(12.7) / 10 = 1.2. The layout follows
    // because it depends on the zoom, and the covers go because they were reduced to the old
    // height.
    m_state.geometry.zoom = std::max(0.1, int(zoom * 10) / 10.0);
    Relayout();
    ReleaseCaseImages();
    RefreshCovers();
}

void CBookShelf::Reset()
{
    m_state.geometry.margin = Settings().DVDBOX_MARGIN;
    m_state.geometry.clientWidth = width();
    m_state.geometry.clientHeight = height();
    m_state.Reset(GetRowCount());
    ClearCache();
    emit ScrollChanged();
    update();
}

void CBookShelf::RefreshCovers()
{
    ClearCache();
    update();
}

void CBookShelf::ClearCache()
{
    // Cancelled before the caches are emptied, so that the loader drops a cover it is still
    // decoding. Forgetting the keys makes CoverOf look at the files again, which picks up changed
    // covers and retries failed ones.
    if (m_loader)
        m_loader->Cancel();
    m_cache.Clear();
    m_coverKeys.Clear();
}

void CBookShelf::SetSearchText(const QString& text, int milliseconds)
{
    m_overlay = text;
    update();
    m_overlayTimer.start(milliseconds);
}

void CBookShelf::SetTVModeActive(bool active)
{
    m_tvMode = active;
    update();
}

void CBookShelf::Relayout()
{
    m_state.geometry.margin = Settings().DVDBOX_MARGIN;
    m_state.geometry.Layout(width(), height(), GetRowCount());
    emit ScrollChanged();
}

// Passes on what an action in m_state did: nothing for None, else a repaint and both signals.
// SelectionChanged comes last, when the scroll position has been announced, and its second
// argument is true only for AsSet.
void CBookShelf::Report(BookshelfChange change)
{
    if (change == BookshelfChange::None)
        return;
    update();
    emit ScrollChanged();
    emit SelectionChanged(m_state.GetFocusItem(), change == BookshelfChange::AsSet);
}

void CBookShelf::MoveLeft(bool shift) { Report(m_state.MoveLeft(shift)); }
void CBookShelf::MoveRight(bool shift) { Report(m_state.MoveRight(shift)); }
void CBookShelf::MoveUp(bool shift) { Report(m_state.MoveUp(shift)); }
void CBookShelf::MoveDown(bool shift) { Report(m_state.MoveDown(shift)); }
void CBookShelf::MoveHome(bool shift) { Report(m_state.MoveHome(shift)); }
void CBookShelf::MoveEnd(bool shift) { Report(m_state.MoveEnd(shift)); }
void CBookShelf::PageUp(bool moveFocus) { Report(m_state.PageUp(moveFocus)); }
void CBookShelf::PageDown(bool moveFocus) { Report(m_state.PageDown(moveFocus)); }

// This and the scroll methods below move the view through the geometry alone; the focus stays, so
// SelectionChanged is not emitted.
void CBookShelf::ScrollUpOneRow()
{
    if (m_state.geometry.ScrollUpOneRow()) {
        update();
        emit ScrollChanged();
    }
}

void CBookShelf::ScrollDownOneRow()
{
    if (m_state.geometry.ScrollDownOneRow()) {
        update();
        emit ScrollChanged();
    }
}

void CBookShelf::ScrollTo(int position)
{
    if (m_state.geometry.ScrollTo(position)) {
        update();
        emit ScrollChanged();
    }
}

void CBookShelf::EnsureVisible(int position, bool partialRowCounts)
{
    if (m_state.geometry.EnsureVisible(position, partialRowCounts)) {
        update();
        emit ScrollChanged();
    }
}

// No signal here, unlike the moves that go through Report: a caller that sets the focus is not
// called back.
void CBookShelf::SetFocusItem(int position, bool clearOthers)
{
    m_state.SetFocusItem(position, clearOthers);
    update();
}

void CBookShelf::resizeEvent(QResizeEvent*)
{
    BookshelfGeometry& g = m_state.geometry;
    Relayout();
    const int q = g.itemsPerRow;
    bool moved = false;
    // Steps back by whole rows while the page runs too far past the end. With 20 items, 5 per row,
    // 3 visible rows and first at 15, 30 > 24 gives 10, 25 > 24 gives 5, and 20 > 24 fails, so the
    // last three rows fill the page.
    while (g.visibleCount < g.count && g.first > 0 && g.first + g.visibleRows * q > g.count + q - 1) {
        g.first = std::max(0, g.first - q);
        moved = true;
    }
    if (moved)
        Relayout();
    update();
}

void CBookShelf::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const int hit = HitTest(at.x(), at.y());
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (event->button() == Qt::LeftButton) {
        Report(m_state.Click(hit, shift, ctrl));
    } else if (event->button() == Qt::RightButton) {
        Report(m_state.RightClick(hit, shift, ctrl));
        // With tooltips on right click, the click shows the movie's tooltip
        // instead of the context menu.
        const AppSettings& settings = Settings();
        if (!(settings.ShowToolTipsInBookShelf && settings.ToolTipOnRightClick))
            emit ContextMenuRequested();
    }
}

void CBookShelf::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    const int hit = HitTest(at.x(), at.y());
    if (hit >= 0 && GetMovieOfRow(hit) >= 0)
        emit ItemDoubleClicked();
}

void CBookShelf::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    emit PointerMoved();
}

void CBookShelf::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        event->ignore();
        return;
    }
    const int delta = event->angleDelta().y();
    if (delta < 0)
        ScrollDownOneRow();
    else if (delta > 0)
        ScrollUpOneRow();
    event->accept();
}

void CBookShelf::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); }))
        event->acceptProposedAction();
}

void CBookShelf::dropEvent(QDropEvent* event)
{
    const QStringList paths = DroppedMediaPaths(event->mimeData()->urls());
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit FilesDropped(paths);
}

// A second answer comes about when a frame is painted while the loader is still decoding: the
// cover is not cached yet and is asked for again.
void CBookShelf::OnCoverDecoded(const BookshelfCoverKey& key, int height, const Picture& picture)
{
    if (height != CoverHeight() || m_cache.Find(key))
        return; // asked before the zoom changed, or a second answer
    // A picture that failed is inserted as well, so that the repaint does not ask for it again.
    m_cache.Insert(key, picture);
    update();
}

// Gives the cached cover of a movie or null. Null means no file, a failed decode or a cover not
// yet decoded; only the last adds a job. The pointer leads into the cache and may end with the
// next Insert or Clear, so it is for the current frame only.
Picture* CBookShelf::CoverOf(int movie, std::vector<BookshelfCoverJob>& jobs)
{
    // Bounded: the files of rows long scrolled away are asked again.
    const BookshelfCoverKey* known = m_coverKeys.Find(movie);
    if (!known) {
        const QFileInfo file(GetThumbnailPath(movie, false));
        BookshelfCoverKey key;
        if (file.isFile())
            key = {file.filePath(), file.lastModified().toMSecsSinceEpoch()};
        // A missing file is remembered as an empty key, which saves looking for it on the disk at
        // each frame.
        known = &m_coverKeys.Insert(movie, key);
    }
    const BookshelfCoverKey key = *known;
    if (key.path.isEmpty())
        return nullptr;
    if (Picture* cached = m_cache.Find(key))
        return cached->IsValid() ? cached : nullptr;
    // Collected and not requested here, because each Request replaces the waiting jobs.
    jobs.push_back({key, CoverHeight()});
    return nullptr;
}

void CBookShelf::paintEvent(QPaintEvent*)
{
    // The window's backing store already buffers the frame.
    QPainter painter(this);
    if (m_tvMode)
        return;
    PaintShelf(painter);
}

void CBookShelf::PaintShelf(QPainter& painter)
{
    const BookshelfGeometry& g = m_state.geometry;
    const double z = g.zoom;
    const QImage& source = TheBookshelfBackground().picture.GetImage();
    if (source.cacheKey() != m_tileSource || z != m_tileZoom) {
        m_tileSource = source.cacheKey();
        m_tileZoom = z;
        const QImage tile = PaintableImage(TheBookshelfBackground().picture);
        const int tileWidth = int(tile.width() * z);
        const int tileHeight = int(tile.height() * z);
        m_tile = tile.isNull() || tileWidth <= 0 || tileHeight <= 0
                     ? QImage()
                     : tile.scaled(tileWidth, tileHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (!m_tile.isNull()) {
        // The loops include the quotient itself to cover the rest at the edge: width 1000 with a
        // tile of 300 draws columns 0 to 3, reaching 1200.
        for (int i = 0; i <= width() / m_tile.width(); ++i)
            for (int j = 0; j <= height() / m_tile.height(); ++j)
                painter.drawImage(i * m_tile.width(), j * m_tile.height(), m_tile);
    } else {
        painter.fillRect(rect(), Qt::black);
    }

    // The kept label pictures are for one resolution.
    if (QPaintDevice* device = painter.device()) {
        const BookshelfLabelDevice shown{device->devicePixelRatioF(), device->logicalDpiX(), device->logicalDpiY()};
        if (shown != m_labelDevice) {
            m_labelDevice = shown;
            m_labelPictures.Clear();
        }
    }
    std::vector<BookshelfCoverJob> jobs;
    for (int r = 0; r < g.GetShownRows(); ++r) {
        for (int c = 0; c < g.itemsPerRow; ++c) {
            const int position = g.first + r * g.itemsPerRow + c;
            if (position < 0 || position >= g.count)
                continue;
            if (GetMovieOfRow(position) < 0)
                break;
            PaintItem(painter, position, g.CaseLeft(c), g.CaseTop(r), jobs);
        }
    }

    if (!m_overlay.isEmpty()) {
        QFont font(QStringLiteral("Verdana"));
        font.setPointSize(24);
        painter.setFont(font);
        const QFontMetrics metrics(font);
        const int textWidth = metrics.horizontalAdvance(m_overlay);
        const int textHeight = metrics.height();
        const QRect box(width() / 2 - (textWidth + 50) / 2, height() / 2 - (textHeight + 10) / 2, textWidth + 50,
                        textHeight + 10);
        painter.fillRect(box, QColor(0x2B, 0x2B, 0x2B));
        painter.setPen(QColor(0xA4, 0xA4, 0xA4));
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, m_overlay);
    }
    // The visible covers are already in jobs, so the loader, which works from the front, decodes
    // them before the preloaded ones.
    RequestPreload(jobs);
}

// Draws the label and then the case. An item with no text can still get a label, with text 3271
// when titles are shown, but no case. Titles win over numbers when both are switched on.
void CBookShelf::PaintItem(QPainter& painter, int position, int left, int top,
                           std::vector<BookshelfCoverJob>& jobs)
{
    const AppSettings& s = Settings();
    const double z = m_state.geometry.zoom;
    const int movie = GetMovieOfRow(position);
    const bool collection = IsCollectionRow(movie);
    // The painter draws "&" as it is (no mnemonics), so it is not doubled.
    const QString text = collection ? GetMovieCollectionName(movie) : GetDisplayTitle(movie, false);

    if (s.BookshelfShowTitles || s.BookshelfShowNumbers) {
        QString label;
        bool fit = true;
        if (s.BookshelfShowTitles) {
            label = text.isEmpty() ? GetText(3271) : text;
        } else if (s.NumberDisplayMode == 1) {
            // Four digits go into the fixed box: position 6 gives "0007". From 10000 on the box is
            // fitted to the text.
            label = QString::asprintf("%04d", position + 1);
            fit = position + 1 > 9999;
        } else if (s.NumberDisplayMode == 2) {
            label = Store().customNumber[movie];
            if (label.isEmpty())
                label = QStringLiteral("-");
        } else if (collection) {
            label = text;
        } else {
            const quint32 number = quint32(Store().runningNumber.Signed(movie));
            label = QString::asprintf("%04u", number);
            fit = number > 9999;
        }
        DrawLabel(painter, int(59 * z + left), int(161 * z + 1 + top), label, fit, collection);
    }

    if (text.isEmpty())
        return;
    const bool loaned = s.BookshelfShowLoaned && IsLoaned(movie);
    const bool seen = s.BookshelfShowSeen && (collection ? IsCollectionWatched(movie) : IsWatched(movie));
    const bool favourite = s.BookshelfShowFavoriteIcon && !collection && IsFavorite(movie);
    QString season;
    bool series = false;
    if (s.BookshelfShowSeasonsLabel && IsTVSeries(movie)) {
        season = SeasonLabel(movie).toUpper();
        series = !season.isEmpty();
    }
    Picture* cover = CoverOf(movie, jobs);
    DrawMovieCase(painter, cover, left, top, text, m_state.IsItemSelected(position), movie, loaned, seen, series,
                  season, z, false, favourite);
}

void CBookShelf::DrawLabel(QPainter& painter, int centre, int top, const QString& text, bool fit, bool collection)
{
    const AppSettings& s = Settings();
    const BookshelfGeometry& g = m_state.geometry;
    const double z = g.zoom;
    const auto& background = TheBookshelfBackground();
    static const int kStyleOffsets[4] = {0, 1, 4, 4};
    const bool builtIn = s.BookShelfStyle >= 0 && s.BookShelfStyle <= 3;
    // The built-in offsets grow with the zoom, so style 2 at zoom 1.5 gives int(4 * 1.5) = 6; a
    // custom background's offset is taken in pixels as it is.
    top += builtIn ? int(kStyleOffsets[s.BookShelfStyle] * z) : s.CustomBackgroundOffset;

    QColor fill(0x14, 0x14, 0x14);
    QColor ink(0xC0, 0xC0, 0xC0);
    if (collection) {
        fill = FromColourRef(s.CollectionsLabelColor);
        ink = FromColourRef(s.CollectionsLabelTextColor);
    } else if (!builtIn) {
        fill = FromColourRef(background.labelBackgroundColour);
        ink = FromColourRef(background.labelTextColour);
    }

    // Two screens of labels are kept; a zoom draws other ones.
    const int labelsShown = g.visibleCount + g.itemsPerRow;
    // Everything kept for the labels is renewed when the zoom changes or when the labels shown
    // outgrow half the limit. 100 labels give a limit of 256, which holds until more than 128 are
    // shown; 150 give 300.
    if (m_labelFontZoom != z || labelsShown > m_labelPictureLimit / 2) {
        m_labelFont = QFont(QStringLiteral("Segoe UI"));
        m_labelFont.setPointSizeF(std::max(1.0, z * 8.0));
        // Larger text gets a lighter weight: zoom 1.5 gives 700, zoom 3 gives 350, and zoom 1
        // would give 1050 and is held at 900.
        m_labelFont.setWeight(QFont::Weight(std::clamp(int(700 / (z / 1.5)), 100, 900)));
        m_labelFontZoom = z;
        m_elidedLabels.Clear();
        m_labelPictureLimit = 2 * std::max(128, labelsShown);
        m_labelPictures = TwoGenerationHash<BookshelfLabelKey, BookshelfLabelPicture>(m_labelPictureLimit);
    }
    // A printer or a recorder gets the label's text as text.
    QPaintDevice* device = painter.device();
    if (!painter.paintEngine() || painter.paintEngine()->type() != QPaintEngine::Raster || !device) {
        painter.setFont(m_labelFont);
        PaintLabel(painter, LayOutLabel(painter, centre, top, text, fit), fill, ink);
        return;
    }
    // A label drawn once is a picture afterwards: its box and text do not
    // depend on where it stands (whole pixels from the centre and the top).
    const BookshelfLabelKey key{text, fill.rgb(), ink.rgb(), g.margin, int(painter.renderHints()), fit};
    // The zoom is not in the key because a new zoom empties the pictures above. The margin is,
    // since it sets the widest box.
    const BookshelfLabelPicture* kept = m_labelPictures.Find(key);
    if (!kept) {
        painter.setFont(m_labelFont);
        const BookshelfLabelLayout layout = LayOutLabel(painter, centre, top, text, fit);
        // The text may stand out of its box (a number wider than a fixed
        // box), and glyphs out of their advance.
        const int spare = qCeil(2 * z) + 1;
        const QRect area = layout.box.united(QRectF(layout.at, layout.text.size()).toAlignedRect())
                               .adjusted(-spare, -spare, spare, spare);
        const qreal ratio = m_labelDevice.ratio;
        // Sized in device pixels, so that the kept picture is not scaled when drawn: 80 x 20 at
        // ratio 1.5 becomes 120 x 30.
        QImage image((QSizeF(area.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        // The font is set in points, so the image needs the device's resolution for text of the
        // same size; 96 dpi is 3780 dots per metre.
        image.setDotsPerMeterX(qRound(m_labelDevice.dpiX / 0.0254));
        image.setDotsPerMeterY(qRound(m_labelDevice.dpiY / 0.0254));
        image.fill(Qt::transparent);
        QPainter picture(&image);
        picture.setRenderHints(painter.renderHints());
        picture.setFont(m_labelFont);
        picture.translate(-area.topLeft());
        PaintLabel(picture, layout, fill, ink);
        picture.end();
        // The offset is kept from the centre and the top, so the picture serves other places too:
        // an area at (78, 197) for centre 100 and top 200 gives (-22, -3), and for centre 300 it
        // is drawn from 278.
        kept = &m_labelPictures.Insert(key, {image, area.topLeft() - QPoint(centre, top)});
    }
    painter.drawImage(QPoint(centre, top) + kept->offset, kept->image);
}

// Works out the box and the text's position without drawing. The painter must already have
// m_labelFont set, as its metrics decide where a long text is cut.
BookshelfLabelLayout CBookShelf::LayOutLabel(QPainter& painter, int centre, int top, const QString& text, bool fit)
{
    const double z = m_state.geometry.zoom;
    const int margin = m_state.geometry.margin;
    const QStaticText laidOut = CachedTextLayout(m_labelFont, text);
    BookshelfLabelLayout layout;
    bool tooWide = false;
    if (!fit) {
        layout.box =
            QRect(QPoint(int(centre - 17 * z), top), QPoint(int(centre + 17 * z) - 1, int(15 * z + top - 1) - 1));
    } else {
        const int textWidth = qCeil(laidOut.size().width());
        // With margin 20 at zoom 1 the box is at most 134 wide: a text of 60 gets 68, one of 10
        // gets the least width of 34, and one of 200 gets 134 and is cut. The 8 are the 4 pixels
        // kept free on each side.
        const int widest = int((margin + 114) * z);
        tooWide = textWidth + 8 > widest;
        const int w = std::max(std::min(textWidth + 8, widest), int(34 * z));
        layout.box = QRect(QPoint(centre - w / 2, top), QPoint(centre + w / 2 - 1, int(15 * z + top + 1) - 1));
    }
    const QRect textBox = layout.box.adjusted(4, 0, -4, 0);
    // One line from the kept layouts: cut with an ellipsis and set at the
    // left, else centred in the box.
    if (tooWide) {
        const QString key = QString::number(textBox.width()) + QLatin1Char('|') + text;
        const QString* elided = m_elidedLabels.Find(key);
        if (!elided)
            elided = &m_elidedLabels.Insert(key, painter.fontMetrics().elidedText(text, Qt::ElideRight, textBox.width()));
        layout.text = CachedTextLayout(m_labelFont, *elided);
        layout.at = QPointF(textBox.left(), textBox.top() + (textBox.height() - layout.text.size().height()) / 2);
    } else {
        layout.text = laidOut;
        const QSizeF size = laidOut.size();
        // A text wider than a fixed box makes the difference negative and so stands out equally on
        // both sides.
        layout.at = QPointF(textBox.left() + (textBox.width() - size.width()) / 2,
                            textBox.top() + (textBox.height() - size.height()) / 2);
    }
    return layout;
}

void CBookShelf::PaintLabel(QPainter& painter, const BookshelfLabelLayout& layout, const QColor& fill,
                            const QColor& ink)
{
    // The label's corners keep the shelf behind them.
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(layout.box), 1.5, 1.5);
    painter.fillPath(rounded, fill);
    painter.setPen(ink);
    // The position is the text's top left corner, not its baseline.
    painter.drawStaticText(layout.at, layout.text);
}

void CBookShelf::RequestPreload(std::vector<BookshelfCoverJob>& jobs)
{
    const BookshelfGeometry& g = m_state.geometry;
    const int page = g.visibleCount + g.extraCount;
    // Asks for the page after the visible one: first 20 with a page of 20 loads 40 to 59. Near the
    // end the start is held at the last item, so with 30 items only position 29 is looked up
    // again. An empty shelf gives 0 to 0 and loads nothing.
    const int start = std::clamp(g.first + page, 0, std::max(0, g.count - 1));
    const int end = std::min(start + page, g.count);
    for (int position = start; position < end; ++position) {
        const int movie = GetMovieOfRow(position);
        if (movie >= 0)
            CoverOf(movie, jobs);
    }
    m_loader->Request(jobs); // drops the covers of rows scrolled away
}
