#pragma once
// The pages of a print job: what to print (scope), how (template 0 list,
// 1 cover thumbnails, 2 details blocks) and the layout computed for the
// device's page size and resolution. One clamped list of movies is built per
// job, so every rendering of a page (printer, preview, test image) draws the
// same movies. Pages draw on any QPainter device.
#include <QString>
#include <QVector>

class QFontMetrics;
class QPaintDevice;
class QPainter;

struct PrintRequest
{
    enum Scope : int { AllMovies = 0, LastAdded = 1, ShownList = 2, NumberRange = 3, Loaned = 4 };
    int scope = ShownList;
    int lastCount = 25;
    int rangeFrom = 1;
    int rangeTo = 1;
    int templateIndex = 0; // 0 list, 1 thumbnails, 2 details
    QString header;
};

// The movies a request covers, in print order: all movies with a title (by
// index), the last N added (newest first), the shown list, the numbers from
// .. to (cut to the collection), or the lent movies. Counts and ranges
// outside the collection are cut to it.
QVector<int> PrintItems(const PrintRequest& request);

class PrintLayout
{
public:
    // Lays the request's items out for the device (its size in device pixels
    // and its horizontal resolution).
    PrintLayout(const PrintRequest& request, QVector<int> items, const QPaintDevice& device);

    int ItemCount() const { return static_cast<int>(m_items.size()); }
    int ItemsPerPage() const { return m_itemsPerPage; }
    // 0 when there is nothing to print.
    int PageCount() const;
    // x in 1/300 inch as device pixels.
    int Scaled(double x) const { return static_cast<int>(m_dpi * x / 300.0); }
    int LineHeight() const { return m_lineHeight; }
    int LeftMargin() const { return m_left; }
    // Top of row i of a list page.
    int ListRowTop(int i) const;
    // The details block's cover rectangle's top, and the thumbnail grid.
    int DetailsCoverTop(int block) const;
    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }

    // Draws one page (from 0) with the painter open on the device.
    void PrintPage(QPainter& painter, int page) const;

private:
    void PrintList(QPainter& painter, int page) const;
    // Characters the number column needs for its longest number.
    int NumberColumnChars(const QFontMetrics& metrics) const;
    void PrintThumbnails(QPainter& painter, int page) const;
    void PrintDetails(QPainter& painter, int page) const;
    void PrintHeaderAndFooter(QPainter& painter, int page) const;

    PrintRequest m_request;
    QVector<int> m_items;
    int m_numberChars = 0;
    int m_width = 0, m_height = 0;
    double m_dpi = 300;
    int m_lineHeight = 1;
    int m_linesPerPage = 1;
    int m_charWidth = 1;
    int m_left = 0;
    int m_itemsPerPage = 1;
    int m_thumbHeight = 0, m_cellWidth = 1, m_rowHeight = 1, m_columns = 1, m_rows = 1;
    int m_gap = 0, m_blockHeight = 1, m_detailsTopOffset = 0;
};
