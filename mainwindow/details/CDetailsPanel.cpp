/*
 * Paints the data of one movie, or of a whole collection, into an off-screen picture and copies
 * that picture to the host's painter. SetMovie picks the movie and fills the cover strip, and
 * SetHostControls records the space the host needs for itself. Draw then asks ContentFor for a
 * finished layout and hands each part of it to a hidden control or to the text helpers. The layout
 * is computed afresh on each paint from the stored movie, the host's measures and the settings.
 * Draw also leaves behind the cast and Metascore rectangles, so these are only as recent as the
 * last completed paint.
 */
#include "mainwindow/details/CDetailsPanel.h"

#include "app/AppSettings.h"
#include "collection/ColumnTexts.h"
#include "collection/MovieStore.h"
#include "collection/SortKeys.h"
#include "mainwindow/model/CurrentMovieDisplay.h"
#include "mainwindow/model/WholeNamesText.h"
#include "scraperviews/CTomatoMeterControl.h"
#include "ui/CCoverFlow.h"
#include "ui/CMetaScoreControl.h"
#include "ui/CRatingBar.h"
#include "ui/ControlFonts.h"
#include "ui/DialogBackground.h"
#include "ui/DpiScale.h"
#include "platform/UiColors.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>

namespace {

constexpr double kStripZoom = 1.2;

// The text in the rectangle: one line cut with an ellipsis, or word-wrapped
// on as many lines as the rectangle holds, the last one cut.
void DrawElidedText(QPainter& painter, const QRect& rect, const QString& text, int lines)
{
    // Below two lines, line breaks become spaces so that a text with several paragraphs still
    // reads as one line.
    const QFontMetrics metrics(painter.font());
    if (lines < 2) {
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         ElideToFit(metrics, QString(text).replace(QChar('\n'), QChar(' ')), rect.width()));
        return;
    }
    // The rectangle's height sets the number of lines, not the argument: 40 pixels at a font
    // height of 13 give 40 / 13 = 3. A rectangle lower than one line still gets one.
    const int fitting = std::max(1, rect.height() / std::max(1, metrics.height()));
    QTextLayout layout(text, painter.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList shown;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // A line has no text length until its width is set, so this must come before textStart and
        // textLength are used for the cut.
        line.setLineWidth(rect.width());
        // The last line that fits takes all the remaining text, not just its wrapped part, so the
        // ellipsis appears exactly when something is left out. With three lines, the first two are
        // taken as wrapped and the third gets the rest.
        if (shown.size() == fitting - 1) {
            shown << ElideToFit(metrics, text.mid(line.textStart()).simplified(), rect.width());
            break;
        }
        shown << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    for (int i = 0; i < shown.size(); ++i)
        painter.drawText(QRect(rect.left(), rect.top() + i * metrics.height(), rect.width(), metrics.height()),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown[i]);
}

} // namespace

// The surface is created before the controls because it is their parent; the members are declared
// in that order, which is what decides it.
CDetailsPanel::CDetailsPanel(QWidget* host)
    : QObject(host), m_host(host), m_surface(new QWidget(host)), m_font(PointFont(QStringLiteral("Tahoma"), 8)),
      m_boldFont(WeightedPointFont(QStringLiteral("Tahoma"), 8, 700)), m_strip(new CCoverFlow(m_surface)),
      m_badge(new CTomatoMeterControl(m_surface)), m_metascore(new CMetaScoreControl(m_surface)),
      m_imdbBar(new CRatingBar(m_surface)), m_userBar(new CRatingBar(m_surface))
{
    // The controls are drawn, never shown; their parent gives them the
    // panel's background.
    m_surface->hide();
    m_surface->setAttribute(Qt::WA_DontShowOnScreen);
    m_strip->SetZoom(kStripZoom);
    // The strip is part of the panel's picture, so a change in it needs a repaint of the host.
    // Outside collection mode the strip is not painted and the request is dropped.
    m_strip->SetRepaintHook([this] {
        if (m_host && m_collectionMode)
            m_host->update();
    });
}

CDetailsPanel::~CDetailsPanel() = default;

// An index past the store's end is treated as no movie. For a collection row the members are found
// by a scan of all slots for the same collection id, skipping slots without a title. For other
// movies the list stays empty, which also clears the strip of an earlier collection.
void CDetailsPanel::SetMovie(int movie)
{
    const MovieStore& store = Store();
    if (movie >= store.SlotCount())
        movie = -1;
    m_movie = movie;
    // Without a movie Draw returns before it updates these rectangles, so they are emptied here;
    // otherwise the host would still find the old fields under the pointer.
    if (movie < 0) {
        m_castRect = QRect();
        m_metascoreRect = QRect();
    }
    m_collectionMode = movie >= 0 && IsCollectionRow(movie);
    RowArray members;
    if (m_collectionMode) {
        const quint32 collection = store.collectionId[movie];
        for (int i = 0; i < store.SlotCount(); ++i)
            if (store.collectionId[i] == collection && !store.title[i].isEmpty())
                members.append(i);
        SortMovies(members, GetSortInGroupsLevel(), IsSortInGroupsMode3() ? 1 : 0, false);
    }
    m_strip->SetItems(QVector<int>(members.begin(), members.end()));
    if (m_host)
        m_host->update();
}

// Only stores the values and requests no repaint; they take effect with the next layout. A
// negative height becomes 0, which means the whole panel is shown.
void CDetailsPanel::SetHostControls(int loanLineHeight, const QRect& cover, int shownHeight)
{
    m_loanLineHeight = loanLineHeight;
    m_cover = cover;
    m_shownHeight = std::max(0, shownHeight);
}

// The returned object refers to labelMetrics through its lambda, so it must not outlive it. Both
// callers keep the metrics in a local variable for the length of the layout call.
DetailsPanelFit CDetailsPanel::Fit(const QFontMetrics& labelMetrics) const
{
    DetailsPanelFit fit;
    fit.labelWidth = [&labelMetrics](const QString& text) {
        return QSize(labelMetrics.horizontalAdvance(text), labelMetrics.height());
    };
    fit.loanLineHeight = m_loanLineHeight;
    fit.coverLeft = m_cover.isEmpty() ? 0 : m_cover.left();
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the first free
    // row: a cover at top 10 with height 100 has bottom() 109 and gives 110.
    fit.coverBottom = m_cover.isEmpty() ? 0 : m_cover.bottom() + 1;
    fit.height = m_shownHeight;
    return fit;
}

// Values are measured in the normal font and labels in the bold one, the same fonts PaintField
// draws with. The two must stay paired or texts would no longer match their rectangles.
DetailsPanelContent CDetailsPanel::ContentFor(int width) const
{
    const QFontMetrics metrics(m_font);
    const QFontMetrics labelMetrics(m_boldFont);
    return BuildDetailsContent(m_movie, m_collectionMode, m_strip->GetItemCount(), width, DpiFactor(), Settings(),
                               [&metrics](const QString& text) {
                                   return QSize(metrics.horizontalAdvance(text), metrics.height());
                               },
                               Fit(labelMetrics));
}

// Uses the same Fit values as ContentFor, so the loan lines and the fields are laid out from the
// same measures.
DetailsLoanLines CDetailsPanel::LoanLinesFor(int width) const
{
    const QFontMetrics labelMetrics(m_boldFont);
    return LayOutDetailsLoanLines(width, DpiFactor(), Settings(), Fit(labelMetrics));
}

// Returns early without a movie, while loading or for an empty area, and then leaves the stored
// rectangles as they were. Otherwise it paints into a buffer in one go and draws it at (x, y),
// which avoids flicker from half-painted fields.
void CDetailsPanel::Draw(QPainter& painter, int x, int y, int width, int height)
{
    if (m_movie < 0 || m_movie >= Store().SlotCount() || LoadingDatabase || width <= 0 || height <= 0)
        return;
    const DetailsPanelContent content = ContentFor(width);
    if (m_surface->palette().color(QPalette::Window) != content.background)
        SetDialogBackground(m_surface, content.background);
    QImage buffer(width, height, QImage::Format_RGB32);
    buffer.fill(content.background);
    {
        // The inner block ends this painter before the buffer is drawn, as a picture should not be
        // used while a painter is still active on it.
        QPainter p(&buffer);
        p.setRenderHint(QPainter::TextAntialiasing);
        for (int i = 0; i < content.bars.size(); ++i) {
            const DetailsRatingBar& bar = content.bars[i];
            // Two controls serve all the bars, so colours, styles and value are set again before
            // each Draw; nothing may be left over from the previous bar.
            CRatingBar* control = bar.orange ? m_userBar : m_imdbBar;
            control->SetBackgroundColor(RgbOf(content.background));
            control->SetGreenStyle(bar.green);
            control->SetOrangeStyle(bar.orange);
            control->SetValue(bar.value);
            control->Draw(p, bar.rect.x(), bar.rect.y(), bar.rect.width(), bar.rect.height());
        }
        if (content.badgeShown) {
            m_badge->SetTextColor(content.textColour);
            m_badge->SetScore(content.badgeScores);
            const QRect& r = content.badgeRect;
            m_badge->Draw(p, r.x(), r.y(), r.width(), r.height());
        }
        if (content.metascoreShown) {
            m_metascore->SetScore(content.metascore);
            const QRect& r = content.metascoreRect;
            m_metascore->Draw(p, r.x(), r.y(), r.width(), r.height());
        }
        if (content.collectionMode) {
            m_strip->SetBackgroundColor(content.background);
            const QRect& r = content.stripRect;
            m_strip->Draw(p, r.x(), r.y(), r.width(), r.height());
        }
        // Texts last: the rating texts stand over the end of their bars.
        for (const DetailsField& field : content.fields)
            PaintField(p, field, content);
        p.setFont(m_font);
        for (const DetailsTagChip& chip : content.chips)
            PaintChip(p, chip, content.background);
    }
    // Kept in panel pixels, without the x and y offset; a caller has to subtract the panel's
    // position before testing a point.
    m_castRect = content.castRect;
    m_metascoreRect = content.metascoreShown ? content.metascoreRect : QRect();
    painter.drawImage(x, y, buffer);
}

// An empty label or value rectangle means that this half of the field is not painted. A field with
// a list of names is broken between names, any other is cut with an ellipsis.
void CDetailsPanel::PaintField(QPainter& painter, const DetailsField& field, const DetailsPanelContent& content)
{
    if (!field.labelRect.isEmpty()) {
        painter.setFont(m_boldFont);
        painter.setPen(content.labelColour);
        DrawElidedText(painter, field.labelRect, field.label, 1);
    }
    if (!field.valueRect.isEmpty()) {
        painter.setFont(m_font);
        painter.setPen(content.textColour);
        if (field.names.isEmpty()) {
            DrawElidedText(painter, field.valueRect, field.value, field.lines);
        } else {
            // Whole names only, the lines broken between them.
            const QFontMetrics metrics(m_font);
            const QRect& r = field.valueRect;
            const QStringList lines =
                WholeNamesText(field.names, metrics, r.width(), std::max(1, r.height() / metrics.height()))
                    .split(QChar('\n'));
            for (int i = 0; i < lines.size(); ++i)
                painter.drawText(QRect(r.left(), r.top() + i * metrics.height(), r.width(), metrics.height()),
                                 Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, lines[i]);
        }
    }
}

// The four corner pixels are painted over in the background colour, which makes the chip look
// slightly rounded. The same pen then draws the text, so the text has the panel's background
// colour. The font must have been set by the caller.
void CDetailsPanel::PaintChip(QPainter& painter, const DetailsTagChip& chip, const QColor& background)
{
    const QRect& r = chip.rect;
    painter.fillRect(r, chip.colour);
    painter.setPen(background);
    for (const QPoint& corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
        painter.drawPoint(corner);
    // Both corners are inclusive: a chip 50 wide and 16 high leaves 38 by 11 pixels for the text.
    const QRect text(QPoint(r.left() + 6, r.top() + 2), QPoint(r.right() - 6, r.bottom() - 3));
    DrawElidedText(painter, text, chip.text, 1);
}
