#pragma once
// Drawing one movie as the picture of its physical case (DVD, Blu-ray, 4K,
// 3D, HD DVD, TV-series and collection boxes, steelbooks, CD jewel case,
// VHS), with its cover cut to the case's window or a coloured placeholder
// with the title, an optional selection glow behind it, the corner labels
// "SEEN", "LOANED" and the series label, and the favourite mark. The
// bookshelf, the cover strip and the TV-mode screen draw every case here.
//
// The case area is 118·s wide and 161·s high from (x, y); a position
// written x + n·s is the sum cut to an integer, a size n x m is int(n·s) x
// int(m·s). Painting belongs to the user-interface thread (or to a worker
// painting its own QImage).
#include "ui/MovieCaseRules.h"

#include <QColor>
#include <QString>

class Picture;
class QPainter;

struct CaseDrawing
{
    // The cover, or null. It is cut to the case's window and resampled to
    // the window's size in place: the caller's picture is changed, so a
    // kept cover is cut once and only resampled on later calls. An empty
    // picture counts as no cover.
    Picture* cover = nullptr;
    int x = 0;
    int y = 0;
    QString title;
    bool selected = false;
    bool loaned = false;
    bool seen = false;
    bool seriesLabel = false;
    QString seriesLabelText;
    double s = 1.0;
    bool noCollectionBox = false;
    bool favourite = false;
};

// The case of the movie (index, -1 for none: a DVD case titled "---"),
// with the live settings and the movie's facts from the collection.
void DrawMovieCase(QPainter& painter, Picture* cover, int x, int y, const QString& title, bool selected,
                   int movie, bool loaned, bool seen, bool seriesLabel, const QString& seriesLabelText,
                   double s, bool noCollectionBox, bool favourite);

// The same with the facts and settings given; null facts stand for movie -1.
void DrawMovieCase(QPainter& painter, const CaseDrawing& drawing, const MovieCaseFacts* facts,
                   const CaseDrawingSettings& settings);

// The glow behind a selected case of the kind (the glow kinds of
// ChooseGlow), stretched and trimmed to the case's shape.
void DrawSelectionGlow(QPainter& painter, int x, int y, int colorIndex, int kind, double s);

// Where DrawSelectionGlow puts a glow picture of that size.
QRect SelectionGlowRect(const QSize& glow, int x, int y, int kind, double s);

// A corner label whose right edge is at `right`: style 3 rounds its
// bottom-left corner, style 0 its top-left, any other style has no
// background. A text too wide for 111·s is shortened (ShortenCaseLabel).
void DrawCaseLabel(QPainter& painter, int right, int top, const QString& text, const QColor& background,
                   const QColor& textColour, int style, double s);

// The width DrawCaseLabel gives the text before any shortening:
// int(16·s + the text's width in the label font).
int MeasureCaseLabel(QPainter& painter, const QString& text, double s);
