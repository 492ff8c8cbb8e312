// The main window's keys (type-ahead, F1, Ctrl+A, Return), its view modes
// (View Mode, full screen), its look (window icon, list font, pictures of the
// header and the link strip, cover crop, menus' check marks) and what it
// installs for the case drawing.
#include "mainwindow/dialog/MainDialog.h"
#include "mainwindow/editing/MovieEditorDriver.h"

#include "app/AppSettings.h"
#include "app/AppSettingsWebSources.h"
#include "app/LanguageTable.h"
#include "app/ProgramOwnTexts.h"
#include "app/SettingsStore.h"
#include "collection/BookshelfBackground.h"
#include "collection/MoviePictures.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/model/CommandTable.h"
#include "mainwindow/model/CurrentMovieDisplay.h"
#include "mainwindow/model/MainWindowTypeAhead.h"
#include "media/HighDefinition.h"
#include "tests/mainwindow/support/MainWindowFixture.h"
#include "ui/CCover.h"
#include "ui/CFancyImage.h"
#include "ui/CaseDrawingSources.h"
#include "ui/CasePictureCache.h"
#include "ui/DialogBackground.h"
#include "ui/NamedPictures.h"
#include "ui/WebLinks.h"
#include "tests/support/ScreenshotFolder.h"

#include <QAction>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QToolButton>

namespace {

using MainDialogKeysAndViews = MainWindowTest;

// The event carries no text, so HandleKey can go only by the key code and the modifiers.
QKeyEvent Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return QKeyEvent(QEvent::KeyPress, key, modifiers);
}

TEST(MainWindowTypeAhead, KeysGatherIntoTextsThatSearchAndF3Repeats)
{
    MainWindowTypeAhead typeAhead;
    // Every search call lands here in order, with the repeat flag written as a suffix, so one list
    // comparison further down checks the texts, the flags and the number of calls.
    QStringList searches;
    int timerStarts = 0;
    typeAhead.search = [&](const QString& text, bool repeat) {
        searches << text + (repeat ? QStringLiteral(" (repeat)") : QString());
    };
    // The timer is only counted, never run. Nothing empties the text by itself in this test, so
    // ClearText has to be called by hand to play the pause.
    typeAhead.startClearTimer = [&](int ms) {
        EXPECT_EQ(ms, 1500);
        ++timerStarts;
    };
    EXPECT_TRUE(typeAhead.HandleKey(Press(Qt::Key_M)));
    EXPECT_EQ(typeAhead.ShownText(), QStringLiteral("M"));
    EXPECT_TRUE(typeAhead.HandleKey(Press(Qt::Key_A, Qt::ShiftModifier)));
    EXPECT_EQ(typeAhead.ShownText(), QStringLiteral("MA"));
    // ShownText and Text differ on purpose: the display form is upper case while the form handed
    // to the search is lower case. Shift therefore changes nothing in what is searched.
    EXPECT_EQ(typeAhead.Text(), QStringLiteral("ma"));
    // Each key taken so far started the timer anew: two keys, two starts. The pause thus counts
    // from the last key, not from the first.
    EXPECT_EQ(timerStarts, 2);
    // The pause: the next key starts a new text.
    typeAhead.ClearText();
    EXPECT_TRUE(typeAhead.HandleKey(Press(Qt::Key_M)));
    // An umlaut key appends its letter without upper-casing the text.
    EXPECT_TRUE(typeAhead.HandleKey(Press(Qt::Key_Adiaeresis)));
    EXPECT_EQ(typeAhead.ShownText(), QStringLiteral("mÄ"));
    EXPECT_TRUE(typeAhead.HandleKey(Press(Qt::Key_Space)));
    EXPECT_TRUE(typeAhead.HandleKey(Press(Qt::Key_F3)));
    EXPECT_EQ(typeAhead.Text(), QString());
    // F3 searches once more with the gathered text and then empties it. The last entry has two
    // spaces after "mä": one is the typed space, the other belongs to the repeat suffix.
    EXPECT_EQ(searches, (QStringList{QStringLiteral("m"), QStringLiteral("ma"), QStringLiteral("m"),
                                     QStringLiteral("mä"), QStringLiteral("mä "), QStringLiteral("mä  (repeat)")}));
    // Keys with Ctrl or Alt, keypad digits and other keys are not taken.
    for (const QKeyEvent& key : {Press(Qt::Key_M, Qt::ControlModifier), Press(Qt::Key_M, Qt::AltModifier),
                                 Press(Qt::Key_5, Qt::KeypadModifier), Press(Qt::Key_Minus), Press(Qt::Key_F4)})
        EXPECT_FALSE(typeAhead.HandleKey(key)) << key.key();
    // A refused key must not search either, so the count stays at the six calls listed above.
    EXPECT_EQ(searches.size(), 6);
}

TEST_F(MainDialogKeysAndViews, TypingSelectsTitlesExceptInAnEditOrWithCtrl)
{
    // The collection and the settings are put in place before startUp, so the dialog begins with
    // them.
    WriteCollectionFile(dataPath(QStringLiteral("kivo.dat")), SmallCollection());
    setSetting(QStringLiteral("SortColumn"), 1);
    setSetting(QStringLiteral("SortDirection"), 0);
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        CollectionListView* list = dialog.List();
        // The title is looked up anew on each call, so it follows the selection as the keys move
        // it.
        const auto selectedTitle = [&] { return Store().title[dialog.CurrentMovie()]; };
        QTest::keyClick(list, Qt::Key_M);
        EXPECT_EQ(selectedTitle(), QStringLiteral("Metropolis"));
        EXPECT_EQ(dialog.TypeAhead().ShownText(), QStringLiteral("M"));
        QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(selectedTitle(), QStringLiteral("Metropolis")) << "Ctrl+C is not typed ahead";
        QTest::keyClick(list, Qt::Key_A);
        // This also proves that the C of Ctrl+C was not gathered: otherwise the text would now be
        // "MCA".
        EXPECT_EQ(dialog.TypeAhead().ShownText(), QStringLiteral("MA"));
        EXPECT_EQ(selectedTitle(), QStringLiteral("Metropolis")) << "no title begins with ma";
        // After the pause a new text begins.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.TypeAhead().Text().isEmpty(); }, 5000));
        // The wait above relies on the dialog's real timer, since nobody calls ClearText here. If
        // "ma" were still standing, this key would extend it to "mac" instead of beginning with
        // "c".
        QTest::keyClick(list, Qt::Key_C);
        EXPECT_EQ(selectedTitle(), QStringLiteral("Casablanca"));
        // In the loan name edit the keys are the edit's.
        auto* loanName = qobject_cast<QLineEdit*>(dialog.GetDlgItem(MainDialog::LoanNameId));
        // A failed ASSERT leaves only the lambda, not the whole test. That is enough here to keep
        // the null pointer from being used.
        ASSERT_NE(loanName, nullptr);
        // Qt gives the keyboard focus only to a widget in the active window, so the window must be
        // active before setFocus can count. The IsEditFocused check confirms this before the key
        // is sent.
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        loanName->setFocus();
        ASSERT_TRUE(dialog.IsEditFocused());
        QTest::keyClick(loanName, Qt::Key_S);
        EXPECT_EQ(selectedTitle(), QStringLiteral("Casablanca"));
    });
}

TEST_F(MainDialogKeysAndViews, F1OpensTheOnlineHelpAndCtrlASelectsEveryMovie)
{
    WriteCollectionFile(dataPath(QStringLiteral("kivo.dat")), SmallCollection());
    startUp();
    QList<QUrl> opened;
    const WebOpener previous = SetWebOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    runUntilShown([&](MainDialog& dialog) {
        QTest::keyClick(dialog.List(), Qt::Key_F1);
        // The size is asserted before the first element is read. Even if it fails, only the lambda
        // ends, and the opener is still put back below.
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0].toString(), OnlineHelpAddress(Settings()));
        EXPECT_TRUE(opened[0].toString().endsWith(QStringLiteral("/online-help.html")));

        QTest::keyClick(dialog.List(), Qt::Key_A, Qt::ControlModifier);
        // Five is the whole of SmallCollection, which the window title confirms with "5 of 5".
        EXPECT_EQ(dialog.List()->SelectedRows().size(), 5);
        EXPECT_TRUE(dialog.windowTitle().contains(QStringLiteral(" - 5 of 5 Movies Selected - ")));
    });
    // The recording opener holds a reference to the local list of addresses, so it must be gone
    // before this function returns.
    SetWebOpener(previous);
}

TEST_F(MainDialogKeysAndViews, ReturnRunsTheEnterCommandOnlyOnceItHasAHandler)
{
    WriteCollectionFile(dataPath(QStringLiteral("kivo.dat")), SmallCollection());
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        int runs = 0;
        int editorRuns = 0;
        // The double-click action edits the movie; the editor ends at once.
        dialog.Editor().runEditor = [&editorRuns](CAddDialog&) {
            ++editorRuns;
            return 2;
        };
        // No handler is registered for EnterKey yet, so Return falls back to the double-click
        // action, which is seen as one run of the replaced editor.
        QTest::keyClick(dialog.List(), Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible()) << "Return does not close the window";
        EXPECT_EQ(editorRuns, 1);
        dialog.Dispatch().Register(Cmd::EnterKey, [&](int) { ++runs; });
        QTest::keyClick(dialog.List(), Qt::Key_Return);
        EXPECT_EQ(runs, 1);
        // After this the count must stay at 1, which shows that the handler is really gone. The
        // handler also refers to a local counter, so it must not outlive this lambda.
        dialog.Dispatch().Unregister(Cmd::EnterKey);
        QTest::keyClick(dialog.List(), Qt::Key_Return);
        EXPECT_EQ(runs, 1);
    });
}

TEST_F(MainDialogKeysAndViews, ViewModeAlternatesBookshelfAndList)
{
    setSetting(QStringLiteral("Bookshelf"), 2); // left by the TV mode: the bookshelf
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        QWidget* shelf = dialog.GetDlgItem(MainDialog::BookshelfId);
        // Start-up has turned the stored 2 into 0. In this setting 0 is the bookshelf and 1 the
        // list, as the checks below show.
        EXPECT_EQ(Settings().Bookshelf, 0);
        EXPECT_TRUE(shelf->isVisible());
        EXPECT_FALSE(dialog.List()->isVisible());
        EXPECT_TRUE(dialog.ToolbarButton(Cmd::ViewMode)->isEnabled());
        // The shelf shows its background picture from its top-left corner.
        const QImage shown = shelf->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Both images are brought to RGB32 so that the pixel comparison does not depend on the
        // format each was delivered in.
        const QImage tile = PaintableImage(TheBookshelfBackground().picture).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(tile.isNull());
        // The shelf and the picture may differ in height, so the last row that both have is
        // compared. With a shelf 600 high and a picture 1000 high, that is row 599.
        const int bottom = std::min(shown.height(), tile.height()) - 1;
        EXPECT_EQ(shown.pixel(0, 0), tile.pixel(0, 0));
        EXPECT_EQ(shown.pixel(0, bottom), tile.pixel(0, bottom));
        EXPECT_NE(shown.pixel(0, 0), shown.pixel(0, bottom)) << "the background's shading, not a plain fill";
        // The mode is switched once by a click and once through the dispatcher, so both ways into
        // the command are covered while the setting goes from 0 to 1 and back to 0.
        dialog.ToolbarButton(Cmd::ViewMode)->click();
        EXPECT_EQ(Settings().Bookshelf, 1);
        EXPECT_FALSE(shelf->isVisible());
        EXPECT_TRUE(dialog.List()->isVisible());
        EXPECT_TRUE(dialog.List()->isEnabled());
        dialog.Dispatch().Dispatch(Cmd::ViewMode);
        EXPECT_EQ(Settings().Bookshelf, 0);
        // The list is disabled as well as hidden while the shelf shows, so both states have to be
        // switched together.
        EXPECT_FALSE(dialog.List()->isEnabled());
    });
}

TEST_F(MainDialogKeysAndViews, FullScreenShowsTheShelfAloneAndEscLeavesIt)
{
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        // The normal geometry is remembered so that leaving full screen can be checked against the
        // exact position and size, not just the window state.
        const QRect before = dialog.geometry();
        dialog.Dispatch().Dispatch(Cmd::FullScreen);
        EXPECT_TRUE(dialog.IsFullScreen());
        EXPECT_TRUE(dialog.windowState() & Qt::WindowFullScreen);
        EXPECT_EQ(Settings().Bookshelf, 0);
        EXPECT_EQ(Settings().ShowMovieDetails, 0);
        EXPECT_FALSE(dialog.GetDlgItem(MainDialog::HeaderStripId)->isVisible());
        EXPECT_FALSE(dialog.GetDlgItem(MainDialog::ToolbarToggleId)->isVisible());
        EXPECT_FALSE(dialog.ToolbarButton(Cmd::Add)->isVisible());
        QWidget* shelf = dialog.GetDlgItem(MainDialog::BookshelfId);
        const QRect monitor = dialog.screen()->geometry();
        // The window system may apply the full-screen size a little later than the state, so the
        // size is waited for, up to two seconds, before the shelf is measured.
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.size() == monitor.size(); }, 2000));
        EXPECT_EQ(shelf->geometry(), QRect(QPoint(0, 0), monitor.size()));

        // By default a QDialog closes on Escape. Here the key must be used up by leaving full
        // screen, and the window must stay open with its strip and buttons back.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog.IsFullScreen());
        EXPECT_FALSE(dialog.windowState() & Qt::WindowFullScreen);
        EXPECT_EQ(dialog.geometry(), before);
        EXPECT_TRUE(dialog.GetDlgItem(MainDialog::HeaderStripId)->isVisible());
        EXPECT_TRUE(dialog.ToolbarButton(Cmd::Add)->isVisible());
        // With the header strip back, the shelf has to begin below it again instead of at the
        // window's top edge.
        EXPECT_GT(shelf->y(), dialog.GetDlgItem(MainDialog::HeaderStripId)->height());
    });
}

TEST_F(MainDialogKeysAndViews, StartFullScreenOpensTheWindowFullScreen)
{
    setSetting(QStringLiteral("StartFullScreen"), 1);
    startUp();
    runUntilShown([&](MainDialog& dialog) { EXPECT_TRUE(dialog.IsFullScreen()); });
    // The value is read after the window has closed. The default of -1 tells a missing entry from
    // a stored 0, so the check also proves that something was written.
    EXPECT_EQ(GetSettingInt(QStringLiteral("Settings"), QStringLiteral("WindowState"), -1), 0)
        << "the window's own placement is kept, not full screen";
}

TEST_F(MainDialogKeysAndViews, WindowIconAndListFontComeFromTheProgramAndTheSettings)
{
    setSetting(QStringLiteral("ScreenFont"), QStringLiteral("DejaVu Serif"));
    setSetting(QStringLiteral("ScreenFontSize"), 13);
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        EXPECT_FALSE(dialog.windowIcon().isNull());
        // QFont returns the family that was asked for, even where another font is used for
        // drawing, so this does not need DejaVu Serif to be installed.
        EXPECT_EQ(dialog.List()->font().family(), QStringLiteral("DejaVu Serif"));
        EXPECT_EQ(dialog.List()->font().pointSize(), 13);
    });
}

TEST_F(MainDialogKeysAndViews, CoverShowsTheFrontCoverOfAScanInPosterMode)
{
    // The collection is written again for each round, so the second mode starts from the same data
    // as the first.
    for (const int posterMode : {1, 0}) {
        WriteCollectionFile(dataPath(QStringLiteral("kivo.dat")), SmallCollection());
        setSetting(QStringLiteral("PosterMode"), posterMode);
        setSetting(QStringLiteral("SuccessfullyEnded"), 1);
        startUp();
        runUntilShown([&](MainDialog& dialog) {
            const int movie = dialog.CurrentMovie();
            ASSERT_GE(movie, 0);
            // A scan of the whole case: back, spine and front side by side.
            QImage scan(200, 100, QImage::Format_RGB32);
            scan.fill(Qt::blue);
            // The picture is stored for the current movie first, and only then is the movie shown
            // again, because the cover control has to load the new scan.
            ASSERT_TRUE(SaveCoverImage(Picture(scan), movie));
            dialog.ShowCurrentMovie(true);
            // The cast is unchecked: it relies on the control with CoverId being a CCover.
            auto* cover = static_cast<CCover*>(dialog.GetDlgItem(MainDialog::CoverId));
            EXPECT_EQ(cover->IsCropToFrontCover(), posterMode == 1);
            // Poster mode keeps 94 of the scan's 200 pixels, the front cover without back and
            // spine. Without it the full width of 200 remains.
            EXPECT_EQ(cover->GetImageWidth(), posterMode == 1 ? 94 : 200) << posterMode;
        });
    }
}

TEST(ImdbButtonTooltip, SaysTheMovieDbWhileTheButtonShowsItsLogo)
{
    EXPECT_EQ(ImdbButtonTooltip(QStringLiteral("Show Movie page on IMDb..."), true),
              QStringLiteral("Show Movie page on TheMovieDb..."));
    // Both spellings, "IMDB" and "IMDb", are replaced, and at each place they occur in the text.
    EXPECT_EQ(ImdbButtonTooltip(QStringLiteral("IMDB und IMDb"), true), QStringLiteral("TheMovieDb und TheMovieDb"));
    EXPECT_EQ(ImdbButtonTooltip(QStringLiteral("Show Movie page on IMDb..."), false),
              QStringLiteral("Show Movie page on IMDb..."));
}

TEST_F(MainDialogKeysAndViews, MenusCheckMarksFollowTheSettings)
{
    // The two settings start out opposite, one off and one on, and both are flipped later. A check
    // mark stuck in either state would fail one of the checks.
    setSetting(QStringLiteral("SortSecondaryColumn"), 0);
    setSetting(QStringLiteral("HideAdultContent"), 1);
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        QMenu* sort = dialog.ToolbarButton(Cmd::SortButton)->menu();
        QMenu* filter = dialog.ToolbarButton(Cmd::FilterButton)->menu();
        ASSERT_TRUE(sort && filter);
        // The signal is sent by hand, so the marks are refreshed without a menu popping up.
        emit sort->aboutToShow();
        emit filter->aboutToShow();
        EXPECT_FALSE(dialog.Dispatch().Action(Cmd::SecondarySort)->isChecked());
        EXPECT_TRUE(dialog.Dispatch().Action(Cmd::HideAdult)->isChecked());
        Settings().SortSecondaryColumn = 1;
        Settings().HideAdultContent = 0;
        // The settings were changed directly in memory, so the menus must be told again that they
        // are about to show before the marks can follow.
        emit sort->aboutToShow();
        emit filter->aboutToShow();
        EXPECT_TRUE(dialog.Dispatch().Action(Cmd::SecondarySort)->isChecked());
        EXPECT_FALSE(dialog.Dispatch().Action(Cmd::HideAdult)->isChecked());
    });
}

TEST_F(MainDialogKeysAndViews, EveryCommandWithoutAHandlerIsDisabled)
{
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        CommandDispatch& dispatch = dialog.Dispatch();
        int disabled = 0;
        for (const CommandEntry& entry : CommandTable()) {
            if (entry.kind != CommandKind::Command && entry.kind != CommandKind::CommandRange)
                continue;
            // A range entry stands for each id from id to lastId, both included, and each of them
            // must have its own action.
            for (int id = entry.id; id <= entry.lastId; ++id) {
                QAction* action = dispatch.Action(id);
                ASSERT_NE(action, nullptr) << id;
                EXPECT_EQ(action->isEnabled(), dispatch.IsAvailable(id)) << id;
                // Buttons with a menu are left out of the comparison. For the commands named below
                // only one direction is tested: an enabled button must have a handler, but a
                // button may be disabled although its command has one.
                if (QToolButton* button = dialog.ToolbarButton(id); button && !button->menu()) {
                    // Play also needs a playable current movie, Insert,
                    // Edit and Delete a movie to act on, and Back shown
                    // results or a collection view.
                    if (id == Cmd::Play || id == Cmd::Back || id == Cmd::Insert || id == Cmd::Edit
                        || id == Cmd::Delete)
                        EXPECT_TRUE(!button->isEnabled() || dispatch.IsAvailable(id)) << id;
                    else
                        EXPECT_EQ(button->isEnabled(), dispatch.IsAvailable(id)) << id;
                }
                // The count keeps the test honest: if all commands were available, the disabled
                // side of the comparisons above would never have been tried.
                disabled += dispatch.IsAvailable(id) ? 0 : 1;
            }
        }
        // Commands of subsystems still to come are in the table and disabled.
        EXPECT_GT(disabled, 0);
        // The link buttons and the cover ignore clicks until their commands
        // run something, and do not promise one with the hand cursor.
        for (const int id : {int(MainDialog::ImdbButtonId), int(MainDialog::TrailerId), int(MainDialog::TomatoId),
                             int(MainDialog::WebLinkId), int(MainDialog::CoverId)}) {
            QWidget* control = dialog.GetDlgItem(id);
            // WA_SetCursor is asked first because cursor() on a widget without its own cursor
            // returns the one inherited from its parent, which says nothing about this control.
            EXPECT_EQ(control->testAttribute(Qt::WA_SetCursor) && control->cursor().shape() == Qt::PointingHandCursor,
                      dispatch.IsAvailable(id))
                << id;
        }
        // An empty handler is enough, since only its presence matters. The hand cursor must appear
        // on Register and go again on Unregister, with no redraw or new movie in between.
        dispatch.Register(MainDialog::TrailerId, [](int) {});
        EXPECT_EQ(dialog.GetDlgItem(MainDialog::TrailerId)->cursor().shape(), Qt::PointingHandCursor);
        dispatch.Unregister(MainDialog::TrailerId);
        EXPECT_NE(dialog.GetDlgItem(MainDialog::TrailerId)->cursor().shape(), Qt::PointingHandCursor);
    });
}

TEST_F(MainDialogKeysAndViews, CaseDrawingGetsTheMediaTestsAndASaveReleasesTheCasePictures)
{
    WriteCollectionFile(dataPath(QStringLiteral("kivo.dat")), SmallCollection());
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        const int movie = dialog.CurrentMovie();
        ASSERT_GE(movie, 0);
        // The first high-definition medium is searched for among the numbers 0 to 99 instead of
        // being fixed here. The assertion after the loop catches the case that none was found.
        quint32 hdMedium = 0;
        while (hdMedium < 100 && !IsHighDefinitionMedium(hdMedium))
            ++hdMedium;
        ASSERT_LT(hdMedium, 100u);
        Store().medium[movie] = hdMedium;
        // This is a local copy, so switching the box tests on below does not change the program's
        // settings.
        CaseDrawingSettings settings = ReadCaseDrawingSettings();
        settings.showBluRayBoxes = kHdTestMedium;
        EXPECT_TRUE(MovieCaseFactsOf(movie, settings).isHighDefinition);
        Store().medium[movie] = kUltraHdBlurayMedium;
        settings.show4KBoxes = kUhdTestMedium;
        EXPECT_TRUE(MovieCaseFactsOf(movie, settings).isUltraHD);
        // The filter state is not part of the settings passed in, so it is set in the views
        // themselves and put back right after the check.
        Views().ResultsFiltered = true;
        EXPECT_TRUE(MovieCaseFactsOf(movie, settings).collectionFilterActive);
        Views().ResultsFiltered = false;

        // Asking for one picture fills the cache, so that there is something to release. Without
        // the count check after it, the 0 after SaveSettings would prove nothing.
        ASSERT_FALSE(CachedCasePicture(QStringLiteral("IDP_DVDBOX"), 1.0).isNull());
        ASSERT_GT(CachedCaseScaleCount(), 0);
        SaveSettings();
        EXPECT_EQ(CachedCaseScaleCount(), 0);
    });
}

// The pixels on screen against the picture the code draws.
int LargestDifference(const QImage& shown, const QImage& expected)
{
    // 255 is the largest difference a colour channel can have, so a wrong size fails any
    // tolerance. It also ensures that the loop below may index both images with the same
    // coordinates.
    if (shown.size() != expected.size())
        return 255;
    const QImage a = shown.convertToFormat(QImage::Format_RGB32);
    const QImage b = expected.convertToFormat(QImage::Format_RGB32);
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // The result is the worst single channel, not a sum. Pixels (10, 20, 30) and (12, 20,
            // 25) differ by 2, 0 and 5, which gives 5.
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

QImage PictureOver(const QString& name, const QSize& size, const QColor& background)
{
    QImage expected(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it must be filled first. The fill also shows through
    // wherever the picture is transparent.
    expected.fill(background);
    QPainter painter(&expected);
    const QImage picture = NamedPictureImage(name);
    // The picture is centred with integer division: 17 pixels in a width of 24 start at 3 and
    // leave 4 on the right.
    painter.drawImage(QPoint((size.width() - picture.width()) / 2, (size.height() - picture.height()) / 2), picture);
    return expected;
}

TEST_F(MainDialogKeysAndViews, ScreenshotShowsTheHeaderLogoTheClearCrossAndTheWholeLinkStrip)
{
    WriteCollectionFile(dataPath(QStringLiteral("kivo.dat")), SmallCollection());
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        // A movie with every link: IMDb id, YouTube trailer, review page and web site.
        const int movie = dialog.CurrentMovie();
        ASSERT_GE(movie, 0);
        Store().imdbId[movie] = QStringLiteral("tt0000001");
        Store().trailer[movie] = QStringLiteral("https://www.youtube.com/watch?v=x");
        Store().tomatoesLink[movie] = QStringLiteral("m/film");
        Store().webLink[movie] = QStringLiteral("https://example.org/film");
        Settings().ShowTomatoMeterScore = 1;
        // The links were written straight into the store, so the movie has to be shown again
        // before the buttons can appear.
        dialog.ShowCurrentMovie(true);
        // The grab is in the dialog's own coordinates, so the controls' geometry can be used to
        // cut out pieces. That holds at a scale factor of 1, because the copy counts image pixels.
        const QImage shot = dialog.grab().toImage();
        const QString folder = ScreenshotFolder();
        // The saved file is only for looking at. Its result is not checked, so a failure to write
        // does not fail the test.
        shot.save(folder + QStringLiteral("/main-window-links.png"), "PNG");

        // The header logo at (8, 0) of the header strip.
        const QImage header = NamedPictureImage(QStringLiteral("IDJ_HEADER"), NamedJpeg);
        ASSERT_FALSE(header.isNull());
        const QPoint strip = dialog.GetDlgItem(MainDialog::HeaderStripId)->pos();
        // A difference of up to 2 per channel is accepted, which leaves room for rounding but not
        // for a missing or shifted picture.
        EXPECT_LE(LargestDifference(shot.copy(QRect(strip + QPoint(8, 0), header.size())), header), 2);

        // The clear-search cross on white.
        QWidget* clear = dialog.GetDlgItem(MainDialog::ClearSearchId);
        EXPECT_LE(LargestDifference(shot.copy(clear->geometry()),
                                    PictureOver(QStringLiteral("IDP_CLOSE_ICON"), clear->size(), Qt::white)),
                  2);

        // Each link button whole, in the window, at its picture's size.
        const std::pair<int, const char*> links[] = {{MainDialog::ImdbButtonId, "IDP_IMDB"},
                                                      {MainDialog::TomatoId, "IDP_ROTTEN_BUTTON"},
                                                      {MainDialog::TrailerId, "IDP_YOUTUBE"},
                                                      {MainDialog::WebLinkId, "IDP_WEB_LINK"}};
        // The row is walked from right to left, and each button must end before the left edge of
        // the one before it. If IMDb begins at 900, the next button's right edge may be at most
        // 899, so no two can overlap.
        int previousLeft = dialog.width();
        for (const auto& [id, name] : links) {
            auto* button = static_cast<CFancyImage*>(dialog.GetDlgItem(id));
            ASSERT_TRUE(button->isVisible()) << name;
            const QRect place = button->geometry();
            EXPECT_GE(place.left(), 0) << name;
            EXPECT_LT(place.right(), previousLeft) << name << ": the buttons stand in a row, IMDb rightmost";
            previousLeft = place.left();
            const QImage picture = NamedPictureImage(QString::fromLatin1(name));
            EXPECT_EQ(place.size(), picture.size()) << name;
            // The expected image uses the background the dialog has at this button, not plain
            // white as for the cross, because the transparent parts of the picture let it through.
            EXPECT_LE(LargestDifference(shot.copy(place),
                                        PictureOver(QString::fromLatin1(name), place.size(), DialogBackgroundOf(button))),
                      2)
                << name;
        }
    });
}

} // namespace

namespace {

TEST_F(MainDialogKeysAndViews, UpgradeFromBefore503MovesTheCustomNamesIntoTheSavedCollection)
{
    WriteCollectionFile(dataPath(QStringLiteral("kivo.dat")), SmallCollection());
    setSetting(QStringLiteral("LastRanVersion"), 500);
    // The settings count the names from 1 and the store from 0, so "Service 1" arrives in
    // customServices[0] and "Version 2" in customVersions[1].
    SetSettingString(QStringLiteral("Custom Settings"), QStringLiteral("Service 1"), QStringLiteral("Netflix"));
    SetSettingString(QStringLiteral("Custom Settings"), QStringLiteral("Version 2"), QStringLiteral("Extended"));
    startUp();
    runUntilShown([&](MainDialog&) {
        EXPECT_EQ(Store().customServices[0], QStringLiteral("Netflix"));
        EXPECT_EQ(Store().customVersions[1], QStringLiteral("Extended"));
        // The move marks the collection as changed, which is what gets the names written to the
        // file when the window closes.
        EXPECT_EQ(DatabaseModified, 1);
    });
    QFile saved(dataPath(QStringLiteral("kivo.dat")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The file is UTF-16, so its bytes must be decoded before the names can be searched for.
    const QString text = Utf16FileText(saved.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Netflix")));
    EXPECT_TRUE(text.contains(QStringLiteral("Extended")));
}

} // namespace

namespace {

TEST_F(MainDialogKeysAndViews, DatabaseNoticesComeFromTheTextTable)
{
    // Texts as a translation would give them.
    LanguageTable& texts = LanguageTable::Instance();
    // These texts appear nowhere else, so finding them in the messages proves that the notices are
    // read from the table. Each %s is to be filled with the file name.
    texts.SetEnglishText(ProgramText::DatabaseUnreadable, QStringLiteral("Unlesbar: %s."));
    texts.SetEnglishText(ProgramText::DatabaseCopyKept, QStringLiteral("Kopie: %s."));
    texts.SetEnglishText(ProgramText::ReplaceUnreadableDatabase, QStringLiteral("Ersetzen: %s?"));
    tree.writeFile(QStringLiteral("data/KIVO/kivo.dat"), "{ not a database");
    startUp();
    // The answer has to be set before the dialog runs, because the question comes up while it
    // closes.
    messageAnswer = 7; // No: keep the file
    runUntilShown([&](MainDialog&) {
        // The unsaved record gives the program a reason to write on closing, and this leads to the
        // question about replacing the unreadable file.
        Store().title[AppendDefaultRecord()] = QStringLiteral("Added");
        DatabaseModified = 1;
    });
    const QString file = dataPath(QStringLiteral("kivo.dat"));
    const QStringList unreadable = messages.filter(QStringLiteral("Unlesbar: "));
    ASSERT_EQ(unreadable.size(), 1) << messages.join(QStringLiteral(" / ")).toStdString();
    // Both notices arrive as one message, joined by "|", so the start of the text is compared up
    // to the second notice.
    EXPECT_TRUE(unreadable[0].startsWith(QStringLiteral("Unlesbar: ") + file + QStringLiteral(".|Kopie: ")))
        << unreadable[0].toStdString();
    EXPECT_EQ(messages.last(), QStringLiteral("Ersetzen: ") + file + QStringLiteral("?"));
    // The table is shared by the whole program, so the built-in texts must be loaded again for the
    // tests that follow. The next check confirms it with one of them.
    texts.LoadBuiltInTexts();
    EXPECT_EQ(GetText(ProgramText::DatabaseNotWritten), QStringLiteral("Unable to write database %s"));
}

} // namespace

namespace {

TEST_F(MainDialogKeysAndViews, RandomOpensTheDetailsAreaWhenTheSettingAsks)
{
    WriteCollectionFile(dataPath(QStringLiteral("kivo.dat")), SmallCollection());
    setSetting(QStringLiteral("OnlyUnseenRandom"), 0);
    setSetting(QStringLiteral("ShowMovieDetails"), 0);
    for (const int expand : {0, 1}) {
        setSetting(QStringLiteral("ExpandMovieDetailsPanelForRandomMovie"), expand);
        setSetting(QStringLiteral("SuccessfullyEnded"), 1);
        startUp();
        runUntilShown([&](MainDialog& dialog) {
            ASSERT_EQ(Settings().ShowMovieDetails, 0);
            dialog.Dispatch().Dispatch(Cmd::Random);
            // The loop value serves as the expected one too: with 0 the details area stays closed,
            // with 1 the random pick opens it, and the cover shows along with it.
            EXPECT_EQ(Settings().ShowMovieDetails, expand);
            EXPECT_EQ(dialog.GetDlgItem(MainDialog::CoverId)->isVisible(), expand == 1);
        });
        // A round may leave the details area open in the settings. It is closed here so that the
        // next round meets the condition asserted at its start.
        setSetting(QStringLiteral("ShowMovieDetails"), 0);
    }
}

} // namespace
