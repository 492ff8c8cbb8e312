/*
 * Paints the 1920 x 1080 canvas of the TV mode and brings it into the window. Paint works from
 * back to front: backdrop, panel with case and facts, flags, list, help, exit button. Texts go
 * through Text, which draws them, notes them in m_texts and returns the end from which a value
 * follows its caption. Flag pictures are loaded once and kept, and the choice of flags asks that
 * same store whether a file exists. OutputRect decides where the canvas lies in the window;
 * Present and MapPointToCanvas both use it, so a click lands on what is seen there.
 */
#include "mainwindow/tvmode/TvModeScreen.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "collection/FieldTexts.h"
#include "collection/MovieStore.h"
#include "collection/NameLookups.h"
#include "collection/RecordOperations.h"
#include "mainwindow/model/TvModeBrowser.h"
#include "media/HighDefinition.h"
#include "platform/picture/Picture.h"
#include "ui/CaseDrawingSources.h"
#include "ui/ControlFonts.h"
#include "ui/DrawingHelpers.h"
#include "ui/MovieCaseDrawing.h"
#include "ui/MovieCaseRules.h"
#include "ui/NamedPictures.h"
#include "vocabulary/AudioFormatTables.h"
#include "vocabulary/DisplayNames.h"
#include "vocabulary/MediaTables.h"
#include "vocabulary/VideoTables.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QRegion>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <thread>

namespace {

constexpr int kExitText = 5817; // "Exit TV Mode (ESC)"
constexpr quint32 kTitleColour = 0x4DBAFF;
constexpr quint32 kLabelColour = 0x99D8FF;
constexpr quint32 kValueColour = 0xFFFFFF;
// The case's zoom, and what lies behind an open case without a cover (the
// colour of the other cases' empty window).
constexpr double kCaseScale = 3.0;
constexpr quint32 kCaseBacking = 0x303030;

// The canvas lays its texts out as a screen of this many dots per inch, so
// that the point sizes fill the rows they are drawn in.
constexpr int kCanvasDpi = 84;

// List rows start at kListTop, and the scroll bar moves within the kScrollRoom pixels below it:
// 1008 is 21 rows of 48.
constexpr int kRowHeight = 48;
constexpr int kListTop = 30;
constexpr int kScrollRoom = 1008;

// The most threads that share a stretched frame's rows.
constexpr int kPresentThreads = 4;

// The help screen's pairs of key and description texts, in their order.
constexpr int kHelpPairs[][2] = {
    {5801, 5802}, {5803, 5804}, {5805, 5806}, {5807, 5808}, {5809, 5810}, {5822, 5823},
    {5824, 5825}, {5811, 5812}, {5813, 5814}, {5820, 5821}, {5818, 5819}, {5815, 5816},
};

QColor Colour(quint32 rgb)
{
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

// A caption: the text without "&", "..." and ":", upper case, then ":".
QString CaptionText(int number)
{
    return GetText(number, true).toUpper() + QLatin1Char(':');
}

QString PlotText(QString text)
{
    return text.replace(u'|', u'\n');
}

// An index outside the table gives an empty text, which the flag code takes as no picture, so
// codes from the store need no range check before the call.
QString TableText(TextTable table, int index)
{
    return index >= 0 && index < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(index)].toString()
                                                                  : QString();
}

bool IsTVSeriesMovie(int movie)
{
    return movie >= 0 && movie < Store().SlotCount() && IsTVSeries(movie);
}

} // namespace

const QString TvModeScreen::kFace = QStringLiteral("Teen");

// Picks the flags from left to right: resolution, aspect ratio, video codec, audio codec,
// subtitles. A file that does not exist leaves no gap, as x moves on only when a flag is added:
// after a resolution and an aspect ratio the codec stands at 606, after just one of them at 500.
std::vector<TvModeFlag> TvModeFlagFiles(const TvModeMediaFacts& facts,
                                        const std::function<bool(const QString& file)>& exists)
{
    std::vector<TvModeFlag> flags;
    int x = 394;
    const auto add = [&](const QString& file, int nextX) {
        if (file.isEmpty() || !exists(file))
            return;
        flags.push_back({file, x});
        x = nextX < 0 ? x + 106 : nextX;
    };

    QString resolution;
    // For an episode the two flags still describe the movie, so its own resolution text is judged
    // instead.
    if (facts.episode ? Is4KResolutionText(facts.resolution) : facts.ultraHd)
        resolution = QStringLiteral("4k");
    else if (facts.episode ? IsHDResolutionText(facts.resolution) : facts.highDefinition)
        resolution = QStringLiteral("1080");
    else
        for (const char* height : {"480", "576", "720"})
            if (facts.resolution.contains(QLatin1String(height))) {
                // The heights are tried in rising order and the first match wins, so a text that
                // holds both 720 and 576 gives 576, not 720.
                resolution = QLatin1String(height);
                break;
            }
    if (!resolution.isEmpty())
        add(QStringLiteral("images/resolution/") + resolution + QStringLiteral(".png"), 500);

    const QString aspectName = TableText(AspectRatioNames, facts.aspectRatio);
    const qsizetype colon = aspectName.indexOf(u':');
    QString aspect = colon >= 0 ? QStringLiteral("images/aspectratio/") + aspectName.left(colon) + QStringLiteral(".png")
                                : QString();
    // Some ratios without a picture of their own borrow another: index 1 or 2 shows 1.78, index 3
    // shows 1.33. For the rest the name is cleared, and add passes over an empty name.
    if (aspect.isEmpty() || !exists(aspect)) {
        if (facts.aspectRatio == 1 || facts.aspectRatio == 2)
            aspect = QStringLiteral("images/aspectratio/1.78.png");
        else if (facts.aspectRatio == 3)
            aspect = QStringLiteral("images/aspectratio/1.33.png");
        else
            aspect.clear();
    }
    add(aspect, -1);

    // The format number packs more than the codec. Only its last two decimal digits index the
    // codec table, so 1207 gives entry 7.
    const QString codec = TableText(KodiVideoCodes, static_cast<int>(facts.videoFormat % 100));
    if (!codec.isEmpty())
        add(QStringLiteral("images/videocodec/") + codec + QStringLiteral(".png"), -1);

    // Only the first audio format gets a flag. Without a format, or when the lookup answers with a
    // negative number, entry 0 is used, and an empty name there means no flag.
    const int audioIndex = facts.audioFormats.isEmpty() ? 0 : std::max(0, FindAudioFormatCode(facts.audioFormats[0]));
    const QString audio = TableText(KodiAudioCodes, audioIndex);
    if (!audio.isEmpty())
        add(QStringLiteral("images/audiocodec/") + audio + QStringLiteral(".png"), -1);

    if (!facts.subtitles.isEmpty())
        add(QStringLiteral("images/subtitles/cc.png"), -1);
    return flags;
}

// The pictures are fetched once for the life of the screen. m_panel is the backing of the title
// panel, the list, the help and the exit button, stretched to the rectangle of each.
TvModeScreen::TvModeScreen()
    : m_assets(GetAssetsFolder())
    , m_panel(NamedPictureImage(QStringLiteral("IDP_OVERLAY"), NamedPng))
    , m_seen(NamedPictureImage(QStringLiteral("IDP_KODI_SEEN"), NamedPng))
    , m_unseen(NamedPictureImage(QStringLiteral("IDP_KODI_UNSEEN"), NamedPng))
    , m_bar(NamedPictureImage(QStringLiteral("IDP_KODI_OVERLAY_BLUE"), NamedPng))
{
}

QImage TvModeScreen::NewCanvas()
{
    QImage canvas(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    // QImage keeps its resolution in dots per metre: 84 / 0.0254 gives 3307. Fonts set in points
    // take their pixel size from it, so a canvas without these two calls would show its texts at
    // another size.
    const int dotsPerMetre = static_cast<int>(std::lround(kCanvasDpi / 0.0254));
    canvas.setDotsPerMeterX(dotsPerMetre);
    canvas.setDotsPerMeterY(dotsPerMetre);
    canvas.fill(Qt::black);
    return canvas;
}

// Draws one text and notes in m_texts what was drawn, its box and the room it needed. The
// measuring is done at four times the size and divided by four, rounded up, which is finer than
// measuring the small font in whole pixels: 401 becomes 101.
int TvModeScreen::Text(QPainter& painter, const QString& text, int left, int top, int right, int bottom, int points,
                       quint32 rgb, bool wrap)
{
    const QFont font = PointFont(kFace, 4.0 * points, true);
    const QFontMetrics metrics(font, painter.device());
    const QRect box(left, top, right - left, bottom - top);
    QString shown = text;
    QSize needed;
    if (wrap) {
        // What is drawn: the whole lines that fit, the last with an ellipsis.
        shown = WrappedTextThatFits(text, font, painter.device(), 4 * box.width(), 4 * box.height());
        // A text that came back unchanged still has to be wrapped to be measured; a shortened one
        // is measured with the lines it has.
        const int flags = shown == text ? Qt::TextWordWrap : 0;
        const QRect r = metrics.boundingRect(QRect(0, 0, 4 * box.width(), 100000), flags, shown);
        needed = QSize((r.width() + 3) / 4, (r.height() + 3) / 4);
    } else {
        needed = QSize((metrics.horizontalAdvance(text) + 3) / 4, (metrics.height() + 3) / 4);
    }
    m_texts.push_back({shown, box, needed, wrap});
    return DrawSmoothText(painter, text, left, top, right, bottom, kFace, points, true, Colour(rgb), wrap);
}

// A file that fails to load is kept as a null image too, so a missing picture costs one attempt
// and not one for each repaint. For the same reason a file that arrives later stays unseen while
// its entry is in m_flags.
const QImage& TvModeScreen::Flag(const QString& file)
{
    auto at = m_flags.find(file);
    if (at == m_flags.end()) {
        Picture picture;
        QImage image;
        if (picture.Load(m_assets + QLatin1Char('/') + file))
            image = PaintableImage(picture);
        at = m_flags.insert(file, image);
    }
    return *at;
}

// Starts from the movie's facts and lays those of an analysed episode over them. An episode
// without a resolution text leaves the movie's facts as they are, so its flags are the ones of the
// series.
TvModeMediaFacts TvModeScreen::MediaFactsFor(const TvModeBrowser& browser)
{
    TvModeMediaFacts facts;
    const int movie = browser.CurrentMovie();
    if (movie >= 0 && movie < Store().SlotCount()) {
        const MovieStore& store = Store();
        facts.resolution = store.resolution[movie];
        facts.ultraHd = IsUltraHD(movie, 255);
        facts.highDefinition = IsHighDefinition(movie, 5);
        facts.aspectRatio = static_cast<int>(store.aspectRatio[movie]);
        facts.videoFormat = store.videoFormat[movie];
        facts.audioFormats = store.audioFormats[movie];
        facts.subtitles = store.subtitleLanguages[movie];
    }
    const TVEpisode* episode = browser.CurrentEpisode();
    if (episode && !EpisodeNeedsAnalysis(browser) && !episode->resolution.isEmpty()) {
        facts.episode = true;
        facts.resolution = episode->resolution;
        // An aspect ratio or codec of 0 keeps the movie's value: a videoFormat of 1200 changes
        // nothing, as 1200 % 100 is 0. Resolution, audio and subtitles are replaced even when the
        // episode's lists are empty.
        if (episode->aspectRatio != 0)
            facts.aspectRatio = episode->aspectRatio;
        if (episode->videoFormat % 100 != 0)
            facts.videoFormat = static_cast<quint32>(episode->videoFormat);
        facts.audioFormats = episode->audioFormats;
        facts.subtitles = episode->subtitleLanguages;
    }
    return facts;
}

// The empty resolution text is the only mark of an episode not yet analysed. An analysis that
// finds no resolution leaves this true, so whoever starts analyses has to remember which episodes
// were tried.
bool TvModeScreen::EpisodeNeedsAnalysis(const TvModeBrowser& browser)
{
    const TVEpisode* episode = browser.CurrentEpisode();
    return episode && !episode->mediaFile.isEmpty() && episode->resolution.isEmpty();
}

void TvModeScreen::Paint(QPainter& painter, const TvModeBrowser& browser, Picture* cover, const QImage& backdrop,
                         const TvModeScreenState& state)
{
    // Emptied first, so that the notes describe this painting alone.
    m_texts.clear();
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A whole-screen backdrop without transparency covers the black.
    const bool backdropCovers = !backdrop.isNull() && !state.smallBackdrop && !backdrop.hasAlphaChannel();
    // The small backdrop leaves 570 pixels on the right and 324 below it open, and a transparent
    // one lets the previous painting through, so black goes down first.
    if (!backdropCovers)
        painter.fillRect(QRect(0, 0, kWidth, kHeight), Qt::black);
    if (!backdrop.isNull())
        painter.drawImage(state.smallBackdrop ? QRect(0, 0, 1350, 756) : QRect(0, 0, kWidth, kHeight), backdrop);

    if (!state.pictureOnly) {
        const bool episodeShown = browser.CurrentEpisode() != nullptr;
        // The panel grows upwards by this much to make room for a plot 170 pixels high. The plot
        // lands in the same place either way: 975 - 170 and 1009 - 204 both give a top of 805, and
        // its bottom at 975 stays clear of the flags at 992. An episode needs 34 less because it
        // has no row for the year and rating.
        const int shift = episodeShown ? 170 : (state.plotOutline ? 204 : 0);
        PaintPanel(painter, browser, cover, shift, state.plotOutline);
        PaintFlags(painter, browser);
        if (state.list)
            PaintList(painter, browser, state.exitButton);
    }
    // Painted last and outside the pictureOnly test, so the help and the exit button also appear
    // over a bare backdrop.
    if (state.help)
        PaintHelp(painter);
    if (state.exitButton)
        PaintExitButton(painter);
    painter.restore();
}

void TvModeScreen::PaintPanel(QPainter& painter, const TvModeBrowser& browser, Picture* cover, int shift, bool plot)
{
    // Top and height change together, so the bottom edge stays at 1070: 810 + 260 without a shift,
    // 606 + 464 with a shift of 204.
    painter.drawImage(QRect(200, 810 - shift, 1150, shift + 260), m_panel);
    const Picture* shown = cover && cover->IsValid() ? cover : nullptr;
    const int movie = browser.CurrentMovie();
    const bool noCollectionBox = !browser.IsCollectionItem();
    // The cases without a fill of their own (VHS, CD) are open where the
    // cover goes: without a cover, the panel and the backdrop would show
    // through there as if they lay over the case.
    if (!shown && movie >= 0 && movie < Store().SlotCount()) {
        const CaseDrawingSettings settings = ReadCaseDrawingSettings();
        const CaseShape shape =
            CoverShape(ClassifyMovieCase(MovieCaseFactsOf(movie, settings), settings, noCollectionBox));
        if (shape == CaseShape::Vhs || shape == CaseShape::Cd) {
            const CoverPlacement place = CoverPlacementOf(shape);
            // The origin 20, 570 and the scale have to match those of the DrawMovieCase call
            // below, or the fill would not lie behind the case's opening. It is painted before the
            // case so that the case's frame covers its edges.
            const QRect window(place.x.From(20, kCaseScale), place.y.From(570, kCaseScale),
                               static_cast<int>(place.width * kCaseScale), static_cast<int>(place.height * kCaseScale));
            painter.fillRect(window, Colour(kCaseBacking));
        }
    }
    // A member of a collection shows its own case; the collection's box is
    // for the title that stands for the whole collection.
    DrawMovieCase(painter, const_cast<Picture*>(shown), 20, 570, QString(), false, movie, false, false, false,
                  QString(), kCaseScale, noCollectionBox, false);
    PaintFacts(painter, browser, shift, plot);
}

// Writes the title and then the facts row by row, with each y given for the unshifted panel and
// raised by H. How far it goes depends on the selection: a collection stops after its title, an
// episode after running time and overview, and a series shows counts and perhaps a status where a
// movie has its running time.
void TvModeScreen::PaintFacts(QPainter& painter, const TvModeBrowser& browser, int shift, bool plot)
{
    const int movie = browser.CurrentMovie();
    const bool known = movie >= 0 && movie < Store().SlotCount();
    const MovieStore& store = Store();
    const TVSeason* season = browser.CurrentSeason();
    const TVEpisode* episode = browser.CurrentEpisode();
    const int H = shift;

    QString title;
    // Where no season or episode is selected, the title falls back one step: from the episode to
    // its season, from the season to the series.
    switch (browser.GetLevel()) {
    case TvModeBrowser::Level::Seasons:
        title = season ? TvModeSeasonName(*season) : (known ? store.title[movie] : QString());
        break;
    case TvModeBrowser::Level::Episodes:
        title = episode ? episode->title : (season ? TvModeSeasonName(*season) : QString());
        break;
    case TvModeBrowser::Level::Movies:
        if (browser.IsCollectionItem())
            title = GetCollectionName(browser.PictureCollectionId());
        else if (known)
            title = store.title[movie];
        break;
    }
    Text(painter, title, 400, 834 - H, 1330, 890 - H, kBigPoints, kTitleColour, false);
    // The store is indexed by movie from here on, so a number outside its slots must not get past
    // this line.
    if (!known || browser.IsCollectionItem())
        return;

    // A caption with its value 16 pixels right of it.
    const auto pair = [&](int caption, const QString& value, int x, int top, int right = 1330) {
        const int end = Text(painter, CaptionText(caption), x, top, right, top + 34, kSmallPoints, kLabelColour, false);
        Text(painter, value, end + 16, top, right, top + 34, kSmallPoints, kValueColour, false);
    };

    if (episode) {
        const int minutes = episode->runtime > 0 ? episode->runtime : browser.Series().runtime;
        pair(1024, FormatDuration(minutes, false), 400, 924 - H);
        Text(painter, PlotText(episode->overview), 400, 975 - H, 1330, 1145 - H, kSmallPoints, kValueColour, true);
        return;
    }

    pair(3259, GenreCodesToText(store.genres[movie]).replace(QStringLiteral(", "), QStringLiteral(" / ")), 400,
         890 - H);
    if (IsTVSeriesMovie(movie)) {
        if (season) {
            pair(3226, QString::number(season->GetEpisodeCount()), 400, 924 - H);
        } else {
            const TVSeries& series = browser.Series();
            // The browser holds one series at a time. When it belongs to another movie, its counts
            // would be wrong here, so 0 is shown.
            const bool loaded = browser.SeriesMovie() == movie;
            pair(3245, QString::number(loaded ? series.GetSeasonCount() : 0), 400, 924 - H, 640);
            pair(3226, QString::number(loaded ? series.GetEpisodeTotal() : 0), 650, 924 - H, 940);
            // The status is the second part of the field, split at "@": "x@3" gives 3. A field
            // without that part gives an empty text, which toInt turns into 0.
            const int status = store.season[movie].section(u'@', 1, 1).toInt();
            QString statusText = DisplayName(SeriesStatusTexts, status);
            if (statusText.isEmpty()) // no translation of the status names loaded
                statusText = TableText(SeriesStatusNames, status);
            pair(3214, statusText, 950, 924 - H);
        }
    } else {
        pair(1024, FormatDuration(static_cast<int>(store.runningTime[movie]), Settings().ShowDurationInHoursMinutes != 0),
             400, 924 - H);
    }
    pair(1012, store.year[movie], 400, 958 - H, 640);
    // Stored in tenths, and a value of 1000 or more carries an extra 1000 that is not part of the
    // rating: 1075 becomes 75 and is shown as 7.5.
    int rating = static_cast<int>(store.imdbRating[movie]);
    if (rating >= 1000)
        rating -= 1000;
    // The added 0.01 does not change the shown digit of a whole number of tenths: 75 gives 7.51
    // and so "7.5". A rating of 0 gives "0.0", which is left out together with its caption.
    const QString ratingText = QString::asprintf("%0.1f", rating / 10.0 + 0.01);
    if (ratingText != QLatin1String("0.0"))
        pair(3260, ratingText, 650, 958 - H, 1350);
    if (plot)
        Text(painter, PlotText(store.plot[movie]), 400, 1009 - H, 1330, 1179 - H, kSmallPoints, kValueColour, true);
}

void TvModeScreen::PaintFlags(QPainter& painter, const TvModeBrowser& browser)
{
    // Asking whether a flag exists already loads it, so a file that cannot be decoded counts as
    // missing, and the drawing below finds each picture in m_flags.
    const auto exists = [this](const QString& file) { return !Flag(file).isNull(); };
    for (const TvModeFlag& flag : TvModeFlagFiles(MediaFactsFor(browser), exists))
        painter.drawImage(flag.x, 992, Flag(flag.file));
}

void TvModeScreen::PaintList(QPainter& painter, const TvModeBrowser& browser, bool exitButton)
{
    painter.drawImage(QRect(1350, 10, 560, 1060), m_panel);
    const int last = browser.LastPosition();
    const int top = browser.Top();
    const int position = browser.Position();
    // The bar goes down before the rows so that their texts and marks lie on it. The selection is
    // counted from the first shown row: position 7 with a top of 5 puts the bar at 2 * 48 + 30 =
    // 126.
    painter.drawImage(QRect(1370, (position - top) * kRowHeight + kListTop, 500, kRowHeight), m_bar);
    painter.setPen(QPen(Colour(kLabelColour), 1));
    // Inside a series or an open collection, row 0 is not a title of its own, so it gets no seen
    // mark.
    const bool upRow = browser.GetLevel() != TvModeBrowser::Level::Movies || browser.CollectionOpen();
    // Both last and end are positions that are still painted, so the loop runs up to and including
    // end.
    const int end = std::min(last, top + TvModeBrowser::kListRows - 1);
    // The exit button lies over the first shown row: its text ends before
    // the button and its mark waits until the button goes.
    const int exitLeft = exitButton ? 1912 - ExitButtonSize().width() : kWidth;
    for (int p = top; p <= end; ++p) {
        const int y = (p - top) * kRowHeight + kListTop;
        const bool underExit = p == top && exitButton;
        Text(painter, browser.RowText(p), 1380, y + 8, underExit ? std::min(1830, exitLeft - 8) : 1830, y + 42,
             kSmallPoints, kValueColour, false);
        if (!underExit)
            painter.drawLine(1370, y, 1870, y);
        if (p == end)
            painter.drawLine(1370, y + kRowHeight, 1870, y + kRowHeight);
        // The marks start at 1830 and the rows end at 1870, so a button whose left edge is at 1870
        // or beyond leaves the mark of the first row visible.
        if (!(upRow && p == 0) && !(underExit && exitLeft < 1870))
            painter.drawImage(1830, y, browser.RowSeen(p) ? m_seen : m_unseen);
    }
    if (last > TvModeBrowser::kListRows) {
        // The thumb's height is the shown share of the list, but at least 50 pixels so that it can
        // still be seen and gripped in a long one.
        const int h = std::max(50, static_cast<int>(double(TvModeBrowser::kListRows) / last * kScrollRoom));
        int t = top == 0 ? 0 : static_cast<int>(double(top) / last * kScrollRoom);
        // The minimum height can be more than the thumb's share, and near the end of a long list
        // it would then reach past the track. A thumb of 50 therefore starts at 958 at the lowest.
        t = std::min(t, kScrollRoom - h);
        FillRoundedRect(painter, 1888, t + kListTop, 1900, t + h + kListTop, 4, Colour(kTitleColour));
    }
}

void TvModeScreen::PaintHelp(QPainter& painter)
{
    // Twelve pairs of 34 pixels from 122 end at 530, and the panel ends at 572. One more pair
    // still fits; beyond that the panel has to grow.
    painter.drawImage(QRect(80, 10, 1200, 562), m_panel);
    Text(painter, GetText(5800), 120, 42, 1240, 98, kBigPoints, kTitleColour, false);
    int y = 122;
    for (const auto& [key, description] : kHelpPairs) {
        const int end = Text(painter, GetText(key), 120, y, 1240, y + 34, kSmallPoints, kLabelColour, true);
        Text(painter, GetText(description), end + 16, y, 1240, y + 34, kSmallPoints, kValueColour, true);
        y += 34;
    }
}

// Measured once and kept, because both the list and the button need it. The probe is a canvas of
// its own so that the text is measured at the canvas's dots per inch, without a painter from the
// caller. The 16 added each way are margins of 8 on both sides: an advance of 801 gives 201 + 16 =
// 217.
QSize TvModeScreen::ExitButtonSize()
{
    if (m_exitSize.isEmpty()) {
        QImage probe = NewCanvas();
        QPainter painter(&probe);
        const QFontMetrics metrics(PointFont(kFace, 4.0 * kSmallPoints, true), painter.device());
        const QString text = GetText(kExitText);
        m_exitSize = QSize((metrics.horizontalAdvance(text) + 3) / 4 + 16, (metrics.height() + 3) / 4 + 16);
    }
    return m_exitSize;
}

void TvModeScreen::PaintExitButton(QPainter& painter)
{
    const QSize size = ExitButtonSize();
    const int w = size.width();
    const int h = size.height();
    painter.drawImage(QRect(1912 - w, 8, w, h), m_panel);
    // The left edge is the button's own, 1912 - w, plus the margin of 8.
    Text(painter, GetText(kExitText), 1920 - w, 16, 1920, h + 8, kSmallPoints, kTitleColour, false);
    painter.setPen(QPen(Colour(kLabelColour), 1));
    painter.drawLine(1912 - w, 8, 1912, 8);
    painter.drawLine(1912 - w, h + 8, 1912, h + 8);
}

// Centres the canvas in the window at 16:9, with bands at the sides or above and below. A window
// of 2000 x 1000 gives a width of 1777 from x 111; one of 1000 x 1000 gives a height of 562 from y
// 219. An empty window gives an empty rectangle.
QRect TvModeScreen::OutputRect(const QSize& client)
{
    const int w = client.width();
    const int h = client.height();
    if (w <= 0 || h <= 0)
        return QRect();
    // At the canvas's own width it is shown unscaled, which lets Present take its quick path. A
    // window 1200 high gets bands of 60.
    if (w == kWidth)
        return QRect(0, (h - kHeight) / 2, kWidth, kHeight);
    // The limit lies a little above 16:9, so that a window of 1366 x 768, with a ratio of 1.779,
    // takes the branch below and is filled to its full width.
    if (double(w) / h > 1.78) {
        const int width = static_cast<int>(h * 1.7777777777777777);
        return QRect((w - width) / 2, 0, width, h);
    }
    const int height = static_cast<int>(w / 1.7777777777777777);
    return QRect(0, (h - height) / 2, w, height);
}

void TvModeScreen::Present(QImage& frame, const QImage& canvas)
{
    const QSize client = frame.size();
    const QRect out = OutputRect(client);
    // Only the bands are filled: the canvas covers the rest, and a fill of
    // the whole screen costs as much as the picture's own drawing.
    const QRegion bands = QRegion(QRect(QPoint(0, 0), client)) - QRegion(out);
    // Asked once here: asking the frame for its pixels writes to it.
    uchar* const pixels = frame.bits();
    const qsizetype bytesPerLine = frame.bytesPerLine();
    const auto paintRows = [&](int top, int bottom) {
        // A view of the frame's own rows: no pixel is copied.
        QImage rows(pixels + top * bytesPerLine, client.width(), bottom - top, bytesPerLine, frame.format());
        QPainter painter(&rows);
        // Each part paints in window coordinates, and its view cuts off what lies outside its own
        // rows. No two threads write the same row.
        painter.translate(0, -top);
        for (const QRect& band : bands)
            painter.fillRect(band, Qt::black);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(out, canvas);
    };
    // A copy at the canvas' own size is one quick blit; a stretched one is
    // worth the threads.
    const int threads = out.size() == canvas.size() ? 1 : std::clamp(QThread::idealThreadCount(), 1, kPresentThreads);
    // Neighbouring parts share the same rounded border, so no row is left out or painted twice:
    // 1081 rows on 4 threads split at 270, 540 and 810, and the last part takes 271.
    const int height = client.height();
    std::vector<std::thread> helpers;
    helpers.reserve(static_cast<std::size_t>(threads - 1));
    for (int i = 1; i < threads; ++i)
        helpers.emplace_back(paintRows, height * i / threads, height * (i + 1) / threads);
    // The calling thread paints the first part itself, then waits: the helpers use this function's
    // locals, the frame and the canvas by reference.
    paintRows(0, height / threads);
    for (std::thread& helper : helpers)
        helper.join();
}

// Undoes OutputRect: in a window of 1000 x 1000, the point 333, 300 lies 81 below the picture's
// top and becomes 639, 155. A point in a band comes out beyond the canvas, here y 100 as -228, so
// callers must expect coordinates outside it. An empty window gives 0, 0.
QPoint TvModeScreen::MapPointToCanvas(const QPoint& point, const QSize& client)
{
    const QRect out = OutputRect(client);
    if (out.isEmpty())
        return QPoint();
    const QPoint p = point - out.topLeft();
    return QPoint(static_cast<int>(double(kWidth) / out.width() * p.x()),
                  static_cast<int>(double(kHeight) / out.height() * p.y()));
}
