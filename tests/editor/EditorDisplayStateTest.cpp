// The movie editor's display state as a function of its record model:
// enabled, shown and read-only controls, captions, links and the cast strip,
// and where the strip starts after an arrow or a scroll-bar move.
#include "editor/model/CastStripMoves.h"
#include "editor/model/EditorControlIds.h"
#include "editor/model/EditorDisplayState.h"
#include "editor/model/MovieEditorModel.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "collection/MovieStore.h"
#include "tests/collection/support/StoreTestSupport.h"

namespace {
using namespace EditorId;

// Compares the computed state with the record in the model. The state is a value worked out anew
// by each Compute, so a test changes the model or the fields below, computes again and can still
// hold the earlier state beside it.
class EditorDisplayStateTest : public StoreTest
{
protected:
    // Gathers what the display needs besides the record. The slot count of 120 is made up and not
    // read from the store; it turns up in the window caption of an existing movie.
    EditorDisplayState Compute(int tab = 0)
    {
        EditorDisplayInputs in;
        in.tab = tab;
        in.slotCount = 120;
        in.coverIsDefault = coverIsDefault;
        in.noBackdrop = noBackdrop;
        in.firstVisibleCast = firstVisibleCast;
        return ComputeEditorDisplay(model, in);
    }
    // Names and keys are parallel arrays, so both must grow together. The position an actor gets
    // here is the number a cast string refers to.
    static void AddActor(const QString& name, const QString& key)
    {
        Store().actorNames.append(name);
        Store().actorKeys.append(key);
    }

    MovieEditorModel model;
    // These stand for what the window knows and the record does not. A test sets them before
    // Compute; the starting values mean placeholder cover, no backdrop and a strip at its first
    // member.
    bool coverIsDefault = true;
    bool noBackdrop = true;
    int firstVisibleCast = 0;
};

TEST_F(EditorDisplayStateTest, TheLockDisablesEditingAndCancel)
{
    model.SetTitle(QStringLiteral("Film"));
    model.SetChecked(ThreeD, false);
    EditorDisplayState open = Compute();
    EXPECT_TRUE(open.Enabled(1403));
    EXPECT_TRUE(open.Enabled(1031));
    EXPECT_FALSE(open.Enabled(SideBySide)) << "3D kinds only while 3D is checked";
    EXPECT_FALSE(open.ReadOnly(Title));
    EXPECT_TRUE(open.userBarClickable);

    model.SetChecked(Locked, true);
    const EditorDisplayState locked = Compute();
    for (int id : LockedControls())
        EXPECT_FALSE(locked.Enabled(id)) << id;
    for (int id : ReadOnlyWhenLockedEdits())
        EXPECT_TRUE(locked.ReadOnly(id)) << id;
    // The loops above would pass on a shortened list, so the sizes are pinned. Adding a control to
    // either list means changing the number here.
    EXPECT_EQ(LockedControls().size(), 48u);
    EXPECT_EQ(ReadOnlyWhenLockedEdits().size(), 15u);
    // The lock's own check box must stay usable, or a locked record could not be unlocked.
    EXPECT_TRUE(locked.Enabled(Locked));
    EXPECT_FALSE(locked.Enabled(1031));
    EXPECT_FALSE(locked.Enabled(1572));
    EXPECT_FALSE(locked.userBarClickable);

    model.SetChecked(Locked, false);
    // 3D is checked together with the unlocking, so SideBySide needs both conditions to come back.
    model.SetChecked(ThreeD, true);
    const EditorDisplayState unlocked = Compute();
    EXPECT_TRUE(unlocked.Enabled(1403));
    EXPECT_TRUE(unlocked.Enabled(SideBySide));
    EXPECT_FALSE(unlocked.ReadOnly(Plot));

    // Read-only opening: the same, and the picture buttons too.
    model.SetReadOnly(1);
    // With the placeholder cover, 1073 is disabled anyway, and the check below would prove nothing
    // about read-only opening.
    coverIsDefault = false;
    const EditorDisplayState readOnly = Compute();
    EXPECT_FALSE(readOnly.Enabled(1068));
    EXPECT_FALSE(readOnly.Enabled(1073));
    EXPECT_TRUE(readOnly.ReadOnly(Title));
}

TEST_F(EditorDisplayStateTest, ActionButtonsFollowTheFields)
{
    EXPECT_FALSE(Compute().Enabled(1));
    model.SetTitle(QStringLiteral("Film"));
    // Button 4 is tested after this call and with a title present; editing an existing record
    // turns it off again although the permission was given.
    model.EnableAddAndContinue();
    EXPECT_TRUE(Compute().Enabled(1));
    EXPECT_TRUE(Compute().Enabled(4));
    model.SetEditingExisting(true);
    EXPECT_FALSE(Compute().Enabled(4));

    // The location decides the state and caption of button 12: a web address gives text 1108, a
    // file path text 1047.
    model.SetLocation(QStringLiteral("https://example.com/film"));
    EditorDisplayState state = Compute();
    EXPECT_TRUE(state.Enabled(12));
    EXPECT_EQ(state.Text(12), GetText(1108));
    model.SetLocation(QStringLiteral("/films/film.mkv"));
    state = Compute();
    EXPECT_TRUE(state.Enabled(12));
    EXPECT_EQ(state.Text(12), GetText(1047));
    EXPECT_FALSE(state.Enabled(3));
    // A bracketed disc name in front turns the two buttons round: 12 is disabled and 3 enabled,
    // the reverse of the plain path above.
    model.SetLocation(QStringLiteral("[DISC]/film.txt"));
    state = Compute();
    EXPECT_FALSE(state.Enabled(12));
    EXPECT_TRUE(state.Enabled(3));

    model.SetEditMode(1);
    // Row 0 has nothing before it, so 8 is off; row 2 has. Button 7 would need a row after the
    // current one, and the view is empty.
    model.SetRow(0);
    EXPECT_FALSE(Compute().Enabled(8));
    model.SetRow(2);
    EXPECT_TRUE(Compute().Enabled(8));
    EXPECT_FALSE(Compute().Enabled(7)) << "no view rows: nothing after";

    // The setting swaps the single minutes field for an hours and a minutes field. No new model
    // value is needed, as the setting is read when the state is computed.
    Settings().ShowDurationInHoursMinutes = 1;
    state = Compute(0);
    EXPECT_FALSE(state.Visible(Minutes));
    EXPECT_TRUE(state.Visible(Hours));
    EXPECT_TRUE(state.Visible(MinutesPart));
    // The tab outranks the setting: on tab 2 neither form of the duration is shown.
    state = Compute(2);
    for (int id : {Minutes, Hours, MinutesPart, 1113, 1124, 1128})
        EXPECT_FALSE(state.Visible(id)) << id;
}

TEST_F(EditorDisplayStateTest, SeriesSourceAndCaptions)
{
    model.SetTitle(QStringLiteral("Show"));
    // Season data alone does not make the record a series. The controls stay disabled and the
    // label empty until the genres hold "#", although the season text is the same in both states.
    model.SetSeasonInfo(QStringLiteral("S3@2@24"));
    EditorDisplayState state = Compute();
    EXPECT_FALSE(state.Enabled(1035));
    EXPECT_TRUE(state.Text(SeasonLabel).isEmpty());
    EXPECT_EQ(state.Text(1192), GetText(1081));
    model.SetGenres(QStringLiteral("D#"));
    state = Compute();
    EXPECT_TRUE(state.Enabled(1035));
    EXPECT_TRUE(state.Enabled(StatusCombo));
    EXPECT_EQ(state.Text(1192), GetText(1082));
    EXPECT_FALSE(state.Text(SeasonLabel).isEmpty());

    // The source picks which combo is shown: 313 the service, 16 the cinema. Each check also makes
    // sure that the other one is hidden.
    model.SetSource(300 + 13);
    state = Compute();
    EXPECT_TRUE(state.Visible(ServiceCombo));
    EXPECT_FALSE(state.Visible(CinemaCombo));
    model.SetSource(16);
    state = Compute();
    EXPECT_FALSE(state.Visible(ServiceCombo));
    EXPECT_TRUE(state.Visible(CinemaCombo));

    // This is the caption of a new record; the title set above is not part of it.
    EXPECT_EQ(state.windowCaption, GetText(1100) + QStringLiteral(" : 0"));
    // The index counts from 0 and the caption from 1, so index 4 reads "5 / 120".
    model.SetMovieIndex(4);
    model.SetEditingExisting(true);
    EXPECT_EQ(Compute().windowCaption, GetText(1101) + QStringLiteral(": Show (5 / 120)"));
}

TEST_F(EditorDisplayStateTest, SearchCaptionAndIdLabel)
{
    Settings().CurrentScraper = 0;
    // A title of twelve digits is taken for a barcode, which changes the caption of the search
    // button.
    model.SetTitle(QStringLiteral("012345678905"));
    EditorDisplayState state = Compute();
    EXPECT_TRUE(state.barcodeMode);
    EXPECT_EQ(state.Text(1031), GetText(1169));
    // Pins the wording of this text, because the last check of the test compares the label with
    // the table and not with a literal.
    EXPECT_EQ(GetText(3256), QStringLiteral("IMDb Id:"));
    EXPECT_EQ(state.Text(65003), QStringLiteral("TheMovieDb Id:"));
    EXPECT_TRUE(state.metascoreAddress.isEmpty());

    // The title is still all digits, but with the ids filled the record no longer counts as a
    // barcode search and the button offers an update.
    model.SetTmdbId(QStringLiteral("550"));
    model.SetImdbId(QStringLiteral("0137523"));
    model.SetText(SearchId, QStringLiteral("550"));
    state = Compute();
    EXPECT_FALSE(state.barcodeMode);
    EXPECT_EQ(state.Text(1031), QStringLiteral("Update"));
    EXPECT_EQ(state.Text(SearchId), QStringLiteral("550"));
    // The stored id has no "tt"; the address adds it in front of 0137523.
    EXPECT_EQ(state.metascoreAddress, QStringLiteral("https://www.imdb.com/title/tt0137523/criticreviews"));

    // With the other scraper the id field shows the IMDb id, though the model's own SearchId text
    // still holds 550: the shown text follows the scraper.
    Settings().CurrentScraper = 1;
    model.SetTmdbId(QString());
    state = Compute();
    EXPECT_EQ(state.Text(SearchId), QStringLiteral("0137523"));
    EXPECT_EQ(state.Text(65003), GetText(3256));
}

TEST_F(EditorDisplayStateTest, LinkRowAndRatingStars)
{
    Settings().ShowTomatoMeterScore = 1;
    model.SetTmdbId(QStringLiteral("550"));
    // A larger number need not be green: 68 is, while 1075 further down is not.
    model.SetImdbRating(68);
    model.SetTrailer(QStringLiteral("https://www.youtube.com/watch?v=x"));
    EditorDisplayState state = Compute();
    EXPECT_EQ(state.moviePageSource, WebSource::Tmdb);
    EXPECT_TRUE(state.moviePageTooltip.contains(QStringLiteral("TMDb")));
    EXPECT_TRUE(state.imdbBarGreen);
    EXPECT_EQ(state.trailerPicture, QStringLiteral("IDP_YOUTUBE"));
    // Entry 0 is the movie page and entry 2 the trailer. Switching the score on in the settings
    // shows nothing by itself; entries 1 and 3 appear once their links are set further down.
    EXPECT_EQ(state.linkRowShown, (std::array<bool, 4>{true, false, true, false}));
    EXPECT_FALSE(state.Visible(138));

    // The four widths differ, so a mixed-up entry gives a wrong position, and the trailer opens at
    // top 12 to show that the row brings it to 10.
    const std::array<QRect, 4> opening = {QRect(300, 10, 40, 20), QRect(250, 10, 30, 20),
                                          QRect(200, 12, 25, 20), QRect(150, 10, 20, 20)};
    // Shown buttons are packed leftwards from the page button with 5 between them; hidden ones
    // take no room. Here the trailer's left edge is 300 - 5 - 25 = 270.
    std::array<QRect, 4> placed = PlaceLinkRow(opening, state.linkRowShown);
    EXPECT_EQ(placed[0], opening[0]);
    EXPECT_EQ(placed[2], QRect(300 - 5 - 25, 10, 25, 20)) << "the trailer stands next to the page button";

    model.SetTomatoesLink(QStringLiteral("https://rt.example/m/x"));
    model.SetWebLink(QStringLiteral("https://example.com"));
    model.SetImdbRating(1075);
    model.SetTrailer(QStringLiteral("/films/trailer.mkv"));
    state = Compute();
    EXPECT_FALSE(state.imdbBarGreen);
    EXPECT_EQ(state.trailerPicture, QStringLiteral("IDP_LOCAL_TRAILER"));
    placed = PlaceLinkRow(opening, state.linkRowShown);
    // With all four shown the left edges run 300, 265, 235 and 210, each one its own width and a
    // gap of 5 to the left of the one before.
    EXPECT_EQ(placed[1].left(), 295 - 30);
    EXPECT_EQ(placed[2].left(), 295 - 30 - 5 - 25);
    EXPECT_EQ(placed[3].left(), 295 - 30 - 5 - 25 - 5 - 20);
    EXPECT_EQ(placed[3].top(), 10);

    // Without a movie page the row starts at that button's right edge.
    model.SetTmdbId(QString());
    state = Compute();
    EXPECT_FALSE(state.linkRowShown[0]);
    // QRect::right() is left + width - 1, so the opening page button ends at 339. A width of 30
    // counted back from there starts at 309 and ends at 338, hence the - 1.
    EXPECT_EQ(PlaceLinkRow(opening, state.linkRowShown)[1].right(), opening[0].right() - 1);
}

TEST_F(EditorDisplayStateTest, CastStripSlots)
{
    // The four key forms sit at indexes 0 to 3: with a leading "c", a TMDb key, a leading "x" and
    // a full "nm" key.
    AddActor(QStringLiteral("Own Photo"), QStringLiteral("c0001234"));
    AddActor(QStringLiteral("Web Person"), QStringLiteral("tmdb-123"));
    AddActor(QStringLiteral("By Hand"), QStringLiteral("x000012"));
    AddActor(QStringLiteral("Long Key"), QStringLiteral("nm0000001"));
    // A voice role is the actor's index plus an offset. 10000001 is 2 + 9999999, so it means index
    // 2, "By Hand", and not index 1.
    model.SetCast(QStringLiteral("0,1,2,10000001"));
    model.SetCharacters(QStringLiteral("Hero|Villain|Extra|Narrator"));
    EditorDisplayState state = Compute(1);
    // Four members fit into the six slots, so there is nothing to scroll.
    EXPECT_FALSE(state.castScrollEnabled);
    const CastSlotDisplay& own = state.castSlots[0];
    // The leading "c" is replaced by "nm" for the shown id and the web page, while the photo is
    // still looked up under the stored key.
    EXPECT_EQ(own.idText, QStringLiteral("nm0001234"));
    EXPECT_EQ(own.photoKey, QStringLiteral("c0001234"));
    EXPECT_EQ(own.webSource, WebSource::Imdb);
    const CastSlotDisplay& web = state.castSlots[1];
    EXPECT_EQ(web.idText, QStringLiteral("tmdb-123"));
    EXPECT_EQ(web.webSource, WebSource::Tmdb);
    EXPECT_EQ(web.webTooltip, QStringLiteral("Show Web Person on TMDb..."));
    const CastSlotDisplay& hand = state.castSlots[2];
    // A key starting with "x" has no web id: no id text and no web button, yet its photo key is
    // kept.
    EXPECT_TRUE(hand.idText.isEmpty());
    EXPECT_FALSE(hand.webButtonVisible);
    EXPECT_EQ(hand.photoKey, QStringLiteral("x000012"));
    EXPECT_EQ(state.castSlots[3].name, QStringLiteral("By Hand")) << "a voice role names the actor";
    EXPECT_FALSE(state.castSlots[3].character.isEmpty());
    // Slots 4 and 5 lie beyond the four members and must not keep anything clickable.
    for (std::size_t k : {4u, 5u}) {
        EXPECT_FALSE(state.castSlots[k].visible);
        EXPECT_FALSE(state.castSlots[k].isMember);
        EXPECT_FALSE(state.castSlots[k].webButtonVisible);
    }

    // A damaged reference shows nobody.
    model.SetCast(QStringLiteral("-1"));
    state = Compute(1);
    // The damaged entry still takes up its slot as a member without a name; it is not skipped, so
    // the members after it would keep their places.
    EXPECT_TRUE(state.castSlots[0].isMember);
    EXPECT_TRUE(state.castSlots[0].name.isEmpty());

    // A key that already holds "nm" is not given a second one.
    model.SetCast(QStringLiteral("3,0,0,0,0,0,0,0"));
    firstVisibleCast = 2;
    state = Compute(1);
    EXPECT_TRUE(state.castScrollEnabled);
    EXPECT_EQ(state.firstVisibleCast, 2);
    // Back at 0 the actor with index 3 is in the first slot again.
    firstVisibleCast = 0;
    state = Compute(1);
    EXPECT_EQ(state.castSlots[0].idText, QStringLiteral("nm0000001"));
    firstVisibleCast = 5;
    // A start of 5 goes back to 0 and is not cut to 2. This differs from a move of the strip,
    // which stops at the last full page.
    EXPECT_EQ(Compute(1).firstVisibleCast, 0) << "past the last full page starts again";
}

TEST_F(EditorDisplayStateTest, PictureButtons)
{
    model.SetTitle(QStringLiteral("Film"));
    Settings().CurrentScraper = 1;
    EditorDisplayState state = Compute(3);
    EXPECT_TRUE(state.Enabled(1068));
    EXPECT_FALSE(state.Enabled(1073)) << "nothing to remove on the placeholder";
    EXPECT_FALSE(state.Enabled(1074));
    EXPECT_FALSE(state.Enabled(1016)) << "the backdrop comes from TheMovieDb only";
    // Three conditions change together: the scraper, a cover of its own and an existing backdrop.
    // The same buttons are asked again before the lock is set.
    Settings().CurrentScraper = 0;
    coverIsDefault = false;
    noBackdrop = false;
    state = Compute(3);
    EXPECT_TRUE(state.Enabled(1016));
    EXPECT_TRUE(state.Enabled(1073));
    EXPECT_TRUE(state.Enabled(1018));
    // The lock outranks those conditions: buttons just seen enabled are disabled again.
    model.SetChecked(Locked, true);
    state = Compute(3);
    for (int id : {1068, 1073, 1070, 1074, 1016})
        EXPECT_FALSE(state.Enabled(id)) << id;
}

// A move never starts the strip past the last full page (count - 6) nor
// before the first member; the line and page moves do nothing at an end.
TEST(CastStripMovesTest, ArrowsAndScrollBarStayWithinTheCast)
{
    using M = CastStripMove;
    struct Case
    {
        // The thumb value counts for Thumb moves; the Other case passes 7 and stays at 3.
        int count, first;
        M move;
        int thumb, expected;
    };
    // Each result is cut to the range from 0 to count - 6. With 14 members, 5 + 6 = 11 becomes 8
    // and 4 - 6 = -2 becomes 0. With 4 members the upper end would be -2, so 0 has to win.
    const Case cases[] = {
        // 14 members: right 0 -> 6 -> 8 (the last full page) and stays there.
        {14, 0, M::RightArrow, 0, 6},
        {14, 6, M::RightArrow, 0, 8},
        {14, 8, M::RightArrow, 0, 8},
        // ... and left 8 -> 2 -> 0.
        {14, 8, M::LeftArrow, 0, 2},
        {14, 2, M::LeftArrow, 0, 0},
        {14, 0, M::LeftArrow, 0, 0},
        {14, 3, M::LineLeft, 0, 2},
        {14, 0, M::LineLeft, 0, 0},
        {14, 7, M::LineRight, 0, 8},
        {14, 8, M::LineRight, 0, 8},
        {14, 8, M::PageLeft, 0, 2},
        {14, 4, M::PageLeft, 0, 0},
        {14, 0, M::PageLeft, 0, 0},
        {14, 0, M::PageRight, 0, 6},
        {14, 5, M::PageRight, 0, 8},
        {14, 8, M::PageRight, 0, 8},
        {14, 0, M::Thumb, 5, 5},
        {14, 0, M::Thumb, 13, 8},
        {14, 3, M::Other, 7, 3},
        // A cast that fits the strip never moves it.
        {4, 0, M::RightArrow, 0, 0},
        {4, 0, M::LineRight, 0, 0},
        {4, 0, M::PageRight, 0, 0},
        {4, 0, M::Thumb, 3, 0},
        {6, 0, M::RightArrow, 0, 0},
        {0, 0, M::RightArrow, 0, 0},
    };
    for (const Case& c : cases) {
        // Names the failing row, as the rows share one assertion.
        SCOPED_TRACE(testing::Message() << c.count << " members from " << c.first << ", move " << int(c.move));
        EXPECT_EQ(MoveCastStrip(c.first, c.count, c.move, c.thumb), c.expected);
    }
}
} // namespace
