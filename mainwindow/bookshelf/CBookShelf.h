#pragma once
// The bookshelf: the main window's picture view of the current rows, each
// drawn as its movie case with the cover on the tiled shelf background and
// a label below. It keeps its own scroll position, focus and selection
// (BookshelfState), paints only from its cover cache and never waits for a
// cover: one loader thread decodes covers at the drawn height and a cover
// not decoded yet draws as a case without cover until it arrives.
//
// The main window drives it (keys, scroll bar, wheel, zoom, overlay text)
// and hears its reports by signals.
#include "mainwindow/bookshelf/BookshelfCoverCache.h"
#include "mainwindow/model/BookshelfState.h"
#include "platform/TwoGenerationHash.h"

#include <QFont>
#include <QHash>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QStaticText>
#include <QStringList>
#include <QTimer>
#include <QWidget>

// A label's box and its one line of text, where they are drawn.
struct BookshelfLabelLayout
{
    QRect box;
    QPointF at;
    QStaticText text;
};

// What a label's picture shows besides the zoom and the resolution.
struct BookshelfLabelKey
{
    QString text;
    QRgb fill = 0;
    QRgb ink = 0;
    int margin = 0;
    int hints = 0; // the painter's render hints
    bool fit = true;
    bool operator==(const BookshelfLabelKey&) const = default;
};
size_t qHash(const BookshelfLabelKey& key, size_t seed = 0);

// The resolution the label pictures are drawn for.
struct BookshelfLabelDevice
{
    qreal ratio = 0;
    int dpiX = 0;
    int dpiY = 0;
    bool operator==(const BookshelfLabelDevice&) const = default;
};

// A label drawn once, and where it goes from its centre and top.
struct BookshelfLabelPicture
{
    QImage image;
    QPoint offset;
};

class CBookShelf : public QWidget
{
    Q_OBJECT
public:
    explicit CBookShelf(QWidget* parent = nullptr);
    ~CBookShelf() override;

    // zoom cut to one decimal; lays out again and clears the covers.
    void SetZoom(double zoom);
    double GetZoom() const { return m_state.geometry.zoom; }
    // After the rows of the view changed: no focus, first 0, no selection.
    void Reset();
    // Covers may have changed on disk.
    void RefreshCovers();
    void ClearCache();
    // Text shown centred over the view for the milliseconds.
    void SetSearchText(const QString& text, int milliseconds);
    QString SearchText() const { return m_overlay; }
    void SetTVModeActive(bool active);
    bool IsTVModeActive() const { return m_tvMode; }

    BookshelfState& State() { return m_state; }
    const BookshelfGeometry& Geometry() const { return m_state.geometry; }
    int GetItemCount() const { return m_state.geometry.count; }
    int GetItemsPerRow() const { return m_state.geometry.itemsPerRow; }
    int GetTotalRows() const { return m_state.geometry.totalRows; }
    int GetVisibleRows() const { return m_state.geometry.visibleRows; }
    int GetFirstPosition() const { return m_state.geometry.first; }
    int GetFocusItem() const { return m_state.GetFocusItem(); }
    int GetSelectedCount() const { return m_state.GetSelectedCount(); }
    bool IsItemSelected(int position) const { return m_state.IsItemSelected(position); }
    int HitTest(int x, int y) const { return m_state.geometry.HitTest(x, y); }

    // Keyboard, scroll bar and wheel operations; each repaints and reports.
    void MoveLeft(bool shift);
    void MoveRight(bool shift);
    void MoveUp(bool shift);
    void MoveDown(bool shift);
    void MoveHome(bool shift);
    void MoveEnd(bool shift);
    void PageUp(bool moveFocus);
    void PageDown(bool moveFocus);
    void ScrollUpOneRow();
    void ScrollDownOneRow();
    void ScrollTo(int position);
    void EnsureVisible(int position, bool partialRowCounts);
    void SetFocusItem(int position, bool clearOthers);

    BookshelfCoverCache& CoverCache() { return m_cache; }
    BookshelfCoverLoader& CoverLoader() { return *m_loader; }
    // The height covers are decoded at for the current zoom.
    int CoverHeight() const;

signals:
    // After every selection or focus change made by the view: asSet when
    // the selection changed as a set (range, toggle, clearing).
    void SelectionChanged(int focus, bool asSet);
    void ItemDoubleClicked();
    void ContextMenuRequested();
    // Media dropped on the shelf: the video files and folders of the drop
    // (DroppedMediaPaths); a drop without any is refused and not reported.
    void FilesDropped(const QStringList& paths);
    void PointerMoved();
    // First position, rows or layout changed: the scroll bar follows.
    void ScrollChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // The wheel scrolls one row a notch; with Ctrl it goes on to the main
    // window, which zooms.
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Report(BookshelfChange change);
    void Relayout();
    void PaintShelf(QPainter& painter);
    void PaintItem(QPainter& painter, int position, int left, int top, std::vector<BookshelfCoverJob>& jobs);
    void DrawLabel(QPainter& painter, int centre, int top, const QString& text, bool fit, bool collection);
    BookshelfLabelLayout LayOutLabel(QPainter& painter, int centre, int top, const QString& text, bool fit);
    static void PaintLabel(QPainter& painter, const BookshelfLabelLayout& layout, const QColor& fill,
                           const QColor& ink);
    Picture* CoverOf(int movie, std::vector<BookshelfCoverJob>& jobs);
    void RequestPreload(std::vector<BookshelfCoverJob>& jobs);
    void OnCoverDecoded(const BookshelfCoverKey& key, int height, const Picture& picture);

    BookshelfState m_state;
    BookshelfCoverCache m_cache;
    BookshelfCoverLoader* m_loader = nullptr;
    QString m_overlay;
    QTimer m_overlayTimer;
    bool m_tvMode = false;
    // The cover file of each movie drawn or preloaded lately (an empty path
    // for none), so a frame asks the disk only about the rows it brings in.
    TwoGenerationHash<int, BookshelfCoverKey> m_coverKeys{10000};
    // The label font at m_labelFontZoom, and the labels too wide for their
    // box as they are shown in it (keyed by the box's width and the text).
    QFont m_labelFont;
    double m_labelFontZoom = 0;
    TwoGenerationHash<QString, QString> m_elidedLabels{2048};
    // The labels drawn lately as pictures, keyed by their text and looks.
    TwoGenerationHash<BookshelfLabelKey, BookshelfLabelPicture> m_labelPictures;
    int m_labelPictureLimit = 0;
    BookshelfLabelDevice m_labelDevice;
    // The background tile at the zoom, made again when the picture or the
    // zoom changes.
    QImage m_tile;
    qint64 m_tileSource = 0;
    double m_tileZoom = 0;
};
