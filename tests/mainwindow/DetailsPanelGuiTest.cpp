// The details panel and the cover strip: the grid, which rows each record
// of the fixture shows, the series, video and runtime texts, the tag chips
// (which never change the record), the rating bars, the collection mode
// with its strip, covers that arrive from the strip's worker, and the two
// hot spots in the main window. Screenshots of a movie, a series and a
// collection.
#include "mainwindow/details/CDetailsPanel.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "collection/FieldTexts.h"
#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/dialog/MainDialog.h"
#include "platform/picture/JpegCodec.h"
#include "tests/collection/support/FixtureCollection.h"
#include "tests/mainwindow/support/MainWindowFixture.h"
#include "ui/CCoverFlow.h"
#include "ui/CoverStripPictures.h"
#include "ui/DpiScale.h"
#include "ui/WebLinks.h"
#include "vocabulary/DisplayNames.h"
#include "vocabulary/MediaTables.h"
#include "vocabulary/VideoTables.h"
#include "vocabulary/VocabularyTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {

// Writes a solid-colour JPEG where the program looks for this movie's cover. The folder is made
// first, because QFile creates a file but not its missing parents. The file closes when the
// function returns, so the cover is on disk before the caller goes on. A failed ASSERT leaves just
// this helper: the failure is recorded, yet the calling test continues without the cover.
void WriteCover(int movie, const QColor& colour)
{
    const QString path = GetThumbnailPath(movie, true);
    QDir().mkpath(QFileInfo(path).path());
    QImage image(300, 420, QImage::Format_RGB888);
    image.fill(colour);
    QString error;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(EncodeJpeg(image, 85, error));
}

// The panel's content for the fixture, without a window.
class DetailsPanelContentTest : public MainWindowTest
{
protected:
    // Brings the program to a known state. The vocabulary copier is registered before the built-in
    // texts load, so it is in place when they do. DatabaseModified is cleared after the fixture is
    // built, so a later non-zero value comes from the test itself. The DPI factor and the settings
    // come last, so they hold whatever the earlier calls left behind; the pixel values in the
    // tests depend on them.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        LanguageTable::SetVocabularyCopier(&CopyVocabularyTexts);
        LanguageTable::Instance().LoadBuiltInTexts();
        startUp();
        BuildFixtureCollection();
        DatabaseModified = 0;
        SetDpiFactor(1.0);
        Settings().ShowCollections = 1;
        Settings().PosterMode = 1;
        Settings().ShowRatings = 0;
        Settings().ShowTomatoMeterScore = 1;
        Settings().ShowMetaScore = 1;
    }

    DetailsPanelContent Content(int movie, int width = 1000, bool collection = false)
    {
        return BuildDetailsContent(movie, collection, 0, width, 1.0, Settings(),
                                   [](const QString& text) { return QSize(7 * int(text.size()), 13); });
    }
};

} // namespace

// At factor 1.0 a cell is 9 pixels wide: 1000 / 9 gives D = 111, and T is 23 less, 88. The cast
// value starts at column 13 and is 75 cells wide, so it ends exactly at T. With the last argument
// false, T shrinks by another 21 cells to 67.
TEST(DetailsGrid, CellsRowsAndDerivedWidths)
{
    const DetailsGrid grid(1000, 1.0, true);
    EXPECT_EQ(grid.D, 111);
    EXPECT_EQ(grid.T, 88);
    EXPECT_EQ(grid.mainWidth, 32);
    EXPECT_EQ(grid.rightColumn, 46);
    EXPECT_EQ(grid.titleWidth, 54);
    EXPECT_EQ(grid.castWidth, 75);
    EXPECT_EQ(grid.longWidth, 96);
    EXPECT_EQ(grid.top250Column, 71);
    EXPECT_EQ(DetailsGrid(1000, 1.0, false).T, 67);
    // Rows 10-14 move up by 4/f, the rows from 15 twice.
    struct Row
    {
        double f;
        int row;
        int y;
    };
    // Rows are 18 / f pixels apart and the result is cut to a whole number. At f = 1.0 row 10 is
    // 180 - 4 = 176 and row 15 is 270 - 8 = 262. At f = 0.8 the pitch is 22.5 and the shift 5, so
    // row 10 is 225 - 5 = 220 and row 15 is 337.5 - 10, cut to 327. A smaller factor therefore
    // makes the grid larger.
    for (const Row& r : {Row{1.0, 0, 0}, Row{1.0, 9, 162}, Row{1.0, 10, 176}, Row{1.0, 14, 248}, Row{1.0, 15, 262},
                         Row{1.0, 19, 334}, Row{0.8, 10, 220}, Row{0.8, 15, 327}})
        EXPECT_EQ(DetailsGrid(1000, r.f, true).RowY(r.row), r.y) << r.f << " row " << r.row;
    // Columns are 9 / f pixels wide after a margin of 10 / f. Column 26 is 26 * 9 + 10 = 244; at f
    // = 0.8 column 13 is 146.25 + 12.5 = 158.75, cut to 158.
    EXPECT_EQ(grid.ColumnX(0), 10);
    EXPECT_EQ(grid.ColumnX(26), 244);
    EXPECT_EQ(DetailsGrid(1000, 0.8, true).ColumnX(13), 158);
}

TEST_F(DetailsPanelContentTest, RowsShownForEachRecord)
{
    using namespace Fixture;
    // Gives this collection member an alternative title as well, so that the two compete for row 1
    // in the cases below.
    Store().alsoKnownAs[Alien3] = QStringLiteral("Alien\u00b3");
    // Labels are identified by their text number. One in shown must have a field in the content;
    // one in hidden must give a null pointer from Field(), which is how a row that is left out
    // appears to callers.
    struct Case
    {
        int movie;
        int width;
        QVector<int> shown;
        QVector<int> hidden;
    };
    // The width matters for the record with both titles: T is 88 cells at 1000 pixels and 155 - 23
    // = 132 at 1400, and the half column for the collection is (T - 42) / 2, so 23 cells against
    // 45. The narrower one is not enough and the collection is dropped rather than squeezed in.
    const Case cases[] = {
        // A plain movie: always-drawn rows, no tagline, tags, version, Top 250 or size.
        {TheEnd, 1000, {1011, 1020, 1013, 1014, 1015, 1016, 1017, 1113, 1018, 1146, 1032, 1030, 1036, 1043, 1031,
                        1012, 1023, 1024, 1038, 1081, 3216, 1098, 1037, 3238, 1022, 1021},
         {1034, 3263, 3250, 3272, 1035, 3214, 3237, 1099, 1082, 1075}},
        // An alternative title; no collection.
        {Amelie, 1000, {1034}, {3263}},
        // In a collection without an alternative title: the collection on row 1.
        {Alien, 1000, {3263, 3272}, {1034}},
        // Both: the collection beside the alternative title only when the half width allows it.
        {Alien3, 1000, {1034}, {3263}},
        {Alien3, 1400, {1034, 3263}, {}},
        // A series: status and network in place of version and studio.
        {BreakingBad, 1000, {3214, 1082}, {1035, 1081}},
        {LoveActually, 1000, {3237}, {}},
        {Metropolis, 1000, {1035}, {1023}},
        {ThirdMan, 1000, {3272}, {}},
    };
    for (const Case& c : cases) {
        const DetailsPanelContent content = Content(c.movie, c.width);
        for (const int label : c.shown)
            EXPECT_NE(content.Field(label), nullptr) << Store().title[c.movie].toStdString() << " lacks " << label;
        for (const int label : c.hidden)
            EXPECT_EQ(content.Field(label), nullptr) << Store().title[c.movie].toStdString() << " shows " << label;
    }
    // The half-column collection stands at column (T - 42) / 2 with an 11-cell label.
    const DetailsField* collection = Content(Fixture::Alien3, 1400).Field(3263);
    ASSERT_NE(collection, nullptr);
    EXPECT_EQ(collection->labelRect.left(), int(((155 - 23 - 42) / 2) * 9 + 10));
    EXPECT_EQ(collection->value, QStringLiteral("Alien Collection"));

    // Nothing for no movie or a slot beyond the store.
    EXPECT_TRUE(Content(-1).fields.isEmpty());
    EXPECT_TRUE(Content(Store().SlotCount()).fields.isEmpty());
}

TEST_F(DetailsPanelContentTest, FieldPlacesAndTexts)
{
    using namespace Fixture;
    const DetailsPanelContent content = Content(TheEnd);
    const DetailsField* title = content.Field(1011);
    ASSERT_NE(title, nullptr);
    // A label is 13 cells wide, 117 pixels, and starts at the 10 pixel margin. Its value begins
    // one cell later at column 14, which is 14 * 9 + 10 = 136. A line of text is 14 pixels high
    // although rows are 18 apart.
    EXPECT_EQ(title->labelRect, QRect(10, 0, 117, 14));
    EXPECT_EQ(title->valueRect, QRect(136, 0, 54 * 9, 14));
    EXPECT_EQ(title->value, QStringLiteral("The End"));
    const DetailsField* cast = content.Field(1015);
    ASSERT_NE(cast, nullptr);
    EXPECT_EQ(cast->lines, 2);
    EXPECT_EQ(cast->valueRect.height(), 28);
    EXPECT_TRUE(cast->value.contains(QStringLiteral("Tom Hanks")));
    // The clickable cast area is larger than the cast's value: it starts at 13 * 9 = 117 without
    // the margin, and covers two full rows of 18 from row 8 (y = 144), where the text itself takes
    // 2 * 14 = 28.
    EXPECT_EQ(content.castRect, QRect(117, 144, 75 * 9, 36));
    // Medium at row 10 with the source beside it at column 26.
    EXPECT_EQ(content.Field(1016)->labelRect.top(), 176);
    EXPECT_EQ(content.Field(1017)->labelRect.left(), 244);
    EXPECT_EQ(content.Field(1017)->valueRect.width(), (32 - 23) * 9);
    // The right column starts at T - 42 = 46.
    EXPECT_EQ(content.Field(1012)->labelRect.left(), 46 * 9 + 10);
    EXPECT_EQ(content.Field(1023)->value, CountryDisplayName(QStringLiteral("USA")));
    // Row 17: the date added and the seen state; the storyline three lines at row 19.
    EXPECT_EQ(content.Field(1030)->labelRect.top(), 17 * 18 - 8);
    EXPECT_EQ(content.Field(1031)->valueRect.height(), 42);
    // Comments stop at the first line break.
    EXPECT_EQ(Content(Casablanca).Field(1043)->value, QStringLiteral("Line one"));
    // Badge and Metascore box.
    EXPECT_TRUE(content.badgeShown);
    // The badge hangs on the right column, 46 + 11 = 57, giving x = 57 * 9 + 14 = 527, and sits 2
    // pixels above row 12 at y = 210. The Metascore box is placed from T instead, 792 - 44 = 748,
    // and stands on row 12 itself at 212. Both move with the panel's width.
    EXPECT_EQ(content.badgeRect, QRect((46 + 11) * 9 + 14, 12 * 18 - 4 - 2, 180, 42 - 8));
    EXPECT_EQ(content.metascoreRect, QRect(88 * 9 - 44, 212, 28, 28));
    Settings().ShowTomatoMeterScore = 0;
    Settings().ShowMetaScore = 0;
    // Both score settings are off here, which removes the badge, the box and the field with label
    // 3238. The earlier content keeps its values, since it was built before the change.
    const DetailsPanelContent bare = Content(TheEnd);
    EXPECT_FALSE(bare.badgeShown);
    EXPECT_FALSE(bare.metascoreShown);
    EXPECT_EQ(bare.Field(3238), nullptr);
}

TEST_F(DetailsPanelContentTest, SeriesVideoAndRuntimeTexts)
{
    using namespace Fixture;
    // Status code 2 with 62 episodes.
    const DetailsPanelContent series = Content(BreakingBad);
    EXPECT_EQ(series.Field(3214)->value, DisplayName(SeriesStatusTexts, 2));
    EXPECT_FALSE(series.Field(3214)->value.isEmpty());
    EXPECT_EQ(series.Field(1024)->value, QStringLiteral("62 episodes, 98 minutes"));
    // An episode count of 0 drops the episode part and leaves the duration alone. This change
    // stays in the store, so the next checks on the same series also see no episodes.
    Store().season[BreakingBad] = QStringLiteral("1-5@2@0");
    EXPECT_EQ(DetailsRuntimeText(BreakingBad, false), QStringLiteral("98 minutes"));
    Store().runningTime[BreakingBad] = 130;
    // The second argument is handed on as the flag of FormatDuration, so the text must match that
    // function's own result. An unknown running time gives an empty text, with no placeholder.
    EXPECT_EQ(DetailsRuntimeText(BreakingBad, true), FormatDuration(130, true));
    Store().runningTime[BreakingBad] = kNone;
    EXPECT_EQ(DetailsRuntimeText(BreakingBad, false), QString());

    // Version text with the 3D kind.
    EXPECT_EQ(DetailsVersionText(ToyStory), Get3DText(0x08, true));
    Store().version[ToyStory] = 3;
    EXPECT_EQ(DetailsVersionText(ToyStory), DetailsVersionText(Metropolis) + QStringLiteral(" - ") + Get3DText(0x08, true));

    // Codec, bit depth, HDR and container, each when known.
    const QString codec14 = EntryOrEmpty(VideoCodecNames, 14).toString();
    ASSERT_FALSE(codec14.isEmpty());
    EXPECT_EQ(DetailsVideoText(20114, 0), codec14 + u' ' + DisplayName(BitDepthTexts, 2) + u' ' + DisplayName(ContainerTexts, 1));
    // An HDR kind other than "No" goes between bit depth and container.
    constexpr quint32 hdr10 = 1u << 8;
    // Makes sure this bit really names an HDR kind. If its text were the same as text 1054, the
    // function would be expected to leave it out and the next comparison would test another case.
    ASSERT_NE(GetHdrText(hdr10), GetText(1054));
    EXPECT_EQ(DetailsVideoText(20114, hdr10), codec14 + u' ' + DisplayName(BitDepthTexts, 2) + u' ' + GetHdrText(hdr10)
                                                  + u' ' + DisplayName(ContainerTexts, 1));
    // With codec digits 00 the result is text 3244 alone, even though bit depth 2 and container 1
    // are present. A plain 14 has zeros for those two and gives just the codec name, with no
    // trailing spaces. kNone gives an empty text.
    EXPECT_EQ(DetailsVideoText(20100, 0), GetText(3244));
    EXPECT_EQ(DetailsVideoText(14, 0), codec14);
    EXPECT_EQ(DetailsVideoText(kNone, 0), QString());
}

TEST_F(DetailsPanelContentTest, TagChipsSkipUnknownTagsAndChangeNothing)
{
    using namespace Fixture;
    const DetailsPanelContent third = Content(ThirdMan);
    ASSERT_EQ(third.chips.size(), 1);
    EXPECT_EQ(third.chips[0].text, QStringLiteral("Classic"));
    // Tag 99 has no entry in the tag list, so it gets no chip, but it must remain in the record.
    // Building the content for display must neither clean up the stored list nor mark the database
    // as modified.
    EXPECT_EQ(Store().tags[ThirdMan], QStringLiteral("1,99"));
    EXPECT_EQ(DatabaseModified.load(), 0);

    // Sorted by name; the first chip starts at column 14 of row 3.
    Store().tags[Alien] = QStringLiteral("2,1");
    // The record stores "2,1", yet the chips come out by name, "Classic" before "Sci-Fi", so the
    // stored order has no influence on the display.
    const DetailsPanelContent alien = Content(Alien);
    ASSERT_EQ(alien.chips.size(), 2);
    EXPECT_EQ(alien.chips[0].text, QStringLiteral("Classic"));
    EXPECT_EQ(alien.chips[1].text, QStringLiteral("Sci-Fi"));
    EXPECT_EQ(alien.chips[0].rect.topLeft(), QPoint(14 * 9 + 10, 3 * 18 - 2));
    // A chip is its text plus 12 pixels: "Classic" gives 49 + 12 = 61, from x = 136 to 196.
    // QRect::right() is the last pixel inside the rectangle, hence the + 1 before the gap of 4,
    // which puts the next chip at 201.
    EXPECT_EQ(alien.chips[0].rect.width(), 7 * 7 + 12);
    EXPECT_EQ(alien.chips[1].rect.left(), alien.chips[0].rect.right() + 1 + 4);

    // Chips that do not fit wrap once to a second line, then stop.
    for (int i = 0; i < 12; ++i) {
        Store().tagIds.append(quint32(10 + i));
        Store().tagNames.append(QStringLiteral("Tag%1 long name").arg(i, 2, 10, QChar('0')));
        Store().tagColors.append(0xFF);
    }
    QStringList ids;
    for (int i = 0; i < 12; ++i)
        ids << QString::number(10 + i);
    Store().tags[Alien] = ids.join(u',');
    const DetailsPanelContent many = Content(Alien);
    ASSERT_GT(many.chips.size(), 1);
    ASSERT_LT(many.chips.size(), 12);
    const int limit = (32 + 13) * 9;
    const int firstTop = many.chips[0].rect.top();
    int lines = 1;
    // Counts the lines from changes in the top edge between neighbours. This works because the
    // chips are listed in the order they are placed, line by line.
    for (int i = 0; i < many.chips.size(); ++i) {
        EXPECT_LE(many.chips[i].rect.right() + 1, limit) << i;
        if (i > 0 && many.chips[i].rect.top() != many.chips[i - 1].rect.top())
            ++lines;
    }
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(many.chips.last().rect.top(), firstTop + 13 + 7);
    // Tag colours keep red in the lowest byte, so 0xFF is pure red. Read in the usual RGB order it
    // would come out blue.
    EXPECT_EQ(many.chips[0].colour, QColor(255, 0, 0));
}

TEST_F(DetailsPanelContentTest, RatingBarsBySetting)
{
    using namespace Fixture;
    struct Case
    {
        int mode;
        int width;
        QVector<int> barX;
        QVector<int> labels;
    };
    // Mode 0 shows the IMDb bar, 1 the user rating, 2 both and 3 neither. The IMDb bar starts 9
    // pixels further right than the user's, at 136 against 127. In mode 2 the second bar needs T
    // above 58 + 47 = 105: at 1400 pixels T is 132 and it appears at 71 * 9 + 10 = 649, at 1000
    // pixels T is 88 and just the IMDb bar remains.
    const Case cases[] = {
        {0, 1000, {13 * 9 + 10 + 9}, {1021}},
        {1, 1000, {13 * 9 + 10}, {1075}},
        // Both need room for the user rating at column 71 (58 + 47 < T).
        {2, 1400, {13 * 9 + 10 + 9, 71 * 9 + 10}, {1021, 1075}},
        {2, 1000, {13 * 9 + 10 + 9}, {1021}},
        {3, 1000, {}, {}},
    };
    for (const Case& c : cases) {
        Settings().ShowRatings = c.mode;
        const DetailsPanelContent content = Content(TheEnd, c.width);
        // Stops the test when the number of bars is wrong, because the loop below and the check of
        // bars[0] index into the list.
        ASSERT_EQ(content.bars.size(), c.barX.size()) << c.mode << " " << c.width;
        for (int i = 0; i < c.barX.size(); ++i) {
            EXPECT_EQ(content.bars[i].rect, QRect(c.barX[i], 14 * 18 - 4, 29 * 9, 28)) << c.mode;
        }
        for (const int label : c.labels)
            EXPECT_NE(content.Field(label), nullptr) << c.mode;
        if (c.mode == 1) {
            EXPECT_TRUE(content.bars[0].orange);
        }
    }
    // The IMDb bar is green for a movie with a TheMovieDb id; a marked
    // rating loses its 1000.
    Settings().ShowRatings = 0;
    Store().imdbRating[Heat] = 64;
    EXPECT_TRUE(Content(Heat).bars[0].green);
    EXPECT_EQ(Content(Heat).bars[0].value, 64);
    // The mark is 1000 added to the stored rating, so 1064 is still drawn as 64. The marked rating
    // also loses the green colour, though the movie is the same one as above.
    Store().imdbRating[Heat] = 1064;
    EXPECT_FALSE(Content(Heat).bars[0].green);
    EXPECT_EQ(Content(Heat).bars[0].value, 64);
    EXPECT_FALSE(Content(TheEnd).bars[0].green);
    Settings().ShowRatings = 1;
    EXPECT_EQ(Content(LoveActually).bars[0].value, 75);
}

// Selecting one member has to bring up the entire collection. The same movie is set under both
// sort modes, so the changed order can come from the setting alone and not from which member was
// chosen.
TEST_F(DetailsPanelContentTest, CollectionModeListsTheMembersInTheirOrder)
{
    using namespace Fixture;
    QWidget host;
    CDetailsPanel panel(&host);
    struct Case
    {
        int sortMode;
        QVector<int> members;
    };
    for (const Case& c : {Case{2, {Alien, Aliens, Alien3}}, Case{3, {Alien3, Aliens, Alien}}}) {
        Settings().SortInGroupsMode = c.sortMode;
        panel.SetMovie(Aliens);
        EXPECT_TRUE(panel.IsCollectionMode());
        EXPECT_EQ(panel.CoverFlow().GetItems(), c.members) << c.sortMode;
    }
    // In this mode the movie rows give way to the collection's name and member count. The title
    // field is gone and the cast area is empty, so there is nothing to click where the strip
    // stands. The strip begins at row 2 (y = 36) and is (88 - 5) * 9 = 747 pixels wide and 12 * 18
    // + 16 = 232 high.
    const DetailsPanelContent content = panel.ContentFor(1000);
    ASSERT_NE(content.Field(3263), nullptr);
    EXPECT_EQ(content.Field(3263)->value, QStringLiteral("Alien Collection"));
    EXPECT_EQ(content.Field(3270)->value, QStringLiteral("3"));
    EXPECT_EQ(content.Field(1011), nullptr);
    EXPECT_TRUE(content.castRect.isEmpty());
    EXPECT_EQ(content.stripRect, QRect(10, 36, (88 - 5) * 9, 12 * 18 + 16));

    // No collection mode without collections, inside a collection's own
    // view, or over plain search results.
    Settings().ShowCollections = 0;
    // SetMovie is called again after each change, since the checks are about the mode the panel
    // takes when a movie is set. It also has to empty the strip, or the members of the previous
    // mode would remain in it.
    panel.SetMovie(Aliens);
    EXPECT_FALSE(panel.IsCollectionMode());
    EXPECT_EQ(panel.CoverFlow().GetItemCount(), 0);
    Settings().ShowCollections = 1;
    Views().ShowResultRows = true;
    panel.SetMovie(Aliens);
    EXPECT_FALSE(panel.IsCollectionMode());
    // The view flags add up from here on. Filtered results bring the collection mode back although
    // result rows are still shown, and the view of a collection's own rows then switches it off
    // again with both other flags still set.
    Views().ResultsFiltered = true;
    panel.SetMovie(Aliens);
    EXPECT_TRUE(panel.IsCollectionMode());
    Views().ShowCollectionRows = true;
    panel.SetMovie(Aliens);
    EXPECT_FALSE(panel.IsCollectionMode());
    panel.SetMovie(TheEnd);
    EXPECT_FALSE(panel.IsCollectionMode());
}

TEST_F(DetailsPanelContentTest, PaintsNothingWithoutAMovieOrWhileADatabaseLoads)
{
    QWidget host;
    CDetailsPanel panel(&host);
    // Fills an image with magenta, draws the panel over it and reports whether a pixel near the
    // corner changed. An unchanged pixel means that not even the background was painted. RGB32
    // pixels read back fully opaque, so they can be compared directly with the colour's rgb()
    // value.
    const auto painted = [&panel] {
        QImage image(800, 400, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        panel.Draw(painter, 0, 0, 800, 400);
        painter.end();
        return image.pixel(2, 2) != QColor(Qt::magenta).rgb();
    };
    EXPECT_FALSE(painted());
    panel.SetMovie(Fixture::TheEnd);
    EXPECT_TRUE(painted());
    EXPECT_FALSE(panel.GetCastRect().isEmpty());
    {
        // The hold lasts to the end of this block, so drawing is suppressed inside it while the
        // current movie stays set.
        LoadingDatabaseHold loading;
        EXPECT_FALSE(painted());
    }
    // A movie index the store no longer has (after a reload) is no movie.
    panel.SetMovie(Store().SlotCount() + 3);
    EXPECT_EQ(panel.CurrentMovie(), -1);
    EXPECT_FALSE(painted());
    EXPECT_TRUE(panel.GetCastRect().isEmpty());
}

TEST_F(DetailsPanelContentTest, CoverStripStopsAtTheWidthAndTakesCoversFromItsWorker)
{
    using namespace Fixture;
    // Items start at 6 with a step of int(118 * zoom + 12).
    struct Case
    {
        int items;
        int width;
        double zoom;
        int shown;
    };
    // An item counts as soon as its left edge is not beyond the width, even if hardly any of it is
    // visible. At zoom 1.2 the step is int(153.6) = 153, so the second item starts at 159: width
    // 159 shows two, 158 one. At zoom 1.0 the fourth starts at 6 + 3 * 130 = 396, so it counts at
    // 400 but not at 395.
    for (const Case& c : {Case{3, 1000, 1.2, 3}, Case{3, 300, 1.2, 2}, Case{3, 159, 1.2, 2}, Case{3, 158, 1.2, 1},
                          Case{5, 400, 1.0, 4}, Case{5, 395, 1.0, 3}, Case{0, 400, 1.0, 0}})
        EXPECT_EQ(CCoverFlow::VisibleItemCount(c.items, c.width, c.zoom), c.shown) << c.width << " " << c.zoom;
    EXPECT_EQ(CCoverFlow::ItemLeft(2, 1.2), 6 + 2 * 153);

    WriteCover(Alien, QColor(200, 20, 20));
    CCoverFlow strip;
    strip.SetBackgroundColor(QColor(0xEE, 0xF1, 0xF5));
    strip.SetZoom(1.0);
    strip.SetItems({Alien, Aliens, Alien3});
    // Covers are loaded on a worker, so the test has to wait until it is idle before looking one
    // up; otherwise a missing picture could simply mean that it is not decoded yet.
    strip.Pictures().WaitForIdle();
    const QString alienCover = GetThumbnailPath(Alien, true);
    Picture* cover = strip.Pictures().Find(alienCover);
    ASSERT_NE(cover, nullptr);
    // The file is 420 pixels high, so this shows that the strip keeps a reduced picture. A movie
    // without a cover file gives a null pointer, even after the worker has finished.
    EXPECT_LE(cover->GetHeight(), 161);
    EXPECT_EQ(strip.Pictures().Find(GetThumbnailPath(Aliens, true)), nullptr);

    QImage shot(600, 200, QImage::Format_RGB32);
    shot.fill(Qt::black);
    {
        QPainter painter(&shot);
        strip.Draw(painter, 0, 0, 600, 200);
    }
    // The red cover in the first case; the rest of the strip in the background.
    bool red = false;
    // Looks for one reddish pixel inside the first item, which spans x 6 to 123. The thresholds
    // are looser than the written colour (200, 20, 20), because JPEG compression and scaling may
    // shift it. The third item ends at 266 + 118 = 384, so x = 590 lies past the last one and must
    // show the background.
    for (int x = 6; x < 6 + 118 && !red; ++x)
        for (int y = 20; y < 180 && !red; ++y)
            red = QColor(shot.pixel(x, y)).red() > 160 && QColor(shot.pixel(x, y)).green() < 60;
    EXPECT_TRUE(red);
    EXPECT_EQ(QColor(shot.pixel(590, 100)), QColor(0xEE, 0xF1, 0xF5));
    EXPECT_TRUE(shot.save(TestScreenshotFolder() + QStringLiteral("/cover-strip.png"), "PNG"));

    // A cover changed on disk is decoded again; a removed one goes.
    WriteCover(Alien, QColor(20, 20, 200));
    {
        // Moves the modification time five seconds ahead, so it differs from the first cover's
        // even if both were written within the file system's time resolution. The file has to be
        // open, as setFileTime works on an open file.
        QFile touched(alienCover);
        ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
        touched.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    }
    strip.SetItems({Alien, Aliens});
    strip.Pictures().WaitForIdle();
    // Looked up again after the reload, instead of using the pointer from before, so the check
    // reads what the strip holds now. The centre of the picture is sampled, away from any effects
    // at the edges.
    cover = strip.Pictures().Find(alienCover);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(QColor(cover->GetImage().pixel(cover->GetWidth() / 2, cover->GetHeight() / 2)).blue(), 200);
    // The strip is given the movie again after its file is deleted. The picture held from before
    // must then be dropped, not served from memory.
    QFile::remove(alienCover);
    strip.SetItems({Alien});
    strip.Pictures().WaitForIdle();
    EXPECT_EQ(strip.Pictures().Find(alienCover), nullptr);
}

// The panel in the main window.
class DetailsPanelInMainWindow : public FixtureWindowTest
{
protected:
    // The opener installed by a test captures a local list by reference, so it must not be called
    // once the test body has ended. Clearing it here also covers a body that was cut short by a
    // failed ASSERT.
    void TearDown() override
    {
        SetWebOpener({});
        FixtureWindowTest::TearDown();
    }
};

TEST_F(DetailsPanelInMainWindow, PaintsTheCurrentMovieAndAnswersItsHotSpots)
{
    using namespace Fixture;
    setSetting(QStringLiteral("ShowMovieDetails"), 1);
    setSetting(QStringLiteral("Bookshelf"), 1);
    QStringList opened;
    // Records the addresses instead of starting a browser. Returning true tells the caller that
    // the link was opened.
    SetWebOpener([&](const QUrl& url) {
        opened << url.toString();
        return true;
    });
    run([&](MainDialog& dialog) {
        dialog.resize(1100, 800);
        QApplication::processEvents();
        CDetailsPanel& panel = dialog.DetailsPanel();
        // Selects a movie through the list, as a user would, and lets the events run so the
        // selection reaches the panel. repaint() draws at once, so the hot spots read afterwards
        // belong to this movie. A failed ASSERT in here leaves the lambda, not the test.
        const auto select = [&](int movie) {
            dialog.List()->SelectRow(GetRowOfMovie(movie));
            QApplication::processEvents();
            ASSERT_EQ(panel.CurrentMovie(), movie);
            dialog.repaint();
        };
        select(Casablanca);
        const QRect area = dialog.DetailsPanelRect();
        ASSERT_FALSE(area.isEmpty());
        EXPECT_EQ(area.top(), dialog.height() - dialog.DetailsHeight() + 12);
        ASSERT_FALSE(panel.GetCastRect().isEmpty());
        EXPECT_TRUE(dialog.grab().toImage().save(TestScreenshotFolder() + QStringLiteral("/details-movie.png"), "PNG"));

        // The cast: hand cursor, and the editor on its second page.
        const QPoint cast = area.topLeft() + panel.GetCastRect().center();
        QTest::mouseMove(&dialog, cast);
        QMouseEvent move(QEvent::MouseMove, cast, dialog.mapToGlobal(cast), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // Sent directly, so the dialog has handled the move before the cursor is read; the
        // simulated move above might be delivered later.
        QApplication::sendEvent(&dialog, &move);
        EXPECT_EQ(dialog.cursor().shape(), Qt::PointingHandCursor);
        QSignalSpy editor(&dialog, &MainDialog::movieEditorRequested);
        QTest::mouseClick(&dialog, Qt::LeftButton, {}, cast);
        ASSERT_EQ(editor.count(), 1);
        // The request carries the movie's index and 4 as the value for the page.
        EXPECT_EQ(editor[0][0].toInt(), Casablanca);
        EXPECT_EQ(editor[0][1].toInt(), 4);
        const QPoint away = area.topLeft() + QPoint(5, 5);
        QMouseEvent leave(QEvent::MouseMove, away, dialog.mapToGlobal(away), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &leave);
        EXPECT_NE(dialog.cursor().shape(), Qt::PointingHandCursor);

        // The Metascore box opens the critic reviews only with an IMDb id.
        const QPoint metascore = area.topLeft() + panel.GetMetascoreRect().center();
        QTest::mouseClick(&dialog, Qt::LeftButton, {}, metascore);
        EXPECT_TRUE(opened.isEmpty());
        select(Heat);
        QTest::mouseClick(&dialog, Qt::LeftButton, {}, area.topLeft() + panel.GetMetascoreRect().center());
        EXPECT_EQ(opened, QStringList{Settings().ImdbSite + QStringLiteral("/title/tt0113277/criticreviews")});

        // Tag chips, the score badge and a Metascore.
        Store().scores[Heat] = 75 * 1000000 + 90 * 1000 + 72;
        Store().tags[Heat] = QStringLiteral("2,1,99");
        Store().tagColors[0] = 0x2F6B2F;
        Store().tagColors[1] = 0x8B3A1A;
        Store().imdbRating[Heat] = 76;
        select(Heat);
        EXPECT_EQ(panel.ContentFor(dialog.width()).chips.size(), 2);
        EXPECT_TRUE(dialog.grab().toImage().save(TestScreenshotFolder() + QStringLiteral("/details-scores.png"), "PNG"));

        select(BreakingBad);
        EXPECT_TRUE(dialog.grab().toImage().save(TestScreenshotFolder() + QStringLiteral("/details-series.png"), "PNG"));

        // Hidden panel: no hot spots.
        dialog.SetDetailsShown(false);
        QTest::mouseClick(&dialog, Qt::LeftButton, {}, cast);
        EXPECT_EQ(editor.count(), 1);
        dialog.SetDetailsShown(true);
    });
}

TEST_F(DetailsPanelInMainWindow, ShowsACollectionWithItsStrip)
{
    using namespace Fixture;
    setSetting(QStringLiteral("ShowCollections"), 1);
    setSetting(QStringLiteral("ShowMovieDetails"), 1);
    setSetting(QStringLiteral("Bookshelf"), 1);
    run([&](MainDialog& dialog) {
        dialog.resize(1100, 800);
        // Two of the three members get a cover, so the picture also shows how the strip draws one
        // without. They are written before the row is selected, so the files exist when the worker
        // looks for them.
        WriteCover(Alien, QColor(200, 20, 20));
        WriteCover(Alien3, QColor(20, 160, 40));
        // One of the two members may have no row of its own in the list, so the other is taken
        // then. Either will do, as both belong to the same collection.
        const int row = GetRowOfMovie(Aliens) >= 0 ? GetRowOfMovie(Aliens) : GetRowOfMovie(Alien);
        ASSERT_GE(row, 0);
        dialog.List()->SelectRow(row);
        QApplication::processEvents();
        CDetailsPanel& panel = dialog.DetailsPanel();
        ASSERT_TRUE(panel.IsCollectionMode());
        EXPECT_EQ(panel.CoverFlow().GetItemCount(), 3);
        // Waits for the worker and then repaints, so the screenshot contains the covers and not
        // the state before they arrived.
        panel.CoverFlow().Pictures().WaitForIdle();
        dialog.repaint();
        EXPECT_TRUE(panel.GetCastRect().isEmpty());
        EXPECT_TRUE(
            dialog.grab().toImage().save(TestScreenshotFolder() + QStringLiteral("/details-collection.png"), "PNG"));
    });
}
