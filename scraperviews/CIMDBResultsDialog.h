#pragma once
// The search-result picker: a frameless dark window with a heading (the
// search text and the number of results), an optional file or folder line,
// five result tiles with poster thumbnails, a scroll bar, OK and Cancel (or
// Skip), and a close box; a press elsewhere on it moves the window. Keys,
// the wheel and the scroll bar move the view and the selection. Thumbnails
// are fetched on workers when their row first comes into view; a tile shows
// its placeholder until its picture arrives. Ends with 1 (chosen) or 2.
#include "platform/picture/Picture.h"
#include "ui/CaptionlessDrag.h"

#include <QDialog>
#include <QImage>
#include <QStringList>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

class CFancyButton;
class CFancyScrollBar;
class CMovieItemButton;
class QLabel;

class CIMDBResultsDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int TileCount = 5;

    explicit CIMDBResultsDialog(QWidget* parent = nullptr);
    ~CIMDBResultsDialog() override;

    void SetCallerValue(int value) { m_callerValue = value; }
    void SetFolderMode(bool on) { m_folder = on; }
    void SetPersonResults(bool on) { m_person = on; }
    void SetSkipCaption() { m_skip = true; }
    // TheMovieDb wording in the heading.
    void SetTheMovieDbWording(bool on) { m_theMovieDb = on; }
    // Another source's name in the heading in IMDb's place (empty: none).
    void SetSourceName(const QString& name) { m_sourceName = name; }
    void SetQueryAndFile(const QString& query, const QString& fileName);
    void AddResult(const QString& title, const QString& thumbnailUrl, const QString& titleSuffix,
                   const QString& description, const QString& footer, const QString& subtitle);

    // Lays the window out and fills the tiles; exec() does it too.
    void Prepare();
    int exec() override;

    int GetSelectedIndex() const { return m_selected; }
    int GetTopIndex() const { return m_top; }
    QString GetQueryText() const { return m_query; }
    QString HeadingText() const;
    QString FileLineText() const;
    CMovieItemButton* Tile(int k) const { return m_tiles[k]; }
    CFancyScrollBar* ScrollBar() const { return m_scroll; }
    CFancyButton* CancelButton() const { return m_cancel; }
    // The picture tile k shows now (placeholder or thumbnail); null when none.
    const Picture* TilePicture(int k) const;
    // True once every thumbnail asked for so far has arrived or failed.
    bool ThumbnailsSettled() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QString title, url, suffix, description, footer, subtitle;
        Picture thumbnail;
        enum State { NotAsked, Loading, Arrived, Failed } state = NotAsked;
    };
    int Last() const;
    void Fill();
    void RequestThumbnail(int row);
    void ThumbnailArrived(int row, const std::shared_ptr<Picture>& picture);
    void Scrolled(int code, int position);
    void MoveTo(int top, int selected);
    bool InCloseArea(const QPointF& point) const;

    std::vector<Row> m_rows;
    QString m_query, m_fileName, m_sourceName;
    int m_selected = 0;
    int m_top = 0;
    int m_callerValue = 0;
    bool m_folder = false, m_person = false, m_skip = false, m_theMovieDb = false;
    bool m_prepared = false;
    Picture m_placeholder;
    QImage m_close;
    QLabel* m_heading = nullptr;
    QLabel* m_fileLine = nullptr;
    CMovieItemButton* m_tiles[TileCount] = {};
    CFancyScrollBar* m_scroll = nullptr;
    CFancyButton* m_ok = nullptr;
    CFancyButton* m_cancel = nullptr;
    CaptionlessDrag m_drag;
    std::shared_ptr<std::atomic<bool>> m_stop = std::make_shared<std::atomic<bool>>(false);
    std::vector<std::thread> m_fetchers;
};
