#pragma once
// The TV mode's picture: a fixed 1920 x 1080 canvas with the backdrop, the
// information panel (case, texts, media flags), the list of titles with
// their seen marks and scroll bar, the help screen and the exit button, and
// its placement on a window of any size with black bands. The built-in
// pictures and the media-flag files are loaded once and kept; nothing is
// read from disk while painting except a flag not asked for before.
// User-interface thread only (it reads the store through the browser).
#include <QHash>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class Picture;
class QPainter;
class TvModeBrowser;

// What decides the media flags of the information panel.
struct TvModeMediaFacts
{
    bool episode = false; // the values are an analysed episode's
    QString resolution;
    bool ultraHd = false;        // a movie's IsUltraHD (episodes: from the text)
    bool highDefinition = false; // a movie's IsHighDefinition
    int aspectRatio = 0;         // AspectRatioNames index
    quint32 videoFormat = 0;     // packed: bit depth, container, codec
    QString audioFormats;        // AudioFormatCodes
    QString subtitles;           // LanguageCodes
};

// The flag files in drawing order, each with its x on the canvas, as paths
// below the assets folder ("images/resolution/1080.png"); exists answers
// whether such a path is there (a missing flag is skipped and x stays).
struct TvModeFlag
{
    QString file;
    int x = 0;
};
std::vector<TvModeFlag> TvModeFlagFiles(const TvModeMediaFacts& facts,
                                        const std::function<bool(const QString& file)>& exists);

// The switches of the screen that the keys change.
struct TvModeScreenState
{
    bool help = false;
    bool list = true;
    bool pictureOnly = false;
    bool smallBackdrop = false;
    bool exitButton = false;
    bool plotOutline = false; // "ShowPlotOutlineInTVMode"
};

// One text drawn on the canvas, for checks that nothing is cut.
struct TvModeDrawnText
{
    QString text;  // as drawn: a wrapped text cut to its room ends with an ellipsis
    QRect box;     // the room it was given
    QSize needed;  // what it takes (wrapped texts: within the box's width)
    bool wrapped = false;
};

class TvModeScreen
{
public:
    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;
    static const QString kFace;

    TvModeScreen();

    // Paints the whole canvas (kWidth x kHeight) for the browser's state.
    // The cover may be null; the backdrop is drawn stretched to its room.
    void Paint(QPainter& painter, const TvModeBrowser& browser, Picture* cover, const QImage& backdrop,
               const TvModeScreenState& state);
    // A fresh canvas in the layout that paints fastest, with the canvas'
    // own text resolution.
    static QImage NewCanvas();

    // Where the canvas goes in a client area: 1:1 at full width 1920,
    // otherwise stretched keeping 16:9 and centred.
    static QRect OutputRect(const QSize& client);
    // Paints the canvas into the frame (the client area's pixels) with black
    // bands. A stretched copy is shared out in bands of rows to a few
    // threads, each painting its own rows with the same smooth filter, so
    // the frame is the same as one painter's.
    static void Present(QImage& frame, const QImage& canvas);
    // A point of the client area on the canvas.
    static QPoint MapPointToCanvas(const QPoint& point, const QSize& client);

    // The exit button's size (its text plus 16 each way), measured once.
    QSize ExitButtonSize();
    // Drops the kept flag pictures (after the assets arrived).
    void ForgetFlags() { m_flags.clear(); }
    void SetAssetsFolder(const QString& folder) { m_assets = folder; m_flags.clear(); }

    // The texts of the last Paint.
    const std::vector<TvModeDrawnText>& DrawnTexts() const { return m_texts; }

    // The media facts the panel shows for the browser's current title:
    // the selected episode's once it was analysed, else the movie's.
    static TvModeMediaFacts MediaFactsFor(const TvModeBrowser& browser);
    // The selected episode has a file whose technical data are still to be
    // read.
    static bool EpisodeNeedsAnalysis(const TvModeBrowser& browser);

    // Point sizes of the two text sizes.
    static constexpr int kBigPoints = 40;
    static constexpr int kSmallPoints = 24;

private:
    int Text(QPainter& painter, const QString& text, int left, int top, int right, int bottom, int points,
             quint32 rgb, bool wrap);
    void PaintPanel(QPainter& painter, const TvModeBrowser& browser, Picture* cover, int shift, bool plot);
    void PaintFacts(QPainter& painter, const TvModeBrowser& browser, int shift, bool plot);
    void PaintFlags(QPainter& painter, const TvModeBrowser& browser);
    void PaintList(QPainter& painter, const TvModeBrowser& browser, bool exitButton);
    void PaintHelp(QPainter& painter);
    void PaintExitButton(QPainter& painter);
    const QImage& Flag(const QString& file);

    QString m_assets;
    QImage m_panel, m_seen, m_unseen, m_bar;
    QHash<QString, QImage> m_flags;
    QSize m_exitSize;
    std::vector<TvModeDrawnText> m_texts;
};
