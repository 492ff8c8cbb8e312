#pragma once
// What the details panel shows for a movie or its collection, laid out on
// the panel's grid of character cells, as plain values: each field with its
// label and value rectangles, the tag chips, the rating bars, the score
// badge, the Metascore box and the two hot spots. The panel paints these;
// tests read them.
//
// The grid: f is the DPI factor (96 / pixels per inch); a column is 9/f
// pixels, a row 18/f. A field at column a, row r, with a label c cells and a
// value w cells wide and n lines high, stands at x = int(a·9/f + 10/f),
// y = int(18/f·r + d) (d = 0 above row 10, int(-4/f) in rows 10-14, and
// int(int(-4/f) - 4/f) from row 15), height int(n·14/f); its value begins
// at int(c·9/f + x + 9/f) and is int(w·9/f) wide.
#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

struct AppSettings;

struct DetailsGrid
{
    double f = 1.0;
    int D = 0;          // panel width in cells
    int T = 0;          // D - 23 in poster mode, else D - 44
    int titleWidth = 0; // T - 34
    int mainWidth = 0;  // T - 56
    int castWidth = 0;  // T - 13
    int longWidth = 0;  // D - 15
    int rightColumn = 0;  // T - 42
    int top250Column = 0; // T - 17
    int halfColumn = 0;   // (T - 42) / 2
    int halfWidth = 0;    // (T - 20) / 2 - (23 or 44) - 20
    int stripWidth = 0;   // T - 5

    DetailsGrid(int panelWidth, double dpiFactor, bool posterMode);

    int ColumnX(int column) const;
    int RowY(int row) const;
    int Cells(int cells) const; // int(cells · 9/f)
    int LinesHeight(int lines) const; // int(lines · 14/f)
};

struct DetailsField
{
    int labelNumber = 0; // the label's text number; 0 for a value alone
    QString label;
    QString value;
    QRect labelRect;     // empty for a value alone
    QRect valueRect;     // empty for a label alone
    int lines = 1;
    // A value made of names (the cast): its lines break between names only.
    QStringList names;
};

struct DetailsTagChip
{
    QRect rect;
    QString text;
    QColor colour;
};

struct DetailsRatingBar
{
    QRect rect;
    int value = 0; // 0-100
    bool green = false;
    bool orange = false;
};

// The two lines of the main window's loan controls: the borrower line over
// the loan-date line in the right column, the lower one ending just above
// the comments, or above the bottom of a panel too low for them. At: the
// left end of a line's controls (after its label); right: how far the line
// may reach.
struct DetailsLoanLines
{
    QPoint nameAt;
    QPoint dateAt;
    int lineHeight = 0;
    int nameRight = 0;
    int dateRight = 0;
    QRect nameLabel;
    QRect dateLabel;
};

struct DetailsPanelFit;

struct DetailsPanelContent
{
    bool collectionMode = false;
    QVector<DetailsField> fields;
    QVector<DetailsTagChip> chips;
    QVector<DetailsRatingBar> bars;
    bool badgeShown = false;
    QRect badgeRect;
    int badgeScores = 0;    // the packed review scores the badge shows
    bool metascoreShown = false;
    QRect metascoreRect;
    int metascore = 0;
    QRect castRect;         // empty in collection mode
    QRect stripRect;        // collection mode only
    // Where the main window's loan controls go (movie mode only; the panel
    // draws their labels).
    DetailsLoanLines loanLines;
    QColor background, labelColour, textColour;

    // The field with that label number, or null.
    const DetailsField* Field(int labelNumber) const;
};

// The width of a text in the panel's regular font (tags are measured).
using DetailsTextWidth = std::function<QSize(const QString& text)>;

// What the panel's layout takes from the fonts and controls really used.
struct DetailsPanelFit
{
    // The width of a label in the bold label font: a label column is as
    // wide as its widest label needs (at least the grid's cells); empty:
    // the grid's cells alone.
    DetailsTextWidth labelWidth;
    // The height of a line of loan controls (0: one text line).
    int loanLineHeight = 0;
    // The cover's left edge and bottom in panel pixels (0: no cover): a loan
    // line below it may reach on to the panel's right margin.
    int coverLeft = 0;
    int coverBottom = 0;
    // The height of the panel that the window shows (0: all of it). A field
    // that would reach below it is left out, a value of several lines keeps
    // the lines that fit, and the loan lines end above it. (At any height a
    // field under the loan lines is left out, or stops before them when it
    // comes from the left.)
    int height = 0;
};

// The content of the panel for the movie, width pixels wide. In collection
// mode it shows the movie's collection with stripCount movies. A movie
// outside the store gives an empty content.
DetailsPanelContent BuildDetailsContent(int movie, bool collectionMode, int stripCount, int width, double f,
                                        const AppSettings& settings, const DetailsTextWidth& measure,
                                        const DetailsPanelFit& fit = {});

// The loan lines of a panel width pixels wide.
DetailsLoanLines LayOutDetailsLoanLines(int width, double f, const AppSettings& settings, const DetailsPanelFit& fit);

// The label of the loan-date box: the time lent or the day lent.
int LoanDateLabelNumber(const AppSettings& settings);

// The video text of a packed video format and the feature bits: the codec
// name ("Unknown" for codec 0), then the bit depth, the HDR kind and the
// container, each when known; empty for -1.
QString DetailsVideoText(quint32 videoFormat, quint32 features);

// Version (or series status) and runtime texts of a movie.
QString DetailsVersionText(int movie);
QString DetailsRuntimeText(int movie, bool hoursAndMinutes);

// The movie's tag ids that name a known tag, as positions in the tag list,
// sorted by tag name. Unknown ids are skipped; nothing is changed.
QVector<int> KnownTagPositions(const QString& tagIds);
