// Searches and filters in the real main window over the fixture collection:
// narrowing on and off, the invert filter with its question, the "once"
// filters, the questions inside a collection view (No at 4345, Esc at
// 1242), the adult filter, a filter without a match, the quick search with
// its timer, banner and clear button, Enter right after typing, Back and Esc.
#include "mainwindow/dialog/MainDialog.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "app/LanguageTable.h"
#include "collection/MovieViews.h"
#include "mainwindow/posters/CBackdropDialog.h"
#include "mainwindow/posters/CPosterDialog.h"
#include "mainwindow/model/CollectionListModel.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/model/CommandTable.h"
#include "mainwindow/model/CollectionInputHold.h"
#include "mainwindow/model/DatabaseOpening.h"
#include "mainwindow/model/MainWindowTypeAhead.h"
#include "mainwindow/commands/SearchCommands.h"
#include "search/sheet/CSearchPage.h"
#include "collection/MovieStore.h"
#include "search/sheet/CSearchSheet.h"
#include "tests/collection/support/FixtureCollection.h"
#include "tests/mainwindow/support/MainWindowFixture.h"
#include "platform/UiThread.h"
#include "ui/FancyMessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <deque>

using namespace Fixture;

namespace {

// Filter commands by their code.
enum : int {
    // These are the numbers given to Dispatch. The search code and the LastUsedFilter setting
    // count filters differently: after ShowOwned both hold 33, and after Invert the current filter
    // is 42.
    ShowOwned = 32788, ShowFavorites = 32982, ShowSeen = 32785, ShowNotSeen = 32786, ShowShortList = 32863,
    ShowMoviesOnly = 32819, ShowCollectionsFilter = 32976, Invert = 32852,
};

// Copies the rows in the order shown, so a comparison checks the sorting as well as the contents.
// Being a copy, it also keeps the earlier rows when a later command changes the view.
std::vector<int> ShownMovies()
{
    const RowArray& rows = Views().CurrentRows();
    return {rows.begin(), rows.end()};
}

// Message boxes are answered by a hook that notes their text in messages. A test that expects
// questions queues its replies in answers, first question first; when the queue is empty,
// messageAnswer is the reply. Comparing messages afterwards shows which questions were asked and
// in what order.
class SearchCommandsTest : public FixtureWindowTest
{
protected:
    void SetUp() override
    {
        FixtureWindowTest::SetUp();
        SetFancyMessageBoxHook([this](const FancyMessageRequest& request) {
            messages << request.text;
            if (answers.empty())
                return messageAnswer;
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }

    // Runs the window over the fixture with the settings so far.
    std::deque<int> answers;
};

TEST_F(SearchCommandsTest, FiltersNarrowShownResultsOnlyWithSearchOnSearch)
{
    run([&](MainDialog& dialog) {
        CommandDispatch& dispatch = dialog.Dispatch();
        ASSERT_TRUE(dispatch.Dispatch(ShowOwned));
        EXPECT_EQ(ShownMovies(), (std::vector<int>{TheEnd, Alien, ToyStory, Casablanca, Metropolis, ThirdMan}));
        EXPECT_TRUE(dialog.ToolbarButton(Cmd::Back)->isEnabled());
        EXPECT_EQ(dialog.Search().CurrentFilter(), 33);
        EXPECT_EQ(Settings().LastUsedFilter, 33);

        // Narrowing works on the six owned movies and leaves the three of them not yet seen.
        dispatch.Dispatch(ShowNotSeen);
        EXPECT_EQ(ShownMovies(), (std::vector<int>{ToyStory, Casablanca, Metropolis}));

        // With narrowing off, a filter starts from all 18 movies again. Not Seen then keeps 13
        // instead of the 3 it found among the owned ones, so the count tells the two ways apart.
        Settings().SearchOnSearch = 0;
        dispatch.Dispatch(ShowOwned);
        dispatch.Dispatch(ShowNotSeen);
        EXPECT_EQ(ShownMovies().size(), 13u);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    });
}

TEST_F(SearchCommandsTest, InvertOverNarrowedResultsAsksAndShowsEverythingElse)
{
    // Yes to text 4344 lets the command run over all movies instead of the rows shown. Invert
    // needs that, since the movies it is to show are exactly those missing from the current rows.
    answers = {FancyResultYes};
    run([&](MainDialog& dialog) {
        dialog.Dispatch().Dispatch(ShowOwned);
        dialog.Dispatch().Dispatch(Invert);
        ASSERT_EQ(messages, QStringList{GetText(4344)});
        // Six owned movies and these twelve make up the 18 of the fixture.
        EXPECT_EQ(ShownMovies(), (std::vector<int>{Theory, Aliens, Alien3, ToyStory2, BreakingBad, Dark, Heat, Amelie,
                                                   LoveActually, SayHi, AdultFeature, SpiritedAway}));
        EXPECT_EQ(dialog.Search().CurrentFilter(), 42);
    });
}

// Whatever the grouping of the all-movies list and whether narrowing asks,
// Invert shows exactly the titled movies that the filter before it left out:
// every member of a collection, never an empty slot.
TEST_F(SearchCommandsTest, InvertIsTheComplementOfTheFilterOverTheSameRows)
{
    // A case is a filter command followed by the values of the three settings written below. The
    // first four cover both values of grouping and reserved positions with narrowing on; two of
    // the others switch narrowing off, where no question may appear.
    const struct
    {
        int filter;
        int showCollections;
        int reservedPositions;
        int searchOnSearch;
    } cases[] = {
        {32814, 1, 1, 1}, {32814, 1, 0, 1}, {32814, 0, 1, 1}, {32814, 0, 0, 1},
        {ShowOwned, 1, 1, 1}, {ShowOwned, 1, 1, 0}, {ShowNotSeen, 1, 0, 0},
    };
    for (const auto& c : cases) {
        const std::string label = "filter " + std::to_string(c.filter) + " groups " + std::to_string(c.showCollections)
                                  + " reserved " + std::to_string(c.reservedPositions) + " narrowing "
                                  + std::to_string(c.searchOnSearch);
        setSetting(QStringLiteral("ShowCollections"), c.showCollections);
        setSetting(QStringLiteral("ShowReservedPositions"), c.reservedPositions);
        setSetting(QStringLiteral("SearchOnSearch"), c.searchOnSearch);
        setSetting(QStringLiteral("SuccessfullyEnded"), 1);
        // The window is opened anew for a case, but messages and answers belong to the test and
        // live on. Without this reset, the texts of an earlier case would be counted in the next
        // one.
        messages.clear();
        answers = {FancyResultYes};
        run([&](MainDialog& dialog) {
            // A failed ASSERT leaves just this lambda, so the loop goes on with the next case. The
            // label in the message tells which combination failed.
            ASSERT_TRUE(dialog.Dispatch().Dispatch(c.filter)) << label;
            std::vector<int> filtered = ShownMovies();
            ASSERT_FALSE(filtered.empty()) << label;
            // The rows come in display order, while binary_search below needs them ascending.
            std::sort(filtered.begin(), filtered.end());
            std::vector<int> expected;
            // The expected rows are built from the slots and not from what the window shows: all
            // slots but the two free ones, less the filtered movies. For ShowOwned that is 18 - 6
            // = 12.
            for (int movie = 0; movie < SlotCount; ++movie)
                if (movie != FreeMiddle && movie != FreeEnd
                    && !std::binary_search(filtered.begin(), filtered.end(), movie))
                    expected.push_back(movie);

            dialog.Dispatch().Dispatch(Invert);
            std::vector<int> inverted = ShownMovies();
            std::sort(inverted.begin(), inverted.end());
            EXPECT_EQ(inverted, expected) << label;
            // The question belongs to narrowing: with SearchOnSearch at 0 the command runs over
            // all movies anyway and has nothing to ask.
            EXPECT_EQ(messages, c.searchOnSearch ? QStringList{GetText(4344)} : QStringList()) << label;
        });
    }
}

TEST_F(SearchCommandsTest, OnceFiltersRunOnceAndOthersRunAgain)
{
    run([&](MainDialog& dialog) {
        CommandDispatch& dispatch = dialog.Dispatch();
        dispatch.Dispatch(ShowFavorites);
        dispatch.Dispatch(ShowFavorites);
        EXPECT_EQ(ShownMovies(), (std::vector<int>{Alien}));
        // 34 stands for all movies, the state before the first Favorites. Had the second one run,
        // the Favorites filter itself would have become the previous one.
        EXPECT_EQ(dialog.Search().PreviousFilter(), 34) << "the second Favorites did nothing";

        dispatch.Dispatch(ShowOwned);
        dispatch.Dispatch(ShowOwned);
        // Owned is run again even when it is already the current filter, so it becomes its own
        // predecessor. The rows stay the same, as narrowing owned movies to owned ones drops
        // nothing.
        EXPECT_EQ(dialog.Search().PreviousFilter(), 33) << "the second Owned ran within its own result";
        EXPECT_EQ(ShownMovies(), (std::vector<int>{Alien}));
        EXPECT_TRUE(messages.isEmpty());
    });
}

// While the question whether to filter all movies again is open, the list
// still shows the rows it showed before the filter.
TEST_F(SearchCommandsTest, TheListKeepsItsRowsWhileAskingToFilterAgain)
{
    run([&](MainDialog& dialog) {
        dialog.Dispatch().Dispatch(ShowOwned);
        const std::vector<int> owned = ShownMovies();
        std::vector<int> shownWhileAsked;
        QStringList firstRowWhileAsked;
        // This hook replaces the one from SetUp, so the answers queue plays no part here. It runs
        // while the command is waiting for its reply, which is the moment the test has to look at.
        SetFancyMessageBoxHook([&](const FancyMessageRequest& request) {
            messages << request.text;
            if (request.text == GetText(4344)) {
                shownWhileAsked = ShownMovies();
                const CollectionListModel* model = dialog.List()->ListModel();
                // The cells are read through the model as well, because the row array could be
                // right while the list draws blank rows.
                for (int column = 0; column < model->columnCount(); ++column)
                    firstRowWhileAsked << model->data(model->index(0, column)).toString();
            }
            return int(FancyResultNo);
        });
        // The one movie on the short list is not owned, so narrowing finds nothing. The command
        // then asks with 4344, and after No it reports with 4004.
        dialog.Dispatch().Dispatch(ShowShortList);
        EXPECT_EQ(messages, (QStringList{GetText(4344), GetText(4004)}));
        EXPECT_EQ(shownWhileAsked, owned);
        EXPECT_FALSE(firstRowWhileAsked.join(QString()).isEmpty()) << "a blank first row";
        EXPECT_EQ(ShownMovies(), owned);
    });
}

TEST_F(SearchCommandsTest, FilterWithoutMatchKeepsTheShownResults)
{
    // The queued No is for 4344. The notice 4004 that follows finds the queue empty and gets
    // messageAnswer.
    answers = {FancyResultNo};
    run([&](MainDialog& dialog) {
        dialog.Dispatch().Dispatch(ShowOwned);
        const std::vector<int> owned = ShownMovies();
        dialog.Dispatch().Dispatch(ShowShortList);
        EXPECT_EQ(messages, (QStringList{GetText(4344), GetText(4004)}));
        EXPECT_EQ(ShownMovies(), owned);
        // The filter number has to go on describing the rows shown. If the failed filter left its
        // own number behind, it would no longer match the owned movies still in the list.
        EXPECT_EQ(dialog.Search().CurrentFilter(), 33);
    });
}

TEST_F(SearchCommandsTest, AdultTitlesAreHiddenByTheDefaultCriteria)
{
    setSetting(QStringLiteral("HideAdultContent"), 1);
    run([&](MainDialog& dialog) {
        dialog.Dispatch().Dispatch(ShowMoviesOnly);
        const std::vector<int> shown = ShownMovies();
        auto has = [&](int movie) { return std::find(shown.begin(), shown.end(), movie) != shown.end(); };
        EXPECT_TRUE(has(TheEnd)) << "R stays";
        EXPECT_TRUE(has(Alien3)) << "FSK 16 stays without 16 in the criteria";
        EXPECT_FALSE(has(Alien)) << "X goes";
        EXPECT_FALSE(has(Aliens)) << "a certification containing 18 goes";
        EXPECT_FALSE(has(AdultFeature)) << "the adult genre goes";

        // The toggle shows them again (the last filter applied anew, from all movies).
        Settings().SearchOnSearch = 0;
        // Narrowing had to be off for this: run within the rows shown, the filter could not bring
        // back titles that were already hidden from them.
        dialog.Dispatch().Dispatch(Cmd::HideAdult);
        EXPECT_EQ(Settings().HideAdultContent, 0);
        EXPECT_EQ(ShownMovies().size(), 16u);
    });
}

// Once the search sheet is shown modally, fills its title page and ends it.
void WhenSheetShown(const QString& title, bool confirm)
{
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, title, confirm] {
        // The cast gives null when no modal window is open or when it is another kind of window.
        // The timer then tries again 5 ms later.
        auto* sheet = qobject_cast<CSearchSheet*>(QApplication::activeModalWidget());
        if (!sheet || !sheet->isVisible())
            return;
        // Stopped before the sheet is touched, so that a further tick cannot fill in or close the
        // sheet a second time.
        poll->stop();
        poll->deleteLater();
        sheet->SetActivePage(0);
        // The title is entered even when the sheet is to be cancelled, so that a caller can check
        // that the text was not taken over.
        qobject_cast<QLineEdit*>(sheet->SearchPage(0)->GetDlgItem(CSearchPage::SearchTextId))->setText(title);
        if (confirm)
            sheet->accept();
        else
            sheet->reject();
    });
    poll->start();
}

TEST_F(SearchCommandsTest, SearchButtonAndCtrlFRunTheSheetsRequest)
{
    run([&](MainDialog& dialog) {
        Settings().SearchOnSearch = 0;
        // -2 is neither a movie nor the -1 that CurrentMovie gives for no movie. The comparison
        // below can therefore hold only if the command has stored the selection.
        SearchCurrentMovie = -2;
        // Read before the search, which puts other rows in the list and may move the selection.
        const int selected = dialog.CurrentMovie();
        WhenSheetShown(QStringLiteral("Alien"), true);
        ASSERT_TRUE(dialog.Dispatch().Dispatch(Cmd::Search));
        EXPECT_EQ(SearchCurrentMovie, selected);
        EXPECT_EQ(dialog.Search().CurrentFilter(), 0);
        EXPECT_EQ(dialog.Search().LastRequest().text, QStringLiteral("Alien"));
        const std::vector<int> found = ShownMovies();
        EXPECT_NE(std::find(found.begin(), found.end(), Alien), found.end());
        EXPECT_EQ(std::find(found.begin(), found.end(), ToyStory), found.end());
        EXPECT_EQ(Settings().LastUsedTitleSearch, QStringLiteral("Alien"));

        // Ctrl+F shows the same sheet; Cancel runs nothing.
        WhenSheetShown(QStringLiteral("Toy"), false);
        ASSERT_TRUE(dialog.Dispatch().Dispatch(32793));
        // The cancelled sheet had "Toy" in its title field, yet neither the rows nor the last
        // request may show a trace of it.
        EXPECT_EQ(ShownMovies(), found);
        EXPECT_EQ(dialog.Search().LastRequest().text, QStringLiteral("Alien"));
    });
}

TEST_F(SearchCommandsTest, SearchesInsideACollectionViewAskFirst)
{
    run([&](MainDialog& dialog) {
        SearchCommands& search = dialog.Search();
        // One request is used up each time the sheet would open. The first leads into the
        // collection view, the second matches nothing there, and the third is given up at the
        // question.
        std::deque<SearchRequest> requests = {{17, QStringLiteral("11"), 0},
                                              {0, QStringLiteral("zzz"), 0},
                                              {0, QStringLiteral("toy"), 0}};
        // Takes the place of the modal sheet: it fills in the request and returns true, as if the
        // user had confirmed.
        search.runSearchSheet = [&](SearchRequest& request) {
            request = requests.front();
            requests.pop_front();
            return true;
        };
        search.OfferSearchCommand();
        ASSERT_TRUE(dialog.Dispatch().Dispatch(Cmd::Search));
        EXPECT_TRUE(Views().ShowCollectionRows);
        EXPECT_EQ(ShownMovies(), (std::vector<int>{Alien, Alien3, Aliens}));
        EXPECT_TRUE(messages.isEmpty());

        // "Collection only", nothing found, No at 4345: no further message.
        answers = {FancyResultYes, FancyResultNo};
        dialog.Dispatch().Dispatch(Cmd::Search);
        // Yes at 1242 keeps the search inside the collection, where "zzz" has no match. That
        // brings up 4345, and No there leaves the view as it was.
        EXPECT_EQ(messages, (QStringList{GetText(1242), GetText(4345)}));
        EXPECT_TRUE(Views().ShowCollectionRows);
        EXPECT_EQ(ShownMovies(), (std::vector<int>{Alien, Alien3, Aliens}));

        // Esc at 1242 cancels the search.
        messages.clear();
        answers = {FancyResultCancel};
        dialog.Dispatch().Dispatch(Cmd::Search);
        EXPECT_EQ(messages, QStringList{GetText(1242)});
        // The empty queue shows that the third request was taken: question 1242 comes after the
        // sheet, so Esc drops a search that has already been entered.
        EXPECT_EQ(requests.size(), 0u);
        EXPECT_TRUE(Views().ShowCollectionRows);
        EXPECT_EQ(ShownMovies(), (std::vector<int>{Alien, Alien3, Aliens}));

        // Esc leaves the collection view.
        dialog.Dispatch().Dispatch(Cmd::EscapeKey);
        EXPECT_FALSE(Views().ShowCollectionRows);
        EXPECT_EQ(ShownMovies().size(), 18u);
    });
}

TEST_F(SearchCommandsTest, TitleNamesTheActorEditionAndBorrowerSearched)
{
    // The three searches must each start from all movies. Metropolis is not among the Tom Hanks
    // results, so with narrowing on the second search would come up empty and ask a question.
    setSetting(QStringLiteral("SearchOnSearch"), 0);
    run([&](MainDialog& dialog) {
        SearchCommands& search = dialog.Search();
        // The hook below captures this by reference and hands out whatever it holds at that
        // moment, so it has to be set before each Dispatch.
        SearchRequest next;
        search.runSearchSheet = [&](SearchRequest& request) {
            request = next;
            return true;
        };
        search.OfferSearchCommand();
        next = {3, QStringLiteral("Tom Hanks"), SearchFlag::Exact};
        dialog.Dispatch().Dispatch(Cmd::Search);
        EXPECT_EQ(ShownMovies(), (std::vector<int>{TheEnd, ToyStory}));
        EXPECT_TRUE(dialog.windowTitle().contains(QStringLiteral("Tom Hanks"))) << dialog.windowTitle().toStdString();
        next = {19, QStringLiteral("3"), 0};
        dialog.Dispatch().Dispatch(Cmd::Search);
        EXPECT_EQ(ShownMovies(), (std::vector<int>{Metropolis}));
        // The search text is just "3", but the title has to carry the readable name from the
        // language table, text 8103. The other two searches show the text as it was entered.
        EXPECT_TRUE(dialog.windowTitle().contains(GetText(8103))) << dialog.windowTitle().toStdString();
        next = {24, QStringLiteral("Carl"), 0};
        dialog.Dispatch().Dispatch(Cmd::Search);
        EXPECT_EQ(ShownMovies(), (std::vector<int>{Casablanca}));
        EXPECT_TRUE(dialog.windowTitle().contains(QStringLiteral("Carl"))) << dialog.windowTitle().toStdString();
        EXPECT_TRUE(messages.isEmpty());
    });
}

TEST_F(SearchCommandsTest, QuickSearchRunsAfterTypingPausesAndBackReturns)
{
    run([&](MainDialog& dialog) {
        auto* box = qobject_cast<QLineEdit*>(dialog.GetDlgItem(MainDialog::QuickSearchId));
        ASSERT_NE(box, nullptr);
        int beeps = 0;
        // Counts the beeps in place of sounding them.
        dialog.Search().beep = [&] { ++beeps; };
        const QString titleBefore = dialog.windowTitle();

        box->setFocus();
        // The spy has to exist before the first key, or it could miss the timeout it is to wait
        // for.
        QSignalSpy paused(&dialog.Search().QuickSearchTimer(), &QTimer::timeout);
        QTest::keyClicks(box, QStringLiteral("alien"));
        EXPECT_EQ(ShownMovies().size(), 18u) << "nothing runs before the pause";
        EXPECT_TRUE(dialog.Search().QuickSearchTimer().isActive());
        EXPECT_EQ(dialog.Search().QuickSearchTimer().interval(), SearchCommands::QuickSearchDelayMs);
        // Waiting runs the event loop, which is what lets the timer fire. When it returns, the
        // handlers of that timeout have run as well, so the results can be checked at once.
        ASSERT_TRUE(paused.wait(5000));
        EXPECT_EQ(ShownMovies(), (std::vector<int>{Alien, Aliens, Alien3}));
        EXPECT_NE(dialog.windowTitle(), titleBefore);

        // Alternative titles count; no match leaves an empty list and the banner.
        box->setText(QStringLiteral("fabuleux"));
        // Runs the search directly instead of waiting for another pause in typing.
        dialog.Search().QuickTitleSearch();
        EXPECT_EQ(ShownMovies(), (std::vector<int>{Amelie}));
        box->setText(QStringLiteral("zzz"));
        dialog.Search().QuickTitleSearch();
        // This differs from a filter command, which asks and keeps the old rows when nothing
        // matches. The quick search shows the empty list, so the current movie is -1 and Back must
        // be enabled as a way out.
        EXPECT_TRUE(ShownMovies().empty());
        EXPECT_EQ(beeps, 1);
        EXPECT_EQ(dialog.Search().LastBanner(), GetText(4347));
        EXPECT_TRUE(dialog.ToolbarButton(Cmd::Back)->isEnabled());
        EXPECT_EQ(dialog.CurrentMovie(), -1);

        // The clear button goes back to all movies.
        ASSERT_TRUE(dialog.Dispatch().Dispatch(Cmd::ClearQuickSearch));
        EXPECT_TRUE(box->text().isEmpty());
        EXPECT_FALSE(Views().ShowResultRows);
        EXPECT_EQ(ShownMovies().size(), 18u);
        EXPECT_FALSE(dialog.ToolbarButton(Cmd::Back)->isEnabled());
        EXPECT_EQ(dialog.windowTitle(), titleBefore);
        EXPECT_TRUE(messages.isEmpty());
    });
}

TEST_F(SearchCommandsTest, AFilterOverAllMoviesEmptiesTheQuickSearchBox)
{
    run([&](MainDialog& dialog) {
        auto* box = qobject_cast<QLineEdit*>(dialog.GetDlgItem(MainDialog::QuickSearchId));
        ASSERT_NE(box, nullptr);
        box->setText(QStringLiteral("alien"));
        dialog.Search().QuickTitleSearch();
        ASSERT_EQ(ShownMovies(), (std::vector<int>{Alien, Aliens, Alien3}));
        // Narrowing the quick search's results keeps its text: it still applies.
        ASSERT_TRUE(dialog.Dispatch().Dispatch(ShowOwned));
        // Of the three titles found for "alien", Alien is the only one owned.
        EXPECT_EQ(ShownMovies(), (std::vector<int>{Alien}));
        EXPECT_EQ(box->text(), QStringLiteral("alien"));
        // No match among them, filtered again over all movies: the text goes.
        messageAnswer = 6; // Yes
        ASSERT_TRUE(dialog.Dispatch().Dispatch(ShowShortList));
        // Yes ran the filter over all movies, so this row does not match "alien". Text left in the
        // box would claim a search that no longer applies.
        EXPECT_EQ(ShownMovies(), (std::vector<int>{LoveActually}));
        EXPECT_EQ(messages, QStringList{GetText(4344)});
        EXPECT_TRUE(box->text().isEmpty()) << box->text().toStdString();
    });
}

TEST_F(SearchCommandsTest, QuickSearchTypedDuringALoadKeepsItsTextFocusAndRunsAfterIt)
{
    run([&](MainDialog& dialog) {
        auto* box = qobject_cast<QLineEdit*>(dialog.GetDlgItem(MainDialog::QuickSearchId));
        ASSERT_NE(box, nullptr);
        box->setFocus();
        ASSERT_EQ(dialog.focusWidget(), box);
        QSignalSpy paused(&dialog.Search().QuickSearchTimer(), &QTimer::timeout);
        {
            // The hold lasts until the closing brace. While it exists, a timeout of the quick
            // search must not search but keep the timer running, so that the typed text is not
            // lost.
            LoadingDatabaseHold loading;
            QTest::keyClicks(box, QStringLiteral("alien"));
            // A window timer ends (as the start-up load's does) before the
            // typing's pause: the keys stay in the box.
            dialog.StartTimer(MainDialog::TypeAheadTimer, 0);
            ASSERT_TRUE(paused.wait(5000));
            EXPECT_EQ(dialog.focusWidget(), box);
            EXPECT_FALSE(Views().ShowResultRows) << "no search while the store loads";
            EXPECT_TRUE(dialog.Search().QuickSearchTimer().isActive()) << "the search waits for the load's end";
            EXPECT_EQ(box->text(), QStringLiteral("alien"));
        }
        // The spy now waits for a further timeout, the first one after the hold has gone. That one
        // carries out the search put off before.
        ASSERT_TRUE(paused.wait(5000));
        EXPECT_EQ(ShownMovies(), (std::vector<int>{Alien, Aliens, Alien3}));
        EXPECT_EQ(box->text(), QStringLiteral("alien"));
    });
}

TEST_F(SearchCommandsTest, KeysTypedIntoTheQuickSearchAcrossTheLoadsEndStayInTheBox)
{
    startUp();
    // Null until the preparing callback below finds the box. The opener captures the variable by
    // reference because it is installed before the window exists.
    QLineEdit* box = nullptr;
    MainDialog::SetDatabaseOpener([&box](const DatabaseOpenRequest& request) {
        // The keys are sent through RunOnUiThread because Qt widgets may be used on the user
        // interface thread only, wherever the opener itself runs.
        RunOnUiThread([&box] {
            box->setFocus();
            QTest::keyClicks(box, QStringLiteral("ali"));
        });
        return OpenDatabaseFiles(request);
    });
    bool typedAfterTheLoad = false;
    // The second callback comes first in time: it finds the box and sets up the watch. The opener
    // then types "ali" during the load, the watch adds "en" after it, and the first callback
    // checks the outcome once the window is shown.
    runUntilShown(
        [&](MainDialog& dialog) {
            EXPECT_TRUE(typedAfterTheLoad) << "the load ended before the splash's minimum";
            EXPECT_TRUE(dialog.TypeAhead().LastText().isEmpty())
                << "the type-ahead took " << dialog.TypeAhead().LastText().toStdString();
            EXPECT_EQ(dialog.focusWidget(), box);
            EXPECT_EQ(box->text(), QStringLiteral("alien"));
            // Processes events for up to five seconds, ending early once the quick search's timer
            // has fired and put up its results.
            ASSERT_TRUE(QTest::qWaitFor([] { return Views().ShowResultRows; }, 5000));
            EXPECT_EQ(ShownMovies(), (std::vector<int>{Alien, Aliens, Alien3}));
            EXPECT_EQ(dialog.focusWidget(), box);
        },
        [&](MainDialog& dialog) {
            box = qobject_cast<QLineEdit*>(dialog.GetDlgItem(MainDialog::QuickSearchId));
            ASSERT_NE(box, nullptr);
            // The splash stays after the sorted list is shown, as it does for the user.
            dialog.SetSplashMinimumDuration(1500);
            // Once the list is filled and the load's hold is gone, the rest of the word.
            auto* watch = new QTimer(&dialog);
            watch->setInterval(5);
            QObject::connect(watch, &QTimer::timeout, &dialog, [&dialog, watch, &typedAfterTheLoad] {
                // Both conditions are needed: keys sent under the hold would still belong to the
                // load, and an empty list means that the rows are not yet in place.
                if (CollectionInputHeld() || dialog.List()->ListModel()->rowCount() == 0)
                    return;
                watch->stop();
                // The keys go to whatever has the focus, as those of a real keyboard would.
                // Sending them straight to the box would hide a lost focus; this way "en" would
                // end up in the type-ahead and fail the checks above.
                QWidget* keys = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
                QTest::keyClicks(keys, QStringLiteral("en"));
                typedAfterTheLoad = true;
            });
            watch->start();
        });
    // The opener is static and refers to a local variable of this test, so it must not stay in
    // place for the next one.
    MainDialog::SetDatabaseOpener({});
}

TEST_F(SearchCommandsTest, EnterRightAfterTypingActsOnTheQuickSearchsMatch)
{
    setSetting(QStringLiteral("DoubleClickMode"), 3); // the double-click action shows the poster
    run([&](MainDialog& dialog) {
        QDir().mkpath(GetPostersFolder());
        // Opening for writing creates the file, left empty, and the temporary object closes it at
        // the end of the statement. The folder has to be made first, since QFile does not create
        // one.
        QFile(GetPostersFolder() + QStringLiteral("/000011.jpg")).open(QIODevice::WriteOnly);
        auto* box = qobject_cast<QLineEdit*>(dialog.GetDlgItem(MainDialog::QuickSearchId));
        ASSERT_NE(box, nullptr);
        // If Casablanca were already selected, the last check would pass even without a search.
        ASSERT_NE(dialog.CurrentMovie(), Casablanca);
        int shownFor = -1;
        // Notes the current movie as the poster window comes up. The Escape is put off with a zero
        // timer so that it arrives once events are processed again and closes the window, which
        // lets the command return.
        CBackdropDialog::SetPosterWindowHook([&](CPosterDialog& poster) {
            shownFor = dialog.CurrentMovie();
            QTimer::singleShot(0, &poster, [&poster] { QTest::keyClick(&poster, Qt::Key_Escape); });
        });
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("casablanca"));
        ASSERT_FALSE(Views().ShowResultRows) << "the typing has not paused yet";
        // No event loop has run since the keys, so the pause timer cannot have fired. Enter itself
        // has to carry out the waiting search before it acts on a movie.
        dialog.Dispatch().Dispatch(Cmd::EnterKey);
        // The hook refers to local variables and is therefore removed before they go out of scope.
        CBackdropDialog::SetPosterWindowHook({});
        EXPECT_EQ(ShownMovies(), std::vector<int>{Casablanca});
        EXPECT_EQ(shownFor, Casablanca) << "Enter acted on the movie shown before the typing";
    });
}

TEST_F(SearchCommandsTest, BackLeavesTheCollectionsFilterWithTheGroupedList)
{
    setSetting(QStringLiteral("ShowCollections"), 1);
    run([&](MainDialog& dialog) {
        dialog.Dispatch().Dispatch(ShowCollectionsFilter);
        // With grouping on, the filter gives one row for a collection, here Alien3 and ToyStory2,
        // and not the other members.
        EXPECT_EQ(ShownMovies(), (std::vector<int>{Alien3, ToyStory2}));
        EXPECT_TRUE(Views().ResultsFiltered);
        ASSERT_TRUE(dialog.Dispatch().Dispatch(Cmd::Back));
        EXPECT_FALSE(Views().ResultsFiltered);
        EXPECT_FALSE(Views().ShowResultRows);
        EXPECT_EQ(dialog.Search().CurrentFilter(), 34);
        // Back also resets the saved filter. Otherwise the next start with UseLastFilter on would
        // bring the collections filter back.
        EXPECT_EQ(Settings().LastUsedFilter, 34);
        // One row per collection again.
        EXPECT_EQ(ShownMovies().size(), 15u);
    });
}

// The filter of the last run at start-up: its results are shown when it
// keeps any movie, all movies otherwise; Back then shows all movies, sorted.
TEST_F(SearchCommandsTest, StartupShowsTheLastFilterWhenItKeepsMovies)
{
    // One start of the window: the two settings it finds, then the rows, the filter number and the
    // ResultsFiltered flag expected from them. Wherever all movies are expected, the filter number
    // is 34, whatever LastUsedFilter said.
    struct StartupCase
    {
        int useLast, lastFilter;
        std::vector<int> shown; // empty: all movies
        int currentFilter;
        bool filtered;
    };
    const StartupCase cases[] = {
        {1, 33, {TheEnd, Alien, ToyStory, Casablanca, Metropolis, ThirdMan}, 33, false},
        {1, 50, {Alien3, ToyStory2}, 50, true},
        {0, 33, {}, 34, false},
        {1, 34, {}, 34, false},
        {1, 26, {}, 34, false}, // keeps nothing
    };
    for (const StartupCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "UseLastFilter " << c.useLast << ", LastUsedFilter " << c.lastFilter);
        setSetting(QStringLiteral("UseLastFilter"), c.useLast);
        setSetting(QStringLiteral("LastUsedFilter"), c.lastFilter);
        setSetting(QStringLiteral("SuccessfullyEnded"), 1); // each case is a fresh start
        run([&](MainDialog& dialog) {
            EXPECT_EQ(dialog.Search().CurrentFilter(), c.currentFilter);
            EXPECT_EQ(Views().ShowResultRows, !c.shown.empty());
            EXPECT_EQ(Views().ResultsFiltered, c.filtered);
            // The first row shown must be the selected one, whether the list holds filter results
            // or all movies.
            EXPECT_EQ(dialog.List()->CurrentMovie(), Views().CurrentRows()[0]);
            if (c.shown.empty()) {
                EXPECT_EQ(Views().CurrentRows().size(), 18);
                // Ends the lambda for this case only; the loop continues. With all movies shown
                // there is no filter for Back to leave.
                return;
            }
            EXPECT_EQ(ShownMovies(), c.shown);
            EXPECT_TRUE(dialog.ToolbarButton(Cmd::Back)->isEnabled());
            dialog.Dispatch().Dispatch(Cmd::Back);
            const std::vector<int> all = ShownMovies();
            EXPECT_EQ(all.size(), 18u);
            // The values are movie numbers, so ascending order here means the order of the store's
            // slots.
            EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
        });
    }
}

} // namespace
