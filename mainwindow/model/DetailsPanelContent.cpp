/*
 * Computes the details panel of one movie as texts, colours and pixel rectangles, and draws
 * nothing itself. The panel width and scale give a grid, the label font may widen its label
 * columns, and then either the collection or the movie layout adds fields through one builder. A
 * last pass trims or drops the fields that run into the loan lines or below the shown height.
 * Widths are counted in cells of 9/f pixels, rows are 18/f pixels apart and a text line is 14/f
 * high, so a larger f gives a smaller layout.
 */
#include "mainwindow/model/DetailsPanelContent.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/SharedTexts.h"
#include "collection/CastTexts.h"
#include "collection/DateTexts.h"
#include "collection/FieldTexts.h"
#include "collection/MovieStore.h"
#include "collection/NameLookups.h"
#include "collection/RecordOperations.h"
#include "collection/SortKeys.h"
#include "collection/TitleTexts.h"
#include "mainwindow/model/WholeNamesText.h"
#include "platform/UiColors.h"
#include "vocabulary/DisplayNames.h"
#include "vocabulary/MediaTables.h"
#include "vocabulary/VideoTables.h"

#include <cmath>

namespace {

// Text numbers of the labels.
enum Label : int {
    TitleLabel = 1011,
    CollectionLabel = 3263,
    MovieCountLabel = 3270,
    AlsoKnownAsLabel = 1034,
    TaglineLabel = 3250,
    TagsLabel = 3272,
    VersionLabel = 1035,
    StatusLabel = 3214,
    LanguagesLabel = 1020,
    GenresLabel = 1013,
    DirectorsLabel = 1014,
    CastLabel = 1015,
    MediumLabel = 1016,
    SourceLabel = 1017,
    VideoLabel = 1113,
    AudioLabel = 1018,
    AwardsLabel = 1146,
    LocationLabel = 1032,
    DateAddedLabel = 1030,
    SeenLabel = 1036,
    CommentsLabel = 1043,
    StorylineLabel = 1031,
    YearLabel = 1012,
    Top250Label = 3237,
    CountryLabel = 1023,
    RuntimeLabel = 1024,
    CertificationLabel = 1038,
    StudioLabel = 1081,
    NetworkLabel = 1082,
    WritersLabel = 3216,
    CaseLabel = 1098,
    DiscsLabel = 1037,
    TomatoLabel = 3238,
    FileSizeLabel = 1099,
    LoanedLabel = 1022,
    ImdbRatingLabel = 1021,
    UserRatingLabel = 1075,
};

// The store holds its numbers as unsigned 32-bit values, so a negative one comes back as a huge
// number: 0xFFFFFFFF has to read as -1 before it is compared or clamped.
int Signed(quint32 value)
{
    return static_cast<int>(static_cast<qint32>(value));
}

// The cells of the label columns: the grid's, or more where the widest
// label of a column needs more in the label font (at most 10 more).
struct LabelColumns
{
    int left = 13;   // the left column
    int source = 10; // Source and Seen, beside the left column's short values
    int right = 11;  // the right column
    int top250 = 10; // IMDb Top 250

    LabelColumns(const DetailsGrid& grid, const DetailsPanelFit& fit, const AppSettings& settings)
    {
        // Without a measuring function the default widths stand.
        if (!fit.labelWidth)
            return;
        const auto widen = [&](int& cells, std::initializer_list<int> labels) {
            const int grid_cells = cells;
            for (const int label : labels) {
                // Qt takes a single "&" in a label as the mark of a shortcut key and shows "&&" as
                // one "&", so the text is measured in its doubled form, with 3 pixels to spare.
                const int pixels = fit.labelWidth(QString(GetText(label)).replace(QChar('&'), QStringLiteral("&&"))).width() + 3;
                const int needed = static_cast<int>(std::ceil(pixels / (9 / grid.f)));
                // The lower bound is the width reached so far, so a short label cannot narrow what
                // a longer one needed; the upper bound counts from the starting width. With f = 1,
                // 130 pixels need 15 cells and widen the left column from 13 to 15, while 250
                // pixels would need 28 and stop at 23.
                cells = std::clamp(needed, cells, grid_cells + 10);
            }
        };
        widen(left, {TitleLabel, CollectionLabel, MovieCountLabel, AlsoKnownAsLabel, TaglineLabel, TagsLabel,
                     VersionLabel, StatusLabel, LanguagesLabel, GenresLabel, DirectorsLabel, CastLabel, MediumLabel,
                     VideoLabel, AudioLabel, AwardsLabel, ImdbRatingLabel, UserRatingLabel, LocationLabel,
                     DateAddedLabel, CommentsLabel, StorylineLabel});
        widen(source, {SourceLabel, SeenLabel});
        widen(right, {YearLabel, CountryLabel, RuntimeLabel, CertificationLabel, StudioLabel, NetworkLabel,
                      WritersLabel, CaseLabel, DiscsLabel, TomatoLabel, FileSizeLabel, LoanedLabel,
                      LoanDateLabelNumber(settings)});
        widen(top250, {Top250Label});
    }
};

// The borrower line over the loan-date line, in the right column, the
// lower one ending just above the comments; their labels centred on them.
DetailsLoanLines LoanLines(const DetailsGrid& grid, const LabelColumns& labels, const DetailsPanelFit& fit)
{
    const double f = grid.f;
    DetailsLoanLines lines;
    lines.lineHeight = fit.loanLineHeight > 0 ? fit.loanLineHeight : grid.LinesHeight(1);
    const int gap = std::max(2, static_cast<int>(2 / f));
    // The two lines are stacked from the bottom up. With f = 1 and no given line height, row 18
    // starts at 316 and the gap is 2, so the bottom is 314, the date line starts at 300 and the
    // borrower line at 284.
    int bottom = grid.RowY(18) - gap;
    // A panel that ends above the comments lifts both lines with it.
    if (fit.height > 0)
        bottom = std::min(bottom, fit.height - gap);
    const int dateTop = bottom - lines.lineHeight;
    const int nameTop = dateTop - gap - lines.lineHeight;
    const int labelX = grid.ColumnX(grid.rightColumn);
    const int valueX = static_cast<int>(labels.right * 9 / f + labelX + 9 / f);
    // Controls taller than a text line have their labels moved down by half the difference: 20
    // against 14 gives 3 pixels.
    const int labelDy = (lines.lineHeight - grid.LinesHeight(1)) / 2;
    lines.nameLabel = QRect(labelX, nameTop + labelDy, grid.Cells(labels.right), grid.LinesHeight(1));
    lines.dateLabel = QRect(labelX, dateTop + labelDy, grid.Cells(labels.right), grid.LinesHeight(1));
    lines.nameAt = QPoint(valueX, nameTop);
    lines.dateAt = QPoint(valueX, dateTop);
    // Beside the cover a line stops before it; below the cover it may go on
    // to the panel's right margin.
    const int columnEnd = grid.Cells(grid.T) + static_cast<int>(10 / f);
    const int panelEnd = grid.Cells(grid.D) - static_cast<int>(6 / f);
    // Each line is judged by its own top, so the date line may run on below the cover while the
    // borrower line above it stops short. A line beside the cover ends three gaps before it, but
    // not left of where its value starts.
    const auto rightEnd = [&](int top) {
        if (fit.coverLeft <= 0)
            return columnEnd;
        return top >= fit.coverBottom ? std::max(columnEnd, panelEnd) : std::max(valueX, fit.coverLeft - gap * 3);
    };
    lines.nameRight = rightEnd(nameTop);
    lines.dateRight = rightEnd(dateTop);
    return lines;
}

// The room a loan line takes: its label and its controls.
QVector<QRect> LoanLineRooms(const DetailsLoanLines& lines)
{
    // A QRect made from two points includes both corners, hence the 1 taken from the height.
    return {lines.nameLabel, QRect(lines.nameAt, QPoint(lines.nameRight, lines.nameAt.y() + lines.lineHeight - 1)),
            lines.dateLabel, QRect(lines.dateAt, QPoint(lines.dateRight, lines.dateAt.y() + lines.lineHeight - 1))};
}

// A field keeps off the loan lines: one that reaches into them from the
// left stops before their labels, any other one under them is left out.
// False when the field is left out.
bool KeepOffLoanLines(DetailsField& field, const DetailsLoanLines& lines, int gap)
{
    // A null rectangle adds nothing to the union, so a field with just a label or just a value is
    // judged by the part it has.
    const QRect whole = field.labelRect | field.valueRect;
    const int lineLeft = lines.nameLabel.left();
    for (const QRect& room : LoanLineRooms(lines)) {
        if (!whole.intersects(room))
            continue;
        // Shortening helps only a field whose value can give way: it needs a value, must start
        // left of the loan labels, and its own label must end before them with the gap kept.
        if (field.valueRect.isEmpty() || whole.left() >= lineLeft || field.labelRect.right() >= lineLeft - gap)
            return false;
        // right() is the last pixel inside the rectangle. With the loan labels at 300 and a gap of
        // 2 the value ends at 297, leaving pixels 298 and 299 free.
        field.valueRect.setRight(std::min(field.valueRect.right(), lineLeft - gap - 1));
        if (field.valueRect.width() <= 0)
            return false;
    }
    return true;
}

// A field keeps within the panel's shown height: a value of several lines
// keeps the lines that fit, and a field with no line that fits is left out.
// False when the field is left out.
bool KeepWithinHeight(DetailsField& field, const DetailsGrid& grid, int height)
{
    const QRect whole = field.labelRect | field.valueRect;
    // bottom() is the last row of pixels inside, so a field ending at height - 1 still fits.
    if (whole.bottom() < height)
        return true;
    if (field.lines < 2)
        return false;
    int lines = field.lines;
    // Lines are taken off until the rest fits. With f = 1 the storyline starts at 334; in a panel
    // 370 high its three lines would reach 376, so it keeps two, which reach 362.
    while (lines > 0 && whole.top() + grid.LinesHeight(lines) > height)
        --lines;
    if (lines == 0)
        return false;
    field.lines = lines;
    // An empty rectangle must stay empty, as emptiness marks a field without that part.
    for (QRect* rect : {&field.labelRect, &field.valueRect})
        if (!rect->isEmpty())
            rect->setHeight(grid.LinesHeight(lines));
    return true;
}

// The fields the panel shows: those within its shown height, none under
// the loan lines (movie mode). The rows of chips, bars and scores stand
// higher than the lowest panel the window makes.
void FitShownPart(DetailsPanelContent& content, const DetailsGrid& grid, const DetailsPanelFit& fit)
{
    const int gap = std::max(2, static_cast<int>(2 / grid.f));
    const bool loanLines = !content.collectionMode && !content.loanLines.nameLabel.isEmpty();
    QVector<DetailsField> kept;
    // The loop works on copies, so a field can be trimmed here while the list being read stays
    // unchanged.
    for (DetailsField field : std::as_const(content.fields)) {
        // The loan labels lie inside the very rooms that other fields must avoid, so they would be
        // dropped by that test. They are recognised by having no value and by their exact
        // rectangle, which must therefore stay the one in loanLines.
        const bool loanLabel =
            loanLines && field.valueRect.isEmpty() &&
            (field.labelRect == content.loanLines.nameLabel || field.labelRect == content.loanLines.dateLabel);
        if (loanLines && !loanLabel && !KeepOffLoanLines(field, content.loanLines, gap))
            continue;
        // A height of 0 means that no limit is known, and the fields stay as laid out.
        if (fit.height > 0 && !KeepWithinHeight(field, grid, fit.height))
            continue;
        kept.append(field);
    }
    content.fields = kept;
}

// Turns columns, rows and cells into pixel rectangles and appends the result to the content's
// fields. It keeps references to the content and the grid, so both must outlive it.
class ContentBuilder
{
public:
    ContentBuilder(DetailsPanelContent& content, const DetailsGrid& grid) : m_content(content), m_grid(grid) {}

    // A label and its value.
    void Field(int column, int row, int labelCells, int valueCells, int lines, int labelNumber,
               const QString& value)
    {
        DetailsField field;
        field.labelNumber = labelNumber;
        field.label = GetText(labelNumber);
        field.value = value;
        field.lines = lines;
        const int x = m_grid.ColumnX(column);
        const int y = m_grid.RowY(row);
        const int height = m_grid.LinesHeight(lines);
        field.labelRect = QRect(x, y, m_grid.Cells(labelCells), height);
        // One empty cell separates label and value. At column 0 with 13 label cells and f = 1 the
        // value starts at 117 + 10 + 9 = 136, the same place as column 14, where the tag chips
        // begin.
        const int valueX = static_cast<int>(labelCells * 9 / m_grid.f + x + 9 / m_grid.f);
        field.valueRect = QRect(valueX, y, m_grid.Cells(valueCells), height);
        m_content.fields.append(field);
    }

    // A label alone, one line high, moved down by dy pixels.
    void LabelOnly(int column, int row, int labelCells, int labelNumber, int dy)
    {
        LabelAt(labelNumber, QRect(m_grid.ColumnX(column), m_grid.RowY(row) + dy, m_grid.Cells(labelCells),
                                   m_grid.LinesHeight(1)));
    }

    // A label alone in the rectangle.
    void LabelAt(int labelNumber, const QRect& rect)
    {
        // The value rectangle is left empty; FitShownPart relies on that to recognise the loan
        // labels.
        DetailsField field;
        field.labelNumber = labelNumber;
        field.label = GetText(labelNumber);
        field.labelRect = rect;
        m_content.fields.append(field);
    }

    // A value alone, at the column, cells wide, moved down by dy pixels.
    void ValueOnly(int column, int row, int cells, const QString& value, int dy)
    {
        DetailsField field;
        field.value = value;
        field.valueRect =
            QRect(m_grid.ColumnX(column), m_grid.RowY(row) + dy, m_grid.Cells(cells), m_grid.LinesHeight(1));
        m_content.fields.append(field);
    }

private:
    DetailsPanelContent& m_content;
    const DetailsGrid& m_grid;
};

// The chips flow from the start of row 3 to the limit; a chip that does not
// fit wraps once to a second line; the flow ends at the first chip that
// cannot be drawn.
void LayOutTagChips(DetailsPanelContent& content, const DetailsGrid& grid, int column, const QVector<int>& positions,
                    const DetailsTextWidth& measure)
{
    const MovieStore& store = Store();
    constexpr int row = 3;
    const int startX = grid.ColumnX(column);
    const int limit = grid.Cells(grid.mainWidth + 13);
    int x = startX;
    bool wrapped = false;
    for (const int position : positions) {
        const QString name = store.tagNames[position];
        const QSize size = measure(name);
        int top = static_cast<int>(18 / grid.f * row - 2);
        // The 12 pixels are the chip's padding around its name.
        int right = x + size.width() + 12;
        bool tooNarrow = false;
        if (right > limit) {
            // The first chip that crosses the limit goes back to the start on the second line.
            // There a chip that crosses it is cut at the limit if at least 40 pixels remain: with
            // a limit of 500, one starting at 440 is cut to 60 pixels, while one starting at 470
            // ends the flow.
            if (!wrapped) {
                x = startX;
                wrapped = true;
                right = x + size.width() + 12;
            } else {
                right = limit;
                tooNarrow = limit - x < 40;
            }
        }
        // A chip is 5 pixels higher than its text, so moving down by the text height plus 7 leaves
        // 2 pixels between the two lines of chips.
        if (wrapped)
            top += size.height() + 7;
        const int bottom = top + size.height() + 5;
        if (x >= limit || tooNarrow)
            return;
        // A tag without a stored colour gets 0, which is black.
        const quint32 colour = position < store.tagColors.size() ? store.tagColors[position] : 0;
        content.chips.append({QRect(QPoint(x, top), QPoint(right - 1, bottom - 1)), name, ColorFromColorRef(colour)});
        x = right + 4;
    }
}

void BuildCollection(ContentBuilder& add, DetailsPanelContent& content, const DetailsGrid& grid,
                     const LabelColumns& labels, int movie, int stripCount)
{
    // Cells that the label column gained are taken from the values, so their right edges stay
    // where the grid put them.
    const int d = labels.left - 13;
    add.Field(0, 0, labels.left, grid.titleWidth - d, 1, CollectionLabel, GetMovieCollectionName(movie));
    add.Field(0, 1, labels.left, grid.mainWidth - d, 1, MovieCountLabel, QString::number(stripCount));
    const double f = grid.f;
    // The strip starts at row 2, right under the two fields: with f = 1 it begins at (10, 36) and
    // is 232 pixels high.
    content.stripRect = QRect(static_cast<int>(10 / f), static_cast<int>(2 * 18 / f),
                              static_cast<int>(9 / f * grid.stripWidth), static_cast<int>(12 * 18 / f + 16));
}

// The rating bars and their values on the row of the file size; gives the
// cell where the IMDb rating's text ends (0 without one): with its votes
// it may reach into the right column.
int BuildRatings(ContentBuilder& add, DetailsPanelContent& content, const DetailsGrid& grid,
                 const LabelColumns& labels, int movie, const AppSettings& settings, const DetailsTextWidth& measure)
{
    // A rating text takes at least 14 cells, and exactly 14 when nothing can measure it. With f =
    // 1 a text of 150 pixels takes 17 cells, since 152 / 9 is rounded up.
    const auto textCells = [&](const QString& text) {
        return measure && !text.isEmpty()
                   ? std::max(14, static_cast<int>(std::ceil((measure(text).width() + 2) / (9 / grid.f))))
                   : 14;
    };
    int imdbEnd = 0;
    const int d = labels.left - 13;
    const MovieStore& store = Store();
    const double f = grid.f;
    constexpr int row = 14;
    const int lower = static_cast<int>(7 / f);
    const int barY = static_cast<int>(row * 18 / f - 4 / f);
    const int barWidth = grid.Cells(29);
    const int barHeight = static_cast<int>(2 * 14 / f);
    // 0 shows the IMDb rating, 1 the user's rating and 2 both; with another value neither is
    // built.
    const int mode = settings.ShowRatings;
    if (mode == 0 || mode == 2) {
        add.LabelOnly(0, row, labels.left, ImdbRatingLabel, lower);
        int rating = Signed(store.imdbRating[movie]);
        // The colour has to be decided before 1000 is taken off below. A stored 1065 becomes 65,
        // shown as 6.5, and its bar is not green even when the movie has an id of TheMovieDb.
        const bool green = !store.tmdbId[movie].isEmpty() && rating < 1000;
        if (rating > 999)
            rating -= 1000;
        const int x = static_cast<int>(labels.left * 9 / f + 10 / f + 9 / f);
        content.bars.append({QRect(x, barY, barWidth, barHeight), std::clamp(rating, 0, 100), green, false});
        QString text = FormatRating(rating / 10.0, false, Signed(store.imdbVotes[movie]));
        int cells = textCells(text);
        // Where the loan lines stand beside the rating (a low panel), its
        // votes give way to them.
        const QRect shown(grid.ColumnX(42 + d), grid.RowY(row) + lower, grid.Cells(cells), grid.LinesHeight(1));
        const QRect& loanLabel = content.loanLines.nameLabel;
        // Here the text is formatted again with 0 votes, and its cells are measured anew so that
        // the returned end matches the shorter text.
        if (shown.intersects(loanLabel) && shown.left() < loanLabel.left()) {
            text = FormatRating(rating / 10.0, false, 0);
            cells = textCells(text);
        }
        add.ValueOnly(42 + d, row, cells, text, lower);
        // The end is a column number, not pixels, because BuildMovie compares it with the right
        // column to place the file size.
        if (!text.isEmpty())
            imdbEnd = 42 + d + (measure ? cells : 14);
    }
    if (mode == 1 || mode == 2) {
        // Alone, the user's rating takes the place of the IMDb rating; with both shown it stands
        // to the right of it.
        const int labelColumn = mode == 1 ? 0 : 58 + d;
        // The pair is left out where fewer than 48 columns remain up to T. In mode 2 with the
        // default label width that is a T of 105 or less; the IMDb rating stays.
        if (labelColumn + 47 >= grid.T)
            return imdbEnd;
        // The widening counts twice in mode 2: once for the label's own shift and once for the
        // width of that label, as 58 + d + 13 + d = 71 + 2d.
        const int barColumn = mode == 1 ? labels.left : 71 + 2 * d;
        add.LabelOnly(labelColumn, row, labels.left, UserRatingLabel, lower);
        int rating = Signed(store.userRating[movie]);
        if (rating > 999)
            rating -= 1000;
        const int x = static_cast<int>(barColumn * 9 / f + 10 / f);
        content.bars.append({QRect(x, barY, barWidth, barHeight), std::clamp(rating, 0, 100), false, true});
        add.ValueOnly(barColumn + 29, row, 5, FormatRating(rating / 10.0, false, 0), lower);
    }
    return imdbEnd;
}

void BuildMovie(ContentBuilder& add, DetailsPanelContent& content, const DetailsGrid& grid,
                const LabelColumns& labels, int movie, const AppSettings& settings, const DetailsTextWidth& measure,
                const DetailsPanelFit& fit)
{
    const MovieStore& store = Store();
    const double f = grid.f;
    const bool series = IsTVSeries(movie);
    // A wider label column moves its values right and leaves them narrower.
    const int L = labels.left;
    const int d = L - 13;
    const int titleWidth = grid.titleWidth - d;
    const int mainWidth = grid.mainWidth - d;
    const int sourceColumn = 26 + d;
    const int sourceWidth = mainWidth - 23 - (labels.source - 10);

    // These rectangles must be known before BuildRatings runs, which shortens its text where it
    // would meet them.
    content.loanLines = LoanLines(grid, labels, fit);

    // Left column.
    add.Field(0, 0, L, titleWidth, 1, TitleLabel, GetDisplayTitle(movie, false));
    QString alsoKnownAs = store.alsoKnownAs[movie];
    FormatAlsoKnownAs(alsoKnownAs, false);
    const QString collection = GetMovieCollectionName(movie);
    // Row 1 is shared. Beside another title the collection stands in the half column, provided
    // that it has more than 10 cells; without another title the collection takes the whole row.
    if (!alsoKnownAs.isEmpty()) {
        add.Field(0, 1, L, titleWidth, 1, AlsoKnownAsLabel, alsoKnownAs);
        if (IsInCollection(movie) && grid.halfWidth > 10 && !collection.isEmpty())
            add.Field(grid.halfColumn, 1, 11, grid.halfWidth, 1, CollectionLabel, collection);
    } else if (!collection.isEmpty()) {
        add.Field(0, 1, L, titleWidth, 1, CollectionLabel, collection);
    }
    if (!store.tagline[movie].isEmpty())
        add.Field(0, 2, L, mainWidth, 1, TaglineLabel, store.tagline[movie]);
    const QVector<int> tags = KnownTagPositions(store.tags[movie]);
    if (!tags.isEmpty()) {
        add.LabelOnly(0, 3, L, TagsLabel, 0);
        LayOutTagChips(content, grid, 14 + d, tags, measure);
    }
    const QString version = DetailsVersionText(movie);
    if (!version.isEmpty())
        add.Field(0, 4, L, mainWidth, 1, series ? StatusLabel : VersionLabel, version);
    add.Field(0, 5, L, mainWidth, 1, LanguagesLabel, LanguageCodesToText(store.spokenLanguages[movie]));
    add.Field(0, 6, L, mainWidth, 1, GenresLabel, GenreCodesToText(store.genres[movie]));
    add.Field(0, 7, L, mainWidth, 1, DirectorsLabel, DirectorIdsToText(store.directors[movie], false));
    add.Field(0, 8, L, grid.castWidth - d, 2, CastLabel, FormatCastList(store.cast[movie], store.characters[movie]));
    // This goes to the field added last, so it must directly follow the Cast field.
    content.fields.last().names = CastEntries(store.cast[movie], store.characters[movie]);
    content.castRect = QRect(grid.Cells(L), static_cast<int>(8 * 18 / f), grid.Cells(grid.castWidth - d),
                             static_cast<int>(2 * 18 / f));
    // Two pixels are spare and the result is rounded up, so a text is not clipped: with f = 1, 100
    // pixels take 12 cells.
    const auto cellsFor = [f](int pixels) { return static_cast<int>(std::ceil((pixels + 2) / (9 / f))); };
    // The Source pair ends where its column ends; its label may be as
    // narrow as its text.
    const int sourceEnd = sourceColumn + labels.source + 1 + sourceWidth;
    const auto narrowLabelCells = [&](int label) {
        return fit.labelWidth ? std::clamp(cellsFor(fit.labelWidth(GetText(label)).width() + 1), 1, labels.source)
                              : labels.source;
    };
    // A long medium ("DVD + Digital Copy") or a long source ("Streaming
    // (Unknown)") moves the Source pair, its label as narrow as it may be:
    // the medium keeps the cells it needs, the source the rest.
    const QString medium = GetMediumName(store.medium[movie]);
    const QString source = GetSourceText(store.source[movie]);
    const int mediumNeed = measure ? cellsFor(measure(medium).width()) : 12;
    const int sourceNeed = measure ? cellsFor(measure(source).width()) : sourceWidth;
    // While both texts fit their default cells the fixed columns stay, which keeps Source in line
    // with Seen.
    if (mediumNeed > 12 || sourceNeed > sourceWidth) {
        const int sourceLabelCells = narrowLabelCells(SourceLabel);
        const int room = sourceEnd - sourceLabelCells - 1 - sourceNeed - (L + 1);
        // Never past the row: the Source value keeps a cell.
        const int most = sourceEnd - sourceLabelCells - 2 - (L + 1);
        // Taking an end of 74, L = 13, a label of 7 cells, a medium needing 20 and a source
        // needing 15: room is 37 and most is 51, so the medium gets 20 cells, the source label
        // starts at 34 and its value keeps 32. Should both be too long, the medium's need goes
        // first, up to most.
        const int cells = std::min(std::max(mediumNeed, std::min(12, room)), std::max(most, 1));
        const int sourceAt = L + 1 + cells;
        add.Field(0, 10, L, cells, 1, MediumLabel, medium);
        add.Field(sourceAt, 10, sourceLabelCells, sourceEnd - sourceAt - sourceLabelCells - 1, 1, SourceLabel, source);
    } else {
        add.Field(0, 10, L, 12, 1, MediumLabel, medium);
        add.Field(sourceColumn, 10, labels.source, sourceWidth, 1, SourceLabel, source);
    }
    add.Field(0, 11, L, mainWidth, 1, VideoLabel, DetailsVideoText(store.videoFormat[movie], store.features[movie]));
    add.Field(0, 12, L, mainWidth, 1, AudioLabel, GetAudioStreamsText(movie));
    add.Field(0, 13, L, mainWidth, 1, AwardsLabel, FormatAwards(store.awards[movie]));
    const int ratingEnd = BuildRatings(add, content, grid, labels, movie, settings, measure);
    add.Field(0, 16, L, mainWidth, 1, LocationLabel, store.location[movie]);
    // A long date ("Wednesday, September 27, 2023") takes the cells it
    // needs: the Seen pair moves right, its label as narrow as it may be,
    // and keeps the cells its own value needs. Where the two dates cannot
    // both stand whole, they take shorter forms, the added date first.
    QString added = FormatDateText(store.dateAdded[movie], true);
    QString seen = GetWatchedText(movie, false);
    const int seenEnd = sourceEnd;
    const int seenLabelCells = narrowLabelCells(SeenLabel);
    // Without an added date its 12 cells still count, so Seen does not slide left. This and the
    // two tests below call measure, so they are used only after measure itself has been checked.
    const auto addedCells = [&] { return added.isEmpty() ? 12 : std::max(12, cellsFor(measure(added).width())); };
    const auto fitsDefault = [&] {
        return addedCells() <= 12 && cellsFor(measure(seen).width()) <= sourceWidth;
    };
    const auto fitsMoved = [&] {
        return L + 1 + addedCells() + seenLabelCells + 1 + cellsFor(measure(seen).width()) <= seenEnd;
    };
    if (measure && !fitsDefault() && !fitsMoved()) {
        // The steps go from mild to strong: the added date shortened, then both, then the added
        // date in its shortest form, then both shortest. The first step that fits ends the search;
        // if none does, the last one stays.
        for (const auto& [addedShortening, seenShortening] : {std::pair{1, 0}, {1, 1}, {2, 1}, {2, 2}}) {
            added = FormatShorterDateText(store.dateAdded[movie], true, addedShortening == 2);
            seen = GetWatchedText(movie, false, seenShortening);
            if (fitsDefault() || fitsMoved())
                break;
        }
    }
    // The test is repeated because a shortened pair may now fit the fixed columns.
    if (measure && !fitsDefault()) {
        const int room = seenEnd - seenLabelCells - 1 - cellsFor(measure(seen).width()) - (L + 1);
        // With an end of 74, a label of 6 and a seen text needing 20, room is 33. An added date
        // needing 25 gets its 25 cells, the Seen label starts at 39 and its value keeps 28. If
        // room falls below 12, the added date still keeps 12 and the seen text gives way.
        const int cells = std::clamp(addedCells(), 12, std::max(12, room));
        const int seenColumn = L + 1 + cells;
        if (!added.isEmpty())
            add.Field(0, 17, L, cells, 1, DateAddedLabel, added);
        add.Field(seenColumn, 17, seenLabelCells, seenEnd - seenColumn - seenLabelCells - 1, 1, SeenLabel, seen);
    } else {
        if (!added.isEmpty())
            add.Field(0, 17, L, 12, 1, DateAddedLabel, added);
        add.Field(sourceColumn, 17, labels.source, sourceWidth, 1, SeenLabel, seen);
    }
    // Comments have one row, so the text is cut at the first CR LF pair; a lone line feed does not
    // end it.
    add.Field(0, 18, L, grid.longWidth - d, 1, CommentsLabel, store.comments[movie].section(QStringLiteral("\r\n"), 0, 0));
    add.Field(0, 19, L, grid.longWidth - d, 3, StorylineLabel, store.plot[movie]);

    // Right column.
    const int right = grid.rightColumn;
    const int R = labels.right;
    // As on the left, a wider label column takes its extra cells from the values.
    const int dR = R - 11;
    add.Field(right, 2, R, 14 - dR, 1, YearLabel, store.year[movie]);
    const int top250 = Signed(store.top250[movie]);
    // Extra label cells extend to the left, so the value's place near the right end is unchanged.
    if (top250 > 0)
        add.Field(grid.top250Column - (labels.top250 - 10), 2, labels.top250, 6, 1, Top250Label,
                  QString::number(top250));
    if (!store.country[movie].isEmpty())
        add.Field(right, 3, R, 30 - dR, 1, CountryLabel, CountryDisplayName(store.country[movie]));
    add.Field(right, 4, R, 30 - dR, 1, RuntimeLabel, DetailsRuntimeText(movie, settings.ShowDurationInHoursMinutes != 0));
    add.Field(right, 5, R, 30 - dR, 1, CertificationLabel, store.certification[movie]);
    add.Field(right, 6, R, 30 - dR, 1, series ? NetworkLabel : StudioLabel, store.studio[movie]);
    add.Field(right, 7, R, 30 - dR, 1, WritersLabel, WriterIdsToText(store.writers[movie], false));
    add.Field(right, 10, R, 30 - dR, 1, CaseLabel, DisplayName(CaseTypeTexts, Signed(store.caseType[movie])));
    add.Field(right, 11, R, 30 - dR, 1, DiscsLabel, QString::number(Signed(store.discCount[movie])));
    // Two scores share one number: 87065 gives 87 for the tomato badge and 65 for the metascore.
    const quint32 scores = store.scores[movie];
    if (settings.ShowTomatoMeterScore) {
        add.LabelOnly(right, 12, R, TomatoLabel, static_cast<int>(7 / f));
        content.badgeShown = true;
        content.badgeScores = static_cast<int>(scores / 1000);
        content.badgeRect = QRect(static_cast<int>((right + R) * 9 / f + 14), static_cast<int>(12 * 18 / f - 4 / f - 2),
                                  grid.Cells(20), static_cast<int>(3 * 14 / f - 8));
    }
    if (settings.ShowMetaScore) {
        const int left = static_cast<int>(grid.T * 9 / f - 44);
        const int top = static_cast<int>(12 * 18 / f - 4 / f);
        content.metascoreShown = true;
        content.metascore = static_cast<int>(scores % 1000);
        content.metascoreRect = QRect(left, top, 28, 28);
    }
    // The file size above the loan lines, which end above the comments. An
    // IMDb rating with its votes ("6.5/10  (1.5M votes)") may reach into
    // the right column: the File size pair then moves past it, its label as
    // narrow as it may be.
    if (store.fileSize[movie] != 0) {
        const QString size = FormatFileSize(store.fileSize[movie]);
        // Equality already counts as reaching into the right column, because the text's last cell
        // would leave no space before the label.
        if (ratingEnd < right) {
            add.Field(right, 14, R, 30 - dR, 1, FileSizeLabel, size);
        } else {
            const int labelCells =
                fit.labelWidth ? std::clamp(cellsFor(fit.labelWidth(GetText(FileSizeLabel)).width() + 1), 1, R) : R;
            const int column = ratingEnd + 1;
            // The sum comes to right + 42, which is T, whatever the label width. With T = 92 and a
            // rating ending at 59, a label of 8 cells starts at 60 and the size keeps 23.
            const int end = right + R + 1 + 30 - dR;
            add.Field(column, 14, labelCells, std::max(end - column - labelCells - 1, 1), 1, FileSizeLabel, size);
        }
    }
    // Both labels are added even for a movie that is not lent, and with the exact rectangles of
    // loanLines by which FitShownPart knows them.
    add.LabelAt(LoanedLabel, content.loanLines.nameLabel);
    add.LabelAt(LoanDateLabelNumber(settings), content.loanLines.dateLabel);
}

} // namespace

// A scale that is zero or negative counts as 1, as the divisions need a positive one. With f = 1
// and a width of 1224 pixels, D is 136; T is 92, or 113 in poster mode. At T = 92 titleWidth is
// 58, mainWidth 36 and the right column starts at 50.
DetailsGrid::DetailsGrid(int panelWidth, double dpiFactor, bool posterMode) : f(dpiFactor > 0 ? dpiFactor : 1.0)
{
    const int spare = posterMode ? 23 : 44;
    D = static_cast<int>(panelWidth / (9 / f));
    T = D - spare;
    titleWidth = T - 34;
    mainWidth = T - 56;
    castWidth = T - 13;
    longWidth = D - 15;
    rightColumn = T - 42;
    top250Column = T - 17;
    halfColumn = (T - 42) / 2;
    halfWidth = (T - 20) / 2 - spare - 20;
    stripWidth = T - 5;
}

int DetailsGrid::ColumnX(int column) const
{
    return static_cast<int>(column * 9 / f + 10 / f);
}

int DetailsGrid::RowY(int row) const
{
    // Lower rows are pulled up in two steps. With f = 1, rows 10 to 14 stand 4 pixels higher and
    // rows from 15 on 8 pixels higher, so row 9 is at 162, row 10 at 176 and row 15 at 262.
    double d = 0;
    if (row >= 15)
        d = static_cast<int>(static_cast<int>(-4 / f) - 4 / f);
    else if (row >= 10)
        d = static_cast<int>(-4 / f);
    return static_cast<int>(18 / f * row + d);
}

int DetailsGrid::Cells(int cells) const
{
    // The fraction is cut off once for the whole width, so sums of single cells can fall short:
    // with f = 2, Cells(1) is 4 but Cells(2) is 9.
    return static_cast<int>(cells * 9 / f);
}

int DetailsGrid::LinesHeight(int lines) const
{
    // Lines of one value are set closer than rows: with f = 1 two lines take 28 pixels where two
    // rows take 36.
    return static_cast<int>(lines * 14 / f);
}

// Gives the first field with this label number, or null. The pointer leads into the fields list
// and is valid only until that list changes.
const DetailsField* DetailsPanelContent::Field(int labelNumber) const
{
    for (const DetailsField& field : fields)
        if (field.labelNumber == labelNumber)
            return &field;
    return nullptr;
}

QString DetailsVideoText(quint32 videoFormat, quint32 features)
{
    // No video at all gives an empty text, while a codec part of 0 gives the word for unknown and
    // leaves the other parts out.
    if (videoFormat == kNone)
        return {};
    const VideoFormatParts parts = SplitVideoFormat(videoFormat);
    if (parts.codec == 0)
        return GetText(SharedText::Unknown);
    QString text = EntryOrEmpty(VideoCodecNames, parts.codec).toString();
    if (parts.bitDepth != 0)
        text += QChar(' ') + DisplayName(BitDepthTexts, parts.bitDepth);
    const QString hdr = GetHdrText(features);
    // The absence of HDR comes back as the translated word for "No", so it is compared in the
    // current language and not shown.
    if (hdr != GetText(SharedText::No))
        text += QChar(' ') + hdr;
    if (parts.container != 0)
        text += QChar(' ') + DisplayName(ContainerTexts, parts.container);
    return text;
}

QString DetailsVersionText(int movie)
{
    const MovieStore& store = Store();
    if (IsTVSeries(movie)) {
        // For a series the season text holds parts between "@" signs: "1@2@10" gives status 2 here
        // and 10 episodes in DetailsRuntimeText. A missing or unreadable part reads as 0.
        const int status = store.season[movie].section(QChar('@'), 1, 1).toInt();
        return DisplayName(SeriesStatusTexts, status);
    }
    QString version = GetVersionText(movie);
    if (Is3D(movie)) {
        if (!version.isEmpty())
            version += QStringLiteral(" - ");
        version += Get3DText(store.features[movie], true);
    }
    return version;
}

QString DetailsRuntimeText(int movie, bool hoursAndMinutes)
{
    const MovieStore& store = Store();
    // A negative running time counts as 0 minutes.
    const int minutes = std::max(0, Signed(store.runningTime[movie]));
    QString text;
    if (IsTVSeries(movie)) {
        const int episodes = store.season[movie].section(QChar('@'), 2, 2).toInt();
        if (episodes > 0)
            text = QStringLiteral("%1 %2, ").arg(episodes).arg(GetText(SharedText::Episodes));
    }
    return text + FormatDuration(minutes, hoursAndMinutes);
}

QVector<int> KnownTagPositions(const QString& tagIds)
{
    const MovieStore& store = Store();
    RowArray positions;
    for (const QString& id : tagIds.split(QChar(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        // Blanks around an id are dropped, and a text that is no number is skipped. The value is
        // read with its sign and then narrowed, so "-1" matches an id stored as 0xFFFFFFFF.
        const quint32 value = static_cast<quint32>(id.trimmed().toLongLong(&ok));
        const int position = ok ? store.tagIds.indexOf(value) : -1;
        // An id that the store does not know, or one whose position has no name, gives no chip.
        if (position >= 0 && position < store.tagNames.size())
            positions.append(position);
    }
    // The chips follow the order of the tag names, not the order in the movie's text.
    SortIdsByNames(positions, store.tagNames, 0, false);
    return QVector<int>(positions.begin(), positions.end());
}

// Gives the loan lines without building the content. It takes the same steps as
// BuildDetailsContent, so with the same width, scale, settings and fit the loan controls line up
// with the labels drawn there.
DetailsLoanLines LayOutDetailsLoanLines(int width, double f, const AppSettings& settings, const DetailsPanelFit& fit)
{
    const DetailsGrid grid(width, f, settings.PosterMode != 0);
    return LoanLines(grid, LabelColumns(grid, fit, settings), fit);
}

// The same number is used to measure the right label column and to show the label, so the column
// fits the wording in use.
int LoanDateLabelNumber(const AppSettings& settings)
{
    return settings.ShowLoanDuration ? 1554 : 1552; // "Loaned for:" or "Loaned on:"
}

DetailsPanelContent BuildDetailsContent(int movie, bool collectionMode, int stripCount, int width, double f,
                                        const AppSettings& settings, const DetailsTextWidth& measure,
                                        const DetailsPanelFit& fit)
{
    DetailsPanelContent content;
    // The colours are set before the movie number is tested, so a panel without a movie still has
    // its background.
    content.background = ColorFromColorRef(static_cast<unsigned>(settings.BackgroundColor));
    content.labelColour = ColorFromColorRef(static_cast<unsigned>(settings.LabelsColor));
    content.textColour = ColorFromColorRef(static_cast<unsigned>(settings.TextColor));
    if (movie < 0 || movie >= Store().SlotCount())
        return content;
    const DetailsGrid grid(width, f, settings.PosterMode != 0);
    const LabelColumns labels(grid, fit, settings);
    ContentBuilder add(content, grid);
    // FitShownPart reads this mode to decide whether the loan lines matter, so it must be set
    // before that call.
    content.collectionMode = collectionMode;
    if (collectionMode)
        BuildCollection(add, content, grid, labels, movie, stripCount);
    else
        BuildMovie(add, content, grid, labels, movie, settings, measure, fit);
    // Fitting comes last because it needs the complete list of fields and the final loan lines.
    FitShownPart(content, grid, fit);
    return content;
}
