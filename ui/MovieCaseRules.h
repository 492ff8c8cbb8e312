#pragma once
// The rules of the movie-case drawing that need no painter: which case a
// movie gets, where its cover is cut, which glow it gets, how its title
// wraps and its labels shorten, and the geometry tables of each case kind.
#include <QRect>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <functional>

// What the drawing needs to know of a movie.
struct MovieCaseFacts
{
    int medium = 0;       // media names index: 5 VHS tape, 9 HD DVD
    int caseType = 0;     // case-type names index
    int videoCodec = 0;   // packed video format mod 100
    int collectionId = -1;
    bool isTVSeries = false;
    bool is3D = false;
    bool isHighDefinition = false; // with the flags of ShowBluRayBoxes
    bool isUltraHD = false;        // with the flags of Show4KBoxes
    bool collectionShown = false;  // the collection view is open
    bool resultsShown = false;     // a search or filter result is shown
    bool collectionFilterActive = false;
};

// The settings the drawing reads at each call.
struct CaseDrawingSettings
{
    int showTVSeriesBoxes = 1;
    int showBluRayBoxes = 7;
    int show4KBoxes = 11;
    int showVHSBoxes = 1;
    int showCollections = 1;
    int coverAspectMode = 3;
    int glowColor = 0;
    int useFixedGlowColors = 1;
    unsigned int seenLabelColor = 139;            // colour references (red low)
    unsigned int seenLabelTextColor = 7504122;
    unsigned int loanedLabelColor = 25600;
    unsigned int loanedLabelTextColor = 3329434;
    unsigned int completeLabelColor = 8454143;
    unsigned int completeLabelTextColor = 32768;
};

struct CaseKind
{
    bool tv = false;
    bool hd = false;
    bool threeD = false;
    bool bd = false;
    bool uhd = false;
    bool st = false;
    bool ds = false;
    bool cd = false;
    bool vhs = false;
    bool co = false;
};

CaseKind ClassifyMovieCase(const MovieCaseFacts& facts, const CaseDrawingSettings& settings,
                           bool noCollectionBox);

// Cover width / height of the case's window.
double CaseWindowProportion(const CaseKind& kind);

// The part of a cover of that size that the case shows, as (left, top,
// right, bottom) in the cover's pixels; a null rectangle when it is shown
// whole (only resampled).
QRect CoverCutRect(const QSize& cover, const CaseKind& kind, int coverAspectMode);

struct GlowChoice
{
    int kind = 0;
    int colorIndex = 0;
};
GlowChoice ChooseGlow(const CaseKind& kind, const CaseDrawingSettings& settings);

// The case shapes of the tables; each stage takes the first that holds, in
// its own order.
enum class CaseShape {
    Collection, TvSeries, Steelbook, DvdSteelbook, BluRay, ThreeD, UltraHd, HdDvd, Cd, Vhs, Dvd, None
};
CaseShape CoverShape(const CaseKind& kind);
CaseShape PlaceholderShape(const CaseKind& kind);
CaseShape CasePictureShape(const CaseKind& kind);

// An offset from the case's corner: value * s when scaled, else plain
// pixels, plus `extra` plain pixels; the sum is cut to an integer.
struct CaseOffset
{
    double value;
    bool scaled = true;
    double extra = 0;
    int From(int base, double s) const
    {
        return static_cast<int>(base + (scaled ? value * s : value) + extra);
    }
};

struct CoverPlacement
{
    int width, height; // times s
    CaseOffset x, y;
};
CoverPlacement CoverPlacementOf(CaseShape shape);

struct PlaceholderFill
{
    unsigned int rgb;
    CaseOffset left, top, right, bottom;
};
// False for the shapes without a placeholder (CD and VHS).
bool PlaceholderOf(CaseShape shape, PlaceholderFill& fill);

struct CasePicturePlacement
{
    const char* picture;
    CaseOffset x, y;
    int labelRight;    // v
    int bottomAdjust;  // u
    int seenTop;
    int favouriteRight;
    int favouriteTop;
};
// The case picture of the shape; the VHS case without a cover differs from
// the one with a cover.
CasePicturePlacement CasePictureOf(CaseShape shape, bool hasCover);

// The drawing size of a case picture at scale 1 (the table of the built-in
// case pictures).
QSize CasePictureSize(const QString& name);

// The pixels of a steelbook's rounded corners, on the device, for a case at
// (x, y): they keep the background while the cover is drawn.
QRegion SteelbookCorners(bool dvdSteelbook, int x, int y, double s);

// The title split into lines narrower than `available` (a word wider than
// that stands alone).
QStringList WrapCaseTitle(const QString& title, const std::function<int(const QString&)>& width,
                          double available);

// A label text shortened to fit `largest` with `padding`, and the label's
// width: less padding, then "SEASON" as "SEAS.", less padding again, then
// cut with "...".
QString ShortenCaseLabel(const QString& text, const std::function<int(const QString&)>& width, int padding,
                         int largest, const QString& season, const QString& seasonShort, int& labelWidth);
