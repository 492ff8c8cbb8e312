#pragma once
// The details panel: the current movie's data as a grid of labelled fields
// with rating stars, the review-score badge and the Metascore box, painted
// by the main window into the details area at the bottom of its client
// area. A movie that stands for its collection shows the collection
// instead: its name, the number of its movies and a strip of their cases.
//
// The panel is no window of its own: it owns the controls it draws (rating
// bars, badge, Metascore box, cover strip) as hidden children of the host
// and paints them into its own picture. It never changes the collection.
#include "mainwindow/model/DetailsPanelContent.h"

#include <QFont>
#include <QObject>
#include <QRect>

class CCoverFlow;
class CMetaScoreControl;
class CRatingBar;
class CTomatoMeterControl;
class QPainter;
class QWidget;

class CDetailsPanel : public QObject
{
    Q_OBJECT
public:
    // host: the window that paints the panel; it is repainted on changes.
    explicit CDetailsPanel(QWidget* host);
    ~CDetailsPanel() override;

    // The current movie (-1 none); in collection mode the strip lists the
    // movies of its collection in the collection's sort order.
    void SetMovie(int movie);
    int CurrentMovie() const { return m_movie; }
    bool IsCollectionMode() const { return m_collectionMode; }

    // Paints the panel width x height at (x, y); nothing for no movie or
    // while a database is loading.
    void Draw(QPainter& painter, int x, int y, int width, int height);

    // Where the last paint put the cast field and the Metascore box, in
    // panel pixels.
    QRect GetCastRect() const { return m_castRect; }
    QRect GetMetascoreRect() const { return m_metascoreRect; }

    // The height of the host's loan-control lines and the cover's
    // rectangle in panel pixels, which the layout leaves room for, and the
    // height of the panel that the host shows (0: all of it), which the
    // layout keeps within.
    void SetHostControls(int loanLineHeight, const QRect& cover, int shownHeight);

    // The content of the movie for a panel of that width; labels measured
    // in the panel's bold font.
    DetailsPanelContent ContentFor(int width) const;
    // Where the host's loan controls go in a panel of that width.
    DetailsLoanLines LoanLinesFor(int width) const;
    CCoverFlow& CoverFlow() const { return *m_strip; }

private:
    DetailsPanelFit Fit(const QFontMetrics& labelMetrics) const;
    void PaintField(QPainter& painter, const DetailsField& field, const DetailsPanelContent& content);
    void PaintChip(QPainter& painter, const DetailsTagChip& chip, const QColor& background);

    QWidget* m_host;
    QWidget* m_surface;
    int m_movie = -1;
    bool m_collectionMode = false;
    QRect m_castRect;
    QRect m_metascoreRect;
    int m_loanLineHeight = 0;
    QRect m_cover;
    int m_shownHeight = 0;
    QFont m_font;
    QFont m_boldFont;
    CCoverFlow* m_strip;
    CTomatoMeterControl* m_badge;
    CMetaScoreControl* m_metascore;
    CRatingBar* m_imdbBar;
    CRatingBar* m_userBar;
};
