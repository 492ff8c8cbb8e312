#pragma once
// The movie card: a borderless popup near the pointer with a movie's cover,
// title, main facts and rating, shown by the bookshelf while the pointer
// rests on a movie. Three clicks: the movie's page on the IMDb or
// TheMovieDb site, the trailer, and (on the cast) the movie editor. It
// never takes the keyboard focus or activation from the main window. Its
// content is set once when it opens.
#include "mainwindow/model/MovieCardContent.h"

#include <QHash>
#include <QWidget>
#include <functional>

class CCover;
class CHeaderControl;
class CIMDbButton;
class CFancyImage;
class CMyStatic;
class CRatingBar;
class CoverStripPictures;
class QLabel;

// What the card's clicks ask of the main window.
struct MovieCardActions
{
    std::function<void(const QString& trailer)> openTrailer;
    // The card's movie becomes the current movie and the editor opens on
    // its second page.
    std::function<void(int movie)> editFromCard;
};

class CToolTipDialog : public QWidget
{
    Q_OBJECT
public:
    // Control numbers of the card.
    enum Control : int {
        CoverId = 1028,
        TitleId = 1324,
        TitlePageId = 128,
        TrailerId = 130,
        YearLabelId = 1030, YearId = 1027,
        CountryLabelId = 1031, CountryId = 1034,
        RuntimeLabelId = 1105, RuntimeId = 1037,
        CertificationLabelId = 1112, CertificationId = 1043,
        PlotLabelId = 1102, PlotId = 1035,
        GenresLabelId = 1082, GenresId = 1033,
        DirectorsLabelId = 1032, DirectorsId = 1036,
        CastLabelId = 1084, CastId = 1038,
        RatingLabelId = 1291, RatingBarId = 1292, RatingTextId = 1293,
    };

    // Opens the card for the movie with the pointer at (x, y) in screen
    // coordinates, inside the work area of the screen there.
    CToolTipDialog(QWidget* parent, int movie, int x, int y, MovieCardActions actions = {});
    ~CToolTipDialog() override;

    int Movie() const { return m_movie; }
    // True when the pointer lies inside the card.
    bool IsPointerInside() const;
    QWidget* Control(int id) const { return m_controls.value(id); }
    // How much wider the title made the card.
    int Extra() const { return m_extra; }

    void OnTitlePageButton();
    void OnTrailerButton();
    void OnCastClicked();

    // The cover is decoded in the background and shown when it arrives.
    CoverStripPictures& CoverPictures() const { return *m_pictures; }

    // The work area that places cards, in place of the screen's (tests).
    static void SetWorkAreaOverride(const QRect& area);
    static int CursorHeight();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateControls();
    void OnInitDialog(int x, int y);
    void TranslateTexts(const MovieCardContent& content);
    QLabel* AddLabel(int id, int x, int y, int width);
    QLabel* AddValue(int id, int x, int y, int width, int height, bool wrap);
    void Register(int id, QWidget* control);
    void MoveControlRight(int id, int dx);
    void WidenControl(int id, int dx);
    void OnCoverDecoded();

    int m_movie;
    int m_extra = 0;
    MovieCardActions m_actions;
    QHash<int, QWidget*> m_controls;
    CoverStripPictures* m_pictures = nullptr;
    QString m_coverPath;
};
