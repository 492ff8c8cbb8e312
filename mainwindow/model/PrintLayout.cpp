/*
 * Turns a print request into pages in two stages. PrintItems picks the store indexes to print, and
 * the PrintLayout constructor measures the device and fixes the grid. PrintPage then draws one
 * page with the template's own routine and adds the header and footer in the font that routine
 * left set. Measures and the movie list stay fixed after construction, while texts, covers and
 * settings are read again for each page. The painter must therefore work on a device of the size
 * and resolution the layout was built for.
 */
#include "mainwindow/model/PrintLayout.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "app/ProcessGlobals.h"
#include "collection/CastTexts.h"
#include "collection/ColumnTexts.h"
#include "collection/DateTexts.h"
#include "collection/FieldTexts.h"
#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"
#include "collection/NameLookups.h"
#include "collection/TextUtilities.h"
#include "collection/TitleTexts.h"
#include "mainwindow/model/SortOrders.h"
#include "mainwindow/model/WindowTitle.h"
#include "vocabulary/DisplayNames.h"

#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

QColor ColorOf(int colorRef)
{
    // The lowest byte is red and the third is blue: 0x00FF8000 gives red 0, green 128 and blue
    // 255.
    return QColor(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

QFont PrintFont()
{
    const AppSettings& settings = Settings();
    QFont font(settings.PrintFont.isEmpty() ? QStringLiteral("Arial") : settings.PrintFont);
    // The size is in points, so its pixel height follows the device's resolution; zero or a
    // negative size falls back to 10.
    font.setPointSizeF(settings.PrintFontSize > 0 ? settings.PrintFontSize : 10);
    return font;
}

QFont Verdana(int points)
{
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(points);
    return font;
}

// The movie's own cover, or a plain grey card when it has none.
QImage CoverOf(int movie)
{
    QImage cover(GetCoversFolder() + u'/' + MoviePictureName(Store().movieId.Signed(movie)));
    // A file that is missing and one that cannot be decoded both give a null image. The substitute
    // is upright, so the details template does not crop it as a landscape scan.
    if (cover.isNull()) {
        cover = QImage(200, 300, QImage::Format_RGB32);
        cover.fill(QColor(220, 220, 220));
    }
    return cover;
}

QString NumberOf(int movie, bool padded)
{
    if (Settings().NumberDisplayMode == 2)
        return Store().customNumber[movie];
    // Numbers count from 1 while indexes count from 0: index 6 prints as "0007" padded and "7"
    // otherwise.
    return padded ? QString::asprintf("%04d", movie + 1) : QString::number(movie + 1);
}

// The text word-wrapped into at most maxLines lines of the width, the last
// one ending in an ellipsis when the text goes on; returns the height used.
int DrawWrapped(QPainter& painter, const QString& text, int x, int y, int width, int maxLines)
{
    const QFontMetrics metrics = painter.fontMetrics();
    QTextLayout layout(text, painter.font(), painter.device());
    layout.beginLayout();
    QStringList lines;
    // Lays out up to one line more than may be drawn; that surplus line is the sign that the text
    // goes on. With maxLines 3, a fourth line triggers the shortening below.
    while (lines.size() <= maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    if (lines.size() > maxLines) {
        lines = lines.mid(0, maxLines);
        // The last kept line may fit the width by itself, and elidedText would then leave it
        // unmarked. The added characters make it end in an ellipsis either way.
        lines.last() = metrics.elidedText(lines.last().trimmed() + QStringLiteral("\u2026\u2026"), Qt::ElideRight, width);
    }
    int top = y;
    for (const QString& line : lines) {
        painter.drawText(QRect(x, top, width, metrics.height()), Qt::AlignLeft | Qt::TextSingleLine, line.trimmed());
        top += metrics.height();
    }
    return top - y;
}

} // namespace

QVector<int> PrintItems(const PrintRequest& request)
{
    const MovieStore& s = Store();
    const int slotCount = s.SlotCount();
    QVector<int> items;
    // An unknown scope leaves the list empty, which gives a job of 0 pages.
    switch (request.scope) {
    case PrintRequest::AllMovies:
        for (int movie = 0; movie < slotCount; ++movie)
            if (!s.title[movie].isEmpty())
                items << movie;
        break;
    case PrintRequest::LastAdded: {
        for (int movie = 0; movie < slotCount; ++movie)
            if (!s.title[movie].isEmpty() && !s.dateAdded[movie].isEmpty())
                items << movie;
        // The dates are compared as texts, and the stable sort keeps movies with the same date in
        // index order.
        std::stable_sort(items.begin(), items.end(),
                         [&s](int a, int b) { return s.dateAdded[a] > s.dateAdded[b]; });
        // Asking for 25 of 10 movies gives 10, and a negative count gives none.
        items.resize(std::clamp(request.lastCount, 0, static_cast<int>(items.size())));
        break;
    }
    case PrintRequest::ShownList:
        // The rows are copied in their present order and without the title test of the other
        // scopes, so reserved positions shown in the list are printed too.
        for (const qint32 movie : ShownRows())
            items << movie;
        break;
    case PrintRequest::NumberRange: {
        // With 3 slots, the range 0 to 5 becomes the numbers 1 to 3, which are the indexes 0 to 2.
        // A range whose start lies after its end yields nothing.
        const int from = std::max(request.rangeFrom, 1);
        const int to = std::min(request.rangeTo, slotCount);
        for (int number = from; number <= to; ++number)
            if (!s.title[number - 1].isEmpty())
                items << number - 1;
        break;
    }
    case PrintRequest::Loaned:
        for (int movie = 0; movie < slotCount; ++movie)
            if (!s.title[movie].isEmpty() && !GetLoanedTo(s.loan[movie]).isEmpty())
                items << movie;
        break;
    default:
        break;
    }
    return items;
}

// The resolution has to be set before the body runs, because Scaled depends on it. If the device
// reports none, 300 makes one layout unit equal one pixel.
PrintLayout::PrintLayout(const PrintRequest& request, QVector<int> items, const QPaintDevice& device)
    : m_request(request),
      m_items(std::move(items)),
      m_width(device.width()),
      m_height(device.height()),
      m_dpi(device.logicalDpiX() > 0 ? device.logicalDpiX() : 300)
{
    const QFontMetrics metrics(PrintFont(), &device);
    m_detailsTopOffset = 2 * QFontMetrics(Verdana(8), &device).height();
    m_lineHeight = std::max(1, metrics.height() + 2);
    // Six line heights are held back for the header, captions and footer: a height of 3300 with
    // lines of 50 leaves 66 - 6 = 60 rows.
    m_linesPerPage = std::max(1, m_height / m_lineHeight - 6);
    m_charWidth = std::max(1, metrics.horizontalAdvance(QChar('a')));
    switch (m_request.templateIndex) {
    case 1:
        // At 300 dpi a cell is 50 + 350 = 400 pixels wide, so a page of 2480 holds 6 columns; the
        // 80 pixels left over are halved into a margin of 40. The lower limits of 1 keep the
        // divisors and the page capacity above zero on tiny devices.
        m_thumbHeight = Scaled(350);
        m_rowHeight = std::max(1, static_cast<int>(Scaled(50) + m_lineHeight * 2.5 + m_thumbHeight));
        m_cellWidth = std::max(1, Scaled(50) + m_thumbHeight);
        m_columns = std::max(1, m_width / m_cellWidth);
        m_rows = std::max(1, (m_height - 2 * m_lineHeight) / m_rowHeight);
        m_left = std::max(0, (m_width - m_columns * m_cellWidth) / 2);
        m_itemsPerPage = m_columns * m_rows;
        break;
    case 2:
        m_gap = Scaled(50);
        // A block is the cover's height plus a gap above and below, 600 pixels at 300 dpi. A page
        // of 3300 with lines of 50 then holds (3300 - 100) / 600 = 5 blocks.
        m_blockHeight = std::max(1, Scaled(500) + 2 * Scaled(50));
        m_itemsPerPage = std::max(1, (m_height - 2 * m_lineHeight) / m_blockHeight);
        m_left = Scaled(50);
        break;
    default:
        m_left = 4 * metrics.horizontalAdvance(QChar(' '));
        m_itemsPerPage = m_linesPerPage;
        // Needs m_charWidth and m_items, so it must come after both are set.
        m_numberChars = NumberColumnChars(metrics);
        break;
    }
}

int PrintLayout::PageCount() const
{
    // Rounds up: 61 items at 60 a page give 120 / 60 = 2 pages, and no items give 59 / 60 = 0. The
    // constructor keeps the divisor at 1 or more.
    return (ItemCount() + m_itemsPerPage - 1) / m_itemsPerPage;
}

int PrintLayout::ListRowTop(int i) const
{
    return Scaled(20) + m_lineHeight * 3 + m_lineHeight * i;
}

int PrintLayout::DetailsCoverTop(int block) const
{
    return m_detailsTopOffset + m_blockHeight * block + m_gap;
}

void PrintLayout::PrintPage(QPainter& painter, int page) const
{
    // The routines below change pen and font; the caller gets its own back at the restore.
    painter.save();
    painter.setPen(QPen(QColor(180, 180, 180), 1));
    switch (m_request.templateIndex) {
    case 1: PrintThumbnails(painter, page); break;
    case 2: PrintDetails(painter, page); break;
    default: PrintList(painter, page); break;
    }
    PrintHeaderAndFooter(painter, page);
    painter.restore();
}

void PrintLayout::PrintList(QPainter& painter, int page) const
{
    AppSettings& settings = Settings();
    painter.setFont(PrintFont());
    QVector<int> columns;
    // The column list ends at the first 99 or once 57 columns are taken.
    for (const int id : settings.ExportColumns) {
        if (id == 99 || columns.size() == 57)
            break;
        columns << id;
    }
    // Column ids index this array directly, so it must reach ColumnId::Count before a cell is
    // drawn.
    if (settings.ColumnWidth.size() < ColumnId::Count)
        settings.ColumnWidth.resize(ColumnId::Count);
    const int right = m_width - m_left;
    // Captions and rows share this routine, so their columns line up. The running position counts
    // characters, with 2 between columns: widths 4 and 10 start at 0 and 6, and each position is
    // multiplied by m_charWidth.
    const auto drawCells = [&](int top, const std::function<QString(int)>& text) {
        int a = 0;
        for (const int id : columns) {
            // A reference into the settings: raising a width below 3 changes the stored value, not
            // just this page.
            int& stored = settings.ColumnWidth[id];
            if (stored < 3)
                stored = 3;
            // The wider number column applies to the drawing alone; the stored width stays as it
            // is.
            const int width = id == ColumnId::Number ? std::max(stored, m_numberChars) : stored;
            const int x = m_left + m_charWidth * a;
            // A column crossing the right margin is cut there, and one starting at or beyond it is
            // skipped.
            const int boxRight = std::min(x + m_charWidth * width, right);
            a += width + 2;
            if (boxRight <= x)
                continue;
            const QRect box(x, top, boxRight - x, m_lineHeight);
            const QString shown = painter.fontMetrics().elidedText(text(id), Qt::ElideRight, box.width());
            painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        }
    };
    painter.setPen(Qt::black);
    drawCells(static_cast<int>(Scaled(20) + m_lineHeight * 1.5),
              [](int id) { return GetColumnCaption(id, false, false); });
    painter.setPen(QPen(QColor(180, 180, 180), 1));
    // Two rules enclose the captions, which start at 1.5 line heights; the first row follows at 3.
    // The third rule stands above the footer.
    for (const double y : {Scaled(20) + m_lineHeight * 1.25, Scaled(20) + m_lineHeight * 2.75,
                           m_height - Scaled(20) - m_lineHeight * 1.25})
        painter.drawLine(m_left, static_cast<int>(y), right, static_cast<int>(y));
    const QColor shade = ColorOf(settings.PrintRowColor);
    for (int i = 0; i < m_linesPerPage; ++i) {
        const int item = i + page * m_linesPerPage;
        if (item >= ItemCount())
            break;
        const int top = ListRowTop(i);
        // The shade is filled before the text, which it would otherwise cover. Counting i from the
        // top of the page makes each page start with a shaded row.
        if (settings.UseColoredRowsForPrinting && i % 2 == 0)
            painter.fillRect(QRect(m_left, top, right - m_left, m_lineHeight), shade);
        const int movie = m_items[item];
        painter.setPen(Qt::black);
        drawCells(top, [movie, item](int id) {
            QString text = GetColumnText(id, movie, item);
            // A cell is one line high, so texts of several lines are joined before they are
            // shortened.
            LineBreaksToSpaces(text);
            return text;
        });
    }
}

int PrintLayout::NumberColumnChars(const QFontMetrics& metrics) const
{
    // Running and row numbers are printed whole: the column is widened to the
    // longest of them instead of cutting "1234" to "1...". Custom numbers
    // keep the stored width.
    if (Settings().NumberDisplayMode == 2)
        return 0;
    QString longest;
    for (int item = 0; item < ItemCount(); ++item) {
        const QString text = GetColumnText(ColumnId::Number, m_items[item], item);
        if (text.size() > longest.size())
            longest = text;
    }
    // All digits as wide as the widest one, and a little room for the end.
    int digit = 0;
    for (char c = '0'; c <= '9'; ++c)
        digit = std::max(digit, metrics.horizontalAdvance(QChar(c)));
    const int widest = digit * int(longest.size()) + 1;
    // Rounds up to whole characters: four digits of 11 pixels need 45, which at 10 pixels a
    // character makes 54 / 10 = 5.
    return (widest + m_charWidth - 1) / m_charWidth;
}

void PrintLayout::PrintThumbnails(QPainter& painter, int page) const
{
    painter.setFont(Verdana(8));
    painter.setPen(Qt::black);
    const QFontMetrics metrics = painter.fontMetrics();
    const int topOffset = 2 * metrics.height();
    const int t = m_thumbHeight;
    for (int j = 0; j < m_rows; ++j) {
        for (int i = 0; i < m_columns; ++i) {
            // Fills the grid row by row: with 6 columns and 5 rows, page 1, row 1, column 2 holds
            // item 30 + 6 + 2 = 38.
            const int item = page * m_columns * m_rows + j * m_columns + i;
            if (item >= ItemCount())
                return;
            const int movie = m_items[item];
            const QImage cover = CoverOf(movie);
            // The height is fixed and the width follows the picture's proportion. The height test
            // avoids a division by zero.
            const int width = cover.height() > 0 ? t * cover.width() / cover.height() : t;
            // The centre of the cell, on which cover, title and number are all aligned: with a
            // margin of 40 and cells of 400, the first two are at 240 and 640.
            const int centre = static_cast<int>(m_left + m_cellWidth * (i + 0.5));
            const int top = static_cast<int>(m_rowHeight * (j + 0.5) + topOffset - t / 2.0);
            painter.drawImage(QRect(centre - width / 2, top, width, t), cover);
            const int titleTop = top + t + Scaled(10);
            const QRect titleBox(centre - m_cellWidth / 2, titleTop, m_cellWidth, metrics.height());
            painter.drawText(titleBox, Qt::AlignHCenter | Qt::TextSingleLine,
                             metrics.elidedText(GetDisplayTitle(movie, false), Qt::ElideRight, m_cellWidth));
            painter.drawText(titleBox.translated(0, Scaled(1) + m_lineHeight), Qt::AlignHCenter | Qt::TextSingleLine,
                             NumberOf(movie, true));
        }
    }
}

void PrintLayout::PrintDetails(QPainter& painter, int page) const
{
    const MovieStore& s = Store();
    const int topOffset = m_detailsTopOffset;
    const int right = m_width - 2 * m_left;
    for (int i = 0; i < m_itemsPerPage; ++i) {
        const int item = page * m_itemsPerPage + i;
        if (item >= ItemCount())
            break;
        const int movie = m_items[item];
        QImage cover = CoverOf(movie);
        // A landscape scan shows its right 47 %: the front of the case.
        if (cover.width() > cover.height()) {
            const int from = static_cast<int>(0.53 * cover.width());
            cover = cover.copy(from, 0, cover.width() - from, cover.height());
        }
        const int coverHeight = Scaled(500);
        const int coverWidth = cover.height() > 0 ? coverHeight * cover.width() / cover.height() : coverHeight;
        // The same position DetailsCoverTop reports; change both together.
        const int y = topOffset + m_blockHeight * i + m_gap;
        painter.drawImage(QRect(m_left, y, coverWidth, coverHeight), cover);
        const int x = m_left + coverWidth + Scaled(50);
        // A wide cover can use up the line, so the text width is held at 1 or more.
        const int width = std::max(1, right - x);

        painter.setPen(Qt::black);
        painter.setFont(Verdana(12));
        QString heading = NumberOf(movie, false) + QStringLiteral(": ") + GetDisplayTitle(movie, false);
        if (!s.year[movie].isEmpty())
            heading += QStringLiteral(" (") + s.year[movie] + QChar(')');
        painter.drawText(QRect(x, y, width, painter.fontMetrics().height()), Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(heading, Qt::ElideRight, width));

        painter.setFont(Verdana(8));
        const int lineHeight = painter.fontMetrics().height();
        QString facts = GenreCodesToText(s.genres[movie]) + QStringLiteral(" - ");
        const QString country = CountryDisplayName(s.country[movie]);
        if (!country.isEmpty())
            facts += country + QStringLiteral(", ");
        // A negative running time is printed as a duration of 0.
        facts += FormatDuration(std::max(0, s.runningTime.Signed(movie)), Settings().ShowDurationInHoursMinutes);
        int top = y + Scaled(70);
        painter.drawText(QRect(x, top, width, lineHeight), Qt::TextSingleLine, facts);
        top += Scaled(54);
        painter.drawText(QRect(x, top, width, lineHeight), Qt::TextSingleLine,
                         GetText(1715) + QChar(' ') + GetColumnText(ColumnId::Directors, movie));
        top += Scaled(54);
        // The label loses its shortcut marks and closing punctuation before its own colon is
        // added: "&Cast.:" becomes "Cast".
        QString castLabel = GetText(1015).remove(QChar('&'));
        while (castLabel.endsWith(QChar('.')) || castLabel.endsWith(QChar(':')))
            castLabel.chop(1);
        // Moves down by the height really drawn, so the plot closes up below a cast of fewer than
        // three lines.
        top += DrawWrapped(painter, castLabel + QStringLiteral(": ") + FormatCastList(s.cast[movie], s.characters[movie]),
                           x, top, width, 3);
        top += lineHeight / 2;
        DrawWrapped(painter, s.plot[movie], x, top, width, 5);

        // The rule separates blocks, so there is none after the last block of a page or after the
        // last movie.
        if (i + 1 < m_itemsPerPage && item + 1 < ItemCount()) {
            painter.setPen(QPen(QColor(180, 180, 180), 1));
            const int lineY = topOffset + m_blockHeight * i + m_blockHeight - m_gap;
            painter.drawLine(m_left, lineY, m_width - m_left, lineY);
        }
    }
}

void PrintLayout::PrintHeaderAndFooter(QPainter& painter, int page) const
{
    painter.setPen(Qt::black);
    // Takes the font the page routine left in the painter, so this has to run after it and before
    // the restore.
    const QFontMetrics metrics = painter.fontMetrics();
    const int top = Scaled(20);
    const int right = m_width - m_left;
    painter.drawText(QRect(m_left, top, std::max(1, right - m_left), metrics.height()), Qt::TextSingleLine,
                     m_request.header);
    const QString pageText = FormatText(1712, QStringLiteral("%d%d"), page + 1, PageCount());
    painter.drawText(QRect(m_left, top, std::max(1, right - m_left), metrics.height()),
                     Qt::AlignRight | Qt::TextSingleLine, pageText);
    const QString date = FormatDateText(GetTodayText(false), true);
    const QString footer =
        FormatText(1713, QStringLiteral("%s%s%s"), ProductShortName(), VersionText(ProgramVersion), date);
    painter.drawText(QRect(m_left, m_height - top - metrics.height(), std::max(1, right - m_left), metrics.height()),
                     Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine, footer);
}
