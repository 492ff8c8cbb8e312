// The TV-series window: opening on a stored series, the season combo and the
// episode list, the owned-seasons text, the lock and read-only states held
// through refreshes, OK against Cancel, the import's refusals and the
// automatic scan that closes the window.
#include "editor/CTVSeriesDialog.h"

#include "app/LanguageTable.h"
#include "collection/MovieStore.h"
#include "tests/editor/EditorWindowSupport.h"
#include "collection/tvseries/TVSeries.h"
#include "tests/collection/support/StoreTestSupport.h"
#include "collection/DateTexts.h"
#include "collection/RecordOperations.h"
#include "editor/CAddSeasonDialog.h"
#include "media/PlayMedia.h"
#include "scraperviews/CIMDBResultsDialog.h"
#include "scrapers/tvdb/TvdbLanguages.h"
#include "tests/scrapers/support/ScriptedPicker.h"
#include "tests/scrapers/support/TvdbFixtureSite.h"
#include "ui/FancyMessageBox.h"
#include "ui/WebLinks.h"
#include "tests/support/ScreenshotFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

namespace {
// Exercises the window around its shared state, the one series behind CurrentTVSeries().
// StoreSeries writes a series file, SetMovie names it, Prepare loads it into the shared series and
// fills the controls, and edits go straight into that series. OnOk writes the file and releases
// the new values to the getters, while reject does neither. Setters such as SetSeenState come
// before Prepare, which applies them. Message boxes are answered by a hook, and the site by a
// local server. The number 77 names the series file and is separate from the index AddMovie
// returns.
constexpr int kMovie = 77;

// Holds what the tests have in common: the recorded message texts, the answer given to them, and
// access to controls by number. The shared series outlives each dialog and each test, so it is
// emptied before a test starts.
class CTVSeriesDialogGuiTest : public StoreTest
{
protected:
    // Put back in TearDown, because the installed hook points at this fixture.
    FancyMessageBoxHook previousHook;
    std::vector<QString> messages;
    int answer = 1; // the button every message box is answered with

    void SetUp() override
    {
        StoreTest::SetUp();
        // Tests compare messages with GetText, so the texts have to be loaded before a dialog
        // opens.
        LanguageTable::Instance().LoadBuiltInTexts();
        previousHook = SetFancyMessageBoxHook([this](const FancyMessageRequest& r) {
            messages.push_back(r.text);
            // Read when a box appears, so a test can change the answer between two clicks.
            return answer;
        });
        CurrentTVSeries().Clear();
        CurrentTVSeries().singleSeason = false; // outlives Clear
    }
    void TearDown() override
    {
        SetFancyMessageBoxHook(previousHook);
        StoreTest::TearDown();
    }

    // Seasons 1 (3 episodes, all seen), 2 (2 episodes, the second unseen),
    // specials (1) and 100 (1), saved as the movie's series file.
    static void StoreSeries()
    {
        TVSeries series;
        series.movieNumber = kMovie;
        series.runtime = 30;
        series.tvdbId = QStringLiteral("222");
        // Season 0 is the specials. No episode gets a seen date, and the total is 3 + 2 + 1 + 1 =
        // 7, on which later counts rest.
        for (auto [season, count] : {std::pair{1, 3}, {2, 2}, {0, 1}, {100, 1}})
            for (int e = 0; e < count; ++e) {
                // The season index is the number minus one: season 1 is 0, season 100 is 99 and
                // the specials are -1. Episodes count from 0.
                TVEpisode* episode = series.GetOrCreateEpisode(season - 1, e);
                episode->title = QStringLiteral("T%1.%2").arg(season).arg(e + 1);
                episode->seen = !(season == 2 && e == 1) && season != 0 && season != 100;
            }
        // FindOrAddSeason takes the real season number, and with true it only looks up, returning
        // null for a season that is not there. This is the one stored episode with a media file.
        series.FindOrAddSeason(1, true)->GetEpisode(0)->mediaFile = QStringLiteral("/tv/1.mkv");
        // ASSERT_TRUE returns from this helper alone; the calling test goes on.
        ASSERT_TRUE(series.Save(kMovie)) << series.LastError().toStdString();
    }
    // The cast is unchecked, so T has to be the class of the control with that number.
    template <typename T> static T* Item(CTVSeriesDialog& d, int id) { return static_cast<T*>(d.GetDlgItem(id)); }
    // Gives the season combo's texts in the order shown, so a comparison checks the sorting as
    // well.
    static QStringList ComboTexts(CTVSeriesDialog& d)
    {
        QStringList texts;
        auto* combo = Item<QComboBox>(d, 1327);
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }
    // The name must be the text shown, such as 01 or Specials. For an unknown name findText gives
    // -1, which clears the selection.
    static void ChooseSeason(CTVSeriesDialog& d, const QString& name)
    {
        auto* combo = Item<QComboBox>(d, 1327);
        combo->setCurrentIndex(combo->findText(name));
    }
    // grab renders a widget that was never shown, so no window has to open for the picture.
    static void Screenshot(QWidget& w, const char* name)
    {
        const QString folder = ScreenshotFolder();
        w.grab().save(folder + QLatin1Char('/') + QLatin1String(name));
    }
};

TEST_F(CTVSeriesDialogGuiTest, OpeningListsSeasonsByTextAndSelectsTheFirstUnseenEpisode)
{
    StoreSeries();
    CTVSeriesDialog dialog;
    dialog.SetMovie(kMovie, -1);
    dialog.SetTitle(QStringLiteral("Show"));
    dialog.SetYear(QStringLiteral("2008"));
    dialog.Prepare();

    // Sorting is by text: 0100, a zero before the number, falls between 01 and 02.
    EXPECT_EQ(ComboTexts(dialog), (QStringList{"01", "0100", "02", "Specials"}));
    // The text spans the lowest and the highest numbered season. Neither the gap between 2 and 100
    // nor the specials show in it.
    EXPECT_EQ(dialog.SeasonsText(), QStringLiteral("01-0100"));
    ASSERT_NE(dialog.SelectedSeason(), nullptr);
    // The specials and season 100 have unseen episodes too. By the combo's text order 0100 would
    // come before 02, so the choice follows the numbers, with the specials not put first.
    EXPECT_EQ(dialog.SelectedSeason()->number, 2) << "the first season with an unseen episode";
    EXPECT_EQ(dialog.SelectedEpisodeRow(), 1);
    EXPECT_EQ(Item<QLineEdit>(dialog, 1326)->text(), QStringLiteral("T2.2"));
    auto* list = Item<QTreeWidget>(dialog, 1002);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("  01"));
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("  T2.1"));
    EXPECT_EQ(Item<QPushButton>(dialog, 1031)->text(), GetText(6115)) << "a series with an id is updated";

    ChooseSeason(dialog, QStringLiteral("01"));
    EXPECT_EQ(dialog.SelectedEpisodeRow(), 0);
    // Button 5 plays the episode and 12 the season. Both need a media file, which season 02 lacks.
    EXPECT_TRUE(Item<QPushButton>(dialog, 5)->isEnabled()) << "episode 1 has a file";
    EXPECT_TRUE(Item<QPushButton>(dialog, 12)->isEnabled());
    ChooseSeason(dialog, QStringLiteral("02"));
    EXPECT_FALSE(Item<QPushButton>(dialog, 5)->isEnabled());
    EXPECT_FALSE(Item<QPushButton>(dialog, 12)->isEnabled());

    dialog.FitToScreenHeight(1080);
    Screenshot(dialog, "tvseries-dialog.png");
    const int fullHeight = dialog.height();
    // On the low screen the window gives up 140 pixels, and controls 1325 and 1220 are hidden.
    dialog.FitToScreenHeight(720);
    EXPECT_EQ(dialog.height(), fullHeight - 140) << "shorter by the banner";
    EXPECT_FALSE(dialog.GetDlgItem(1325)->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.GetDlgItem(1220)->isVisibleTo(&dialog));
    Screenshot(dialog, "tvseries-dialog-720.png");
}

TEST_F(CTVSeriesDialogGuiTest, SeenCallerMarksEverythingSeenAndDatesTheUndated)
{
    StoreSeries();
    CTVSeriesDialog dialog;
    dialog.SetMovie(kMovie, -1);
    // Set before Prepare, which loads the file and then applies the state to all seven episodes.
    dialog.SetSeenState(true, QStringLiteral("2024-03-05"));
    dialog.Prepare();

    TVSeries& series = CurrentTVSeries();
    EXPECT_TRUE(series.seen);
    for (int s = 0; s < series.GetSeasonCount(); ++s) {
        EXPECT_TRUE(series.GetSeason(s)->seen);
        for (int e = 0; e < series.GetSeason(s)->GetEpisodeCount(); ++e) {
            EXPECT_TRUE(series.GetSeason(s)->GetEpisode(e)->seen);
            // Season 1 was stored as seen but undated, so its episodes get the date just like the
            // newly marked ones.
            EXPECT_EQ(series.GetSeason(s)->GetEpisode(e)->seenDate, QStringLiteral("2024-03-05"));
        }
    }
    EXPECT_EQ(dialog.SelectedSeason()->number, 1) << "all seen: season 01 stays chosen";
}

TEST_F(CTVSeriesDialogGuiTest, SeasonsTextCases)
{
    struct Case
    {
        std::vector<int> seasons;
        QString expected;
    };
    // An empty series gives an empty text, the specials count only when nothing else is there, and
    // the order of adding does not matter: 5 then 2 gives 02-05.
    const Case cases[] = {{{}, QString()}, {{0}, QStringLiteral("Specials")}, {{3}, QStringLiteral("03")},
                          {{0, 1, 2}, QStringLiteral("01-02")}, {{5, 2}, QStringLiteral("02-05")}};
    for (const Case& c : cases) {
        // Every case builds on the same shared series, so the seasons of the previous one have to
        // go first.
        CurrentTVSeries().Clear();
        for (int number : c.seasons)
            CurrentTVSeries().GetOrCreateEpisode(number - 1, 0);
        CTVSeriesDialog dialog;
        // Without SetMovie no series file is named, and Prepare shows the series built in memory.
        dialog.Prepare();
        EXPECT_EQ(dialog.SeasonsText(), c.expected);
    }
}

TEST_F(CTVSeriesDialogGuiTest, LockAndReadOnlyHoldThroughEveryRefresh)
{
    StoreSeries();
    // The controls a locked season shuts, among them remove season (9), add and remove episode (3
    // and 8), the media file (33001), the poster (6) and the episode's seen box (1576).
    const int lockSet[] = {9, 3, 8, 33001, 6, 1576, 1423};
    {
        CTVSeriesDialog dialog;
        dialog.SetMovie(kMovie, -1);
        dialog.Prepare();
        ChooseSeason(dialog, QStringLiteral("01"));
        Item<QCheckBox>(dialog, 1090)->click();
        EXPECT_TRUE(dialog.SelectedSeason()->locked);
        auto* list = Item<QTreeWidget>(dialog, 1002);
        // Changing the episode refreshes the controls, which must not open them again.
        list->setCurrentItem(list->topLevelItem(2));
        for (int id : lockSet)
            EXPECT_FALSE(dialog.GetDlgItem(id)->isEnabled()) << id;
        EXPECT_TRUE(Item<QLineEdit>(dialog, 1326)->isReadOnly());
        // The lock belongs to season 01 alone, so the same controls open for season 02.
        ChooseSeason(dialog, QStringLiteral("02"));
        for (int id : lockSet)
            EXPECT_TRUE(dialog.GetDlgItem(id)->isEnabled()) << id;
        EXPECT_FALSE(Item<QLineEdit>(dialog, 1326)->isReadOnly());
    }
    {
        // The first dialog never reached OnOk, so its lock is not in the file and the controls
        // below are shut by read-only alone.
        CTVSeriesDialog dialog;
        dialog.SetMovie(kMovie, -1);
        dialog.SetReadOnly(true);
        dialog.Prepare();
        ChooseSeason(dialog, QStringLiteral("01"));
        ChooseSeason(dialog, QStringLiteral("02"));
        // Read-only shuts the whole lock set and series-wide controls too, such as add season (7),
        // import (1031), status (1093) and banner (11).
        for (int id : {7, 9, 3, 8, 33001, 6, 10, 1031, 1093, 11, 1088, 1576, 1423})
            EXPECT_FALSE(dialog.GetDlgItem(id)->isEnabled()) << id;
        EXPECT_TRUE(Item<QLineEdit>(dialog, 1134)->isReadOnly());
    }
}

TEST_F(CTVSeriesDialogGuiTest, CallersTakeTheValuesOnlyAfterOk)
{
    StoreSeries();
    // The bytes are taken before a dialog opens, to be compared with the file after Cancel.
    const QByteArray before = [] {
        QFile f(TVSeries::SeriesFilePath(kMovie));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    {
        CTVSeriesDialog dialog;
        dialog.SetMovie(kMovie, -1);
        // An owned-seasons text of ! ticks box 1355. Once that is unticked, OK returns the
        // computed span instead.
        dialog.SetOwnedSeasons(QStringLiteral("!"));
        dialog.SetStatus(1);
        dialog.Prepare();
        EXPECT_TRUE(Item<QCheckBox>(dialog, 1355)->isChecked());
        Item<QComboBox>(dialog, 1093)->setCurrentIndex(3);
        Item<QCheckBox>(dialog, 1355)->click();
        CurrentTVSeries().GetOrCreateEpisode(2, 0); // a new season 3
        // The shared series now holds eight episodes, but the getters keep answering with what was
        // there before: status 1, the ! and seven episodes.
        dialog.reject();
        EXPECT_EQ(dialog.GetStatus(), 1);
        EXPECT_EQ(dialog.GetOwnedSeasons(), QStringLiteral("!"));
        EXPECT_EQ(dialog.GetEpisodeCount(), 7);
        QFile f(TVSeries::SeriesFilePath(kMovie));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before) << "Cancel writes nothing";
    }
    {
        CTVSeriesDialog dialog;
        dialog.SetMovie(kMovie, -1);
        dialog.SetOwnedSeasons(QStringLiteral("!"));
        dialog.Prepare();
        EXPECT_EQ(dialog.GetOwnedSeasons(), QStringLiteral("!"));
        Item<QComboBox>(dialog, 1093)->setCurrentIndex(3);
        Item<QCheckBox>(dialog, 1355)->click();
        CurrentTVSeries().GetOrCreateEpisode(2, 0);
        dialog.OnOk();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.GetStatus(), 3);
        // Season 3 lies inside the span, so the text stays the same while the count rises from 7
        // to 8, which at 30 minutes each makes 240.
        EXPECT_EQ(dialog.GetOwnedSeasons(), QStringLiteral("01-0100"));
        EXPECT_EQ(dialog.GetEpisodeCount(), 8);
        EXPECT_EQ(dialog.GetTotalRuntime(), 8 * 30);
        TVSeries reread;
        ASSERT_TRUE(reread.Load(kMovie));
        EXPECT_NE(reread.FindOrAddSeason(3, true), nullptr);
    }
}

TEST_F(CTVSeriesDialogGuiTest, ImportRefusesWithoutIdsAndReportsAMissingSeries)
{
    CTVSeriesDialog dialog;
    // A pause of 0 spares the test the wait at the end of an import.
    dialog.SetImportClosingPause(0);
    dialog.Prepare();
    // Neither an id nor a title is set, so the import has nothing to search by and gives up with a
    // message.
    dialog.ImportFromTheTVDB();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], GetText(6132));

    // TheTVDB is not configured in the tests: the search finds nothing.
    messages.clear();
    dialog.SetImdbId(QStringLiteral("tt0903747"));
    dialog.ImportFromTheTVDB();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], GetText(6133));
    EXPECT_TRUE(dialog.isEnabled()) << "enabled again after the import";
}

TEST_F(CTVSeriesDialogGuiTest, AutomaticScanAttachesTheTreeAndClosesWithTheSeriesWritten)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // Two seasons, one file in a deeper folder, and a subtitle with the same episode number as the
    // .avi. The subtitle must not count: four files, three matches.
    for (const char* name : {"S1/show.s01e01.mkv", "S1/show.s01e02.mkv", "S2/sub/show.s02e01.avi", "S2/show.s02e01.srt"}) {
        const QString path = root.path() + QLatin1Char('/') + QLatin1String(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1024, 'x'));
    }
    CTVSeriesDialog dialog;
    dialog.SetMovie(kMovie, -1);
    dialog.SetLocation(root.path());
    dialog.SetAutoRun(2);
    // Mode 2 makes exec return by itself; scanning, saving and accepting need no click.
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);

    EXPECT_EQ(dialog.MatchedFiles(), 3);
    EXPECT_TRUE(dialog.IsLocationScanned());
    EXPECT_EQ(dialog.GetLocation(), root.path());
    EXPECT_EQ(dialog.GetEpisodeCount(), 3);
    EXPECT_EQ(dialog.GetOwnedSeasons(), QStringLiteral("01-02"));
    TVSeries reread;
    // This test stores no series itself, so the two seasons read here were written by the scan.
    ASSERT_TRUE(reread.Load(kMovie));
    ASSERT_EQ(reread.GetSeasonCount(), 2);
    // The video in the subfolder is attached, not the .srt that names the same episode.
    EXPECT_EQ(reread.FindOrAddSeason(2, true)->GetEpisode(0)->mediaFile, root.path() + "/S2/sub/show.s02e01.avi");
    EXPECT_TRUE(messages.empty()) << "the automatic scan shows nothing";
}

// The editor's Details: the series window's values reach the record only
// through OK; the stored watched state is read back either way.
TEST_F(CTVSeriesDialogGuiTest, EditorDetailsTakesTheSeriesValuesOnlyAfterOk)
{
    const int movie = AddMovie(QStringLiteral("Show"));
    CAddDialog editor;
    PrepareEditing(editor, movie);
    editor.Model().SetRow(0);
    // The first part is the seasons text and the last the episode count. OK below turns 05 and 9
    // into 02 and 2, and Cancel has to leave them.
    editor.Model().SetSeasonInfo(QStringLiteral("05@0@9"));
    const auto closeWith = [](bool ok) {
        // OnSeriesDetails blocks in a modal window, so the closing is queued beforehand and runs
        // inside that window's event loop.
        QTimer::singleShot(0, [ok] {
            auto* series = qobject_cast<CTVSeriesDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(series, nullptr);
            CurrentTVSeries().GetOrCreateEpisode(1, 1); // season 02 with two episodes
            // The series was changed behind the window's back, so the controls have to be filled
            // again before OK takes their values.
            series->LoadFromSeries();
            if (ok)
                series->OnOk();
            else
                series->reject();
        });
    };
    closeWith(false);
    editor.OnSeriesDetails();
    EXPECT_EQ(editor.Model().GetSeasonInfo(), QStringLiteral("05@0@9"));

    closeWith(true);
    editor.OnSeriesDetails();
    EXPECT_EQ(editor.Model().GetSeasonInfo(), QStringLiteral("02@0@2"));
}

// The seen boxes mark episodes, the season and the whole series, and the
// movie's watched state in the collection follows the series.
TEST_F(CTVSeriesDialogGuiTest, SeenBoxesMarkTheSeriesAndSyncTheMovie)
{
    StoreSeries();
    const int movie = AddMovie(QStringLiteral("Show"));
    CTVSeriesDialog dialog;
    // The first number names the series file, the second the collection entry whose watched state
    // is kept in step.
    dialog.SetMovie(kMovie, movie);
    dialog.Prepare();
    TVSeries& series = CurrentTVSeries();
    const QString today = GetTodayText(false);
    auto* list = Item<QTreeWidget>(dialog, 1002);
    ASSERT_EQ(dialog.SelectedSeason()->number, 2);
    ASSERT_EQ(dialog.SelectedEpisodeRow(), 1);

    // Season 02 lacked only this episode, so one click completes the season, while the specials
    // and season 100 keep the series and the movie unseen.
    Item<QCheckBox>(dialog, 1576)->click();
    EXPECT_EQ(dialog.SelectedSeason()->GetEpisode(1)->seenDate, today);
    EXPECT_TRUE(Item<QCheckBox>(dialog, 1087)->isChecked()) << "every episode of season 02 is seen";
    EXPECT_FALSE(Item<QCheckBox>(dialog, 1088)->isChecked()) << "the specials are not";
    EXPECT_EQ(list->topLevelItem(1)->text(2), QStringLiteral("  ") + FormatDateText(today, false));
    EXPECT_FALSE(IsWatched(movie));

    // The series box reaches down to every episode and up to the movie.
    Item<QCheckBox>(dialog, 1088)->click();
    EXPECT_TRUE(series.seen);
    EXPECT_TRUE(series.FindOrAddSeason(0, true)->GetEpisode(0)->seen);
    EXPECT_EQ(series.FindOrAddSeason(1, true)->GetEpisode(2)->seenDate, today) << "undated episodes get today";
    EXPECT_TRUE(Item<QCheckBox>(dialog, 1576)->isChecked());
    EXPECT_TRUE(IsWatched(movie));

    // Clearing takes the dates away together with the marks, also from season 1, which was stored
    // as seen.
    Item<QCheckBox>(dialog, 1088)->click();
    for (int s = 0; s < series.GetSeasonCount(); ++s)
        for (int e = 0; e < series.GetSeason(s)->GetEpisodeCount(); ++e) {
            EXPECT_FALSE(series.GetSeason(s)->GetEpisode(e)->seen);
            EXPECT_TRUE(series.GetSeason(s)->GetEpisode(e)->seenDate.isEmpty());
        }
    EXPECT_FALSE(Item<QCheckBox>(dialog, 1087)->isChecked());
    EXPECT_FALSE(IsWatched(movie)) << "the movie is no longer watched";
    EXPECT_EQ(list->topLevelItem(1)->text(2), QStringLiteral("  "));

    ChooseSeason(dialog, QStringLiteral("01"));
    // The season box marks three episodes, but the other seasons are unseen again, so the series
    // stays unseen.
    Item<QCheckBox>(dialog, 1087)->click();
    EXPECT_TRUE(dialog.SelectedSeason()->seen);
    EXPECT_TRUE(dialog.SelectedSeason()->GetEpisode(2)->seen);
    EXPECT_FALSE(series.seen);

    // A picked date marks the episode seen on that day.
    ChooseSeason(dialog, QStringLiteral("02"));
    // Everything in season 02 was cleared above, so choosing it selected its first episode and the
    // date lands on index 0. It is stored as year, month and day without dashes.
    dialog.findChild<QDateEdit*>()->setDate(QDate(2023, 6, 7));
    EXPECT_TRUE(dialog.SelectedSeason()->GetEpisode(0)->seen);
    EXPECT_EQ(dialog.SelectedSeason()->GetEpisode(0)->seenDate, QStringLiteral("20230607"));
    EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("  ") + FormatDateText(QStringLiteral("20230607"), false));
}

TEST_F(CTVSeriesDialogGuiTest, AddSeasonProposesTheNextNumberAndRefusesTakenOrInvalidOnes)
{
    const int movie = AddMovie(QStringLiteral("Show"));
    // The movie starts watched and the three seasons seen, so the change to unwatched at the end
    // can be observed.
    MarkMoviePlayed(movie);
    for (int season = 1; season <= 3; ++season)
        CurrentTVSeries().GetOrCreateEpisode(season - 1, 0)->seen = true;
    CTVSeriesDialog dialog;
    // With -1 there is no series file, and Prepare works on the seasons just created in memory.
    dialog.SetMovie(-1, movie);
    dialog.SetSeenState(true, QString());
    dialog.Prepare();
    QString proposed;
    const auto enter = [&](const QString& text) {
        // Queued before the click because the button opens a modal picker. By the time click
        // returns, the picker is closed and proposed is filled.
        QTimer::singleShot(0, [&proposed, text] {
            auto* picker = qobject_cast<CAddSeasonDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(picker, nullptr);
            auto* edit = picker->findChild<QLineEdit*>();
            proposed = edit->text();
            edit->setText(text);
            picker->accept();
        });
        Item<QPushButton>(dialog, 7)->click();
    };

    enter(QStringLiteral("2"));
    // The highest season, 3, plus one, written with two digits.
    EXPECT_EQ(proposed, QStringLiteral("04"));
    ASSERT_EQ(messages.size(), 1u);
    // The message repeats the text as typed, 2 and not 02.
    EXPECT_EQ(messages[0], QStringLiteral("Season '2' already exists..."));
    EXPECT_EQ(dialog.SelectedSeason()->number, 2) << "the existing season is chosen";

    enter(QStringLiteral("abc"));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], QStringLiteral("'abc' is not a valid Season..."));
    // An invalid number changes nothing: still three seasons, and the movie still watched.
    EXPECT_EQ(CurrentTVSeries().GetSeasonCount(), 3);
    EXPECT_TRUE(IsWatched(movie));

    // A gap is allowed: 5 is taken although 4 is free. The new season is unseen, which unmarks the
    // series and the movie as well.
    enter(QStringLiteral("5"));
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(ComboTexts(dialog), (QStringList{"01", "02", "03", "05"}));
    EXPECT_EQ(dialog.SelectedSeason()->number, 5);
    EXPECT_EQ(dialog.SeasonsText(), QStringLiteral("01-05"));
    EXPECT_FALSE(CurrentTVSeries().seen);
    EXPECT_FALSE(Item<QCheckBox>(dialog, 1088)->isChecked());
    EXPECT_FALSE(IsWatched(movie)) << "a new season is not yet watched";
}

TEST_F(CTVSeriesDialogGuiTest, RemoveSeasonDeletesItsPosterOnlyWithOk)
{
    StoreSeries();
    {
        TVSeries series;
        ASSERT_TRUE(series.Load(kMovie));
        QImage image(20, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        // Saving writes this picture as season0002.jpg, with the season number in four digits.
        series.FindOrAddSeason(2, true)->SetPoster(Picture(image));
        ASSERT_TRUE(series.Save(kMovie));
    }
    const QString poster = TVSeries::SeriesFolder(kMovie) + QStringLiteral("/season0002.jpg");
    ASSERT_TRUE(QFileInfo::exists(poster));
    // Cancel runs first, because the round with OK deletes the poster and the season from disk.
    for (const bool ok : {false, true}) {
        CTVSeriesDialog dialog;
        dialog.SetMovie(kMovie, -1);
        dialog.Prepare();
        ChooseSeason(dialog, QStringLiteral("02"));
        Item<QPushButton>(dialog, 9)->click();
        EXPECT_EQ(ComboTexts(dialog), (QStringList{"01", "0100", "Specials"}));
        // The selected 0100 is the combo's second item: the place season 2 has by number after
        // season 1, not the third place its text had in the combo.
        EXPECT_EQ(dialog.SelectedSeason()->number, 100) << "the item at the removed season's index";
        // Seven stored episodes less the two of season 02.
        EXPECT_EQ(Item<QLabel>(dialog, 1218)->text(), QStringLiteral("5"));
        EXPECT_TRUE(QFileInfo::exists(poster)) << "nothing is deleted before OK";
        if (ok)
            dialog.OnOk();
        else
            dialog.reject();
        EXPECT_EQ(QFileInfo::exists(poster), !ok);
    }
    TVSeries reread;
    ASSERT_TRUE(reread.Load(kMovie));
    EXPECT_EQ(reread.FindOrAddSeason(2, true), nullptr);
}

TEST_F(CTVSeriesDialogGuiTest, SingleSeasonAskedFirstKeepsOnlyTheChosenSeason)
{
    StoreSeries();
    CTVSeriesDialog dialog;
    dialog.SetMovie(kMovie, -1);
    dialog.Prepare();
    ChooseSeason(dialog, QStringLiteral("02"));
    auto* single = Item<QCheckBox>(dialog, 1091);

    answer = FancyResultNo;
    // Answering No has to undo the tick the click already made and leave all four seasons in
    // place.
    single->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], GetText(6138));
    EXPECT_FALSE(single->isChecked());
    EXPECT_FALSE(CurrentTVSeries().singleSeason);
    EXPECT_EQ(CurrentTVSeries().GetSeasonCount(), 4);
    EXPECT_TRUE(Item<QPushButton>(dialog, 7)->isEnabled());
    EXPECT_TRUE(dialog.GetDlgItem(1354)->isVisibleTo(&dialog));

    answer = FancyResultYes;
    // Yes drops the other three seasons from the shared series at once, before OK.
    single->click();
    EXPECT_TRUE(single->isChecked());
    ASSERT_EQ(CurrentTVSeries().GetSeasonCount(), 1);
    EXPECT_EQ(CurrentTVSeries().GetSeason(0)->number, 2);
    EXPECT_EQ(ComboTexts(dialog), QStringList{"02"});
    EXPECT_EQ(dialog.SeasonsText(), QStringLiteral("02"));
    EXPECT_FALSE(Item<QPushButton>(dialog, 7)->isEnabled()) << "no season is added to a single season";
    EXPECT_FALSE(dialog.GetDlgItem(1354)->isVisibleTo(&dialog));
    dialog.OnOk();

    // The choice is that title's (and not stored): the same title opens
    // again with it, another title without it.
    TVSeries other;
    // Two seasons under the number 78, for a title whose single-season choice was never made.
    other.GetOrCreateEpisode(0, 0);
    other.GetOrCreateEpisode(1, 0);
    ASSERT_TRUE(other.Save(kMovie + 1));
    // The title with the choice opens first, and the other one directly after it, so a flag
    // carried over from one window to the next would show.
    for (const auto& [movie, single] : {std::pair{kMovie, true}, {kMovie + 1, false}}) {
        CTVSeriesDialog next;
        next.SetMovie(movie, -1);
        next.Prepare();
        EXPECT_EQ(Item<QCheckBox>(next, 1091)->isChecked(), single) << movie;
        EXPECT_EQ(Item<QPushButton>(next, 7)->isEnabled(), !single) << movie;
        next.reject();
    }
}

TEST_F(CTVSeriesDialogGuiTest, AddAndRemoveEpisodesKeepTheNumbering)
{
    StoreSeries();
    const int movie = AddMovie(QStringLiteral("Show"));
    CTVSeriesDialog dialog;
    dialog.SetMovie(kMovie, movie);
    dialog.SetSeenState(true, QStringLiteral("20240301"));
    dialog.Prepare();
    // The movie starts watched and every episode seen, so the unseen episode added below has
    // something to change.
    SetWatchedState(movie, true);
    ChooseSeason(dialog, QStringLiteral("01"));
    auto* list = Item<QTreeWidget>(dialog, 1002);
    // This pointer is used through all the edits below, which change the season's episodes but
    // keep the season itself.
    TVSeason* season = dialog.SelectedSeason();

    list->setCurrentItem(list->topLevelItem(1));
    // Taking episode 2 out would turn episode 3 into 2, so its contents are cleared and the row
    // stays.
    Item<QPushButton>(dialog, 8)->click();
    ASSERT_EQ(list->topLevelItemCount(), 3) << "a middle episode is emptied";
    EXPECT_TRUE(season->GetEpisode(1)->title.isEmpty());
    EXPECT_EQ(list->topLevelItem(1)->text(1), QString());
    EXPECT_EQ(list->topLevelItem(2)->text(1), QStringLiteral("  T1.3"));

    list->setCurrentItem(list->topLevelItem(2));
    // No number depends on the last episode, so it is really removed. The total falls from 7 to 6,
    // with the emptied one still counting.
    Item<QPushButton>(dialog, 8)->click();
    ASSERT_EQ(list->topLevelItemCount(), 2) << "the last episode is deleted";
    EXPECT_EQ(season->GetEpisodeCount(), 2);
    EXPECT_EQ(dialog.SelectedEpisodeRow(), 1);
    EXPECT_EQ(Item<QLabel>(dialog, 1218)->text(), QStringLiteral("6"));

    // The new episode takes the freed number 03, becomes the selection and has no title after
    // S01E03. Being unseen, it unmarks the season, the series and the movie.
    Item<QPushButton>(dialog, 3)->click();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(2)->text(0), QStringLiteral("  03"));
    EXPECT_EQ(dialog.SelectedEpisodeRow(), 2);
    EXPECT_EQ(Item<QGroupBox>(dialog, 1328)->title(), QStringLiteral("S01E03: "));
    EXPECT_FALSE(season->seen);
    EXPECT_FALSE(CurrentTVSeries().seen);
    EXPECT_FALSE(Item<QCheckBox>(dialog, 1087)->isChecked());
    EXPECT_FALSE(IsWatched(movie)) << "an unseen episode makes the movie unwatched";
    EXPECT_EQ(Item<QLabel>(dialog, 1218)->text(), QStringLiteral("7"));

    dialog.FitToScreenHeight(1080);
    Screenshot(dialog, "tvseries-dialog-after-commands.png");
    dialog.FitToScreenHeight(720);
    Screenshot(dialog, "tvseries-dialog-after-commands-720.png");
}

TEST_F(CTVSeriesDialogGuiTest, PlayEpisodeAndSeason)
{
    QTemporaryDir media;
    ASSERT_TRUE(media.isValid());
    // The accent shows whether the path survives in the playlist, which is read back as UTF-8.
    const QString episodeFile = media.path() + QStringLiteral("/Épisode 1.mkv");
    for (const QString& path : {episodeFile, media.path() + QStringLiteral("/e3.srt")}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    std::vector<QString> played;
    // Records the target instead of starting a player, and returns true for a successful start.
    SetMediaLaunchers({[&played](const QString& target) {
                           played.push_back(target);
                           return true;
                       },
                       {}, {}});
    Settings().MarkAsSeenWhenPlaying = 1;
    constexpr int newMovie = 88; // no series folder yet
    CTVSeriesDialog dialog;
    dialog.SetMovie(newMovie, -1);
    dialog.Prepare();
    TVSeries& series = CurrentTVSeries();
    // Episode 3 has only a subtitle and season 02 no file at all, so one playable file remains.
    series.GetOrCreateEpisode(0, 0)->mediaFile = episodeFile;
    series.GetOrCreateEpisode(0, 2)->mediaFile = media.path() + QStringLiteral("/e3.srt");
    series.GetOrCreateEpisode(1, 0);
    dialog.LoadFromSeries();
    const QString playlist = TVSeries::SeriesFolder(newMovie) + QStringLiteral("/season-playlist.m3u");
    // The folder does not exist yet, so playing the season has to create it before the list can be
    // written.
    ASSERT_FALSE(QFileInfo::exists(TVSeries::SeriesFolder(newMovie)));

    Item<QPushButton>(dialog, 12)->click();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(played[0].endsWith(QStringLiteral("season-playlist.m3u"))) << played[0].toStdString();
    QFile written(playlist);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The list holds one path per line, ended by CR LF, and the .srt is left out.
    EXPECT_EQ(QString::fromUtf8(written.readAll()), episodeFile + QStringLiteral("\r\n"));
    written.close();

    // With MarkAsSeenWhenPlaying on, starting the episode also marks it seen with today's date.
    Item<QPushButton>(dialog, 5)->click();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_TRUE(played[1].endsWith(QStringLiteral("Épisode 1.mkv")));
    EXPECT_TRUE(series.GetSeason(0)->GetEpisode(0)->seen) << "played: seen";
    EXPECT_EQ(series.GetSeason(0)->GetEpisode(0)->seenDate, GetTodayText(false));

    ChooseSeason(dialog, QStringLiteral("02"));
    EXPECT_FALSE(Item<QPushButton>(dialog, 12)->isEnabled());
    // Called directly, since a disabled button ignores clicks; the method has to find out for
    // itself that nothing can be played.
    dialog.OnPlaySeason();
    EXPECT_EQ(played.size(), 2u) << "nothing to play: nothing started";
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QStringLiteral("No playable mediafiles found."));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(written.readAll()), episodeFile + QStringLiteral("\r\n")) << "the last list stays";
    // The launcher refers to the local variable played, so it must not stay installed after the
    // test.
    ResetMediaLaunchers();
}

TEST_F(CTVSeriesDialogGuiTest, EditsReachTheSeriesWithLineBreaksStoredAsBars)
{
    StoreSeries();
    CTVSeriesDialog dialog;
    dialog.SetMovie(kMovie, -1);
    dialog.SetTitle(QStringLiteral("Show"));
    dialog.Prepare();
    ChooseSeason(dialog, QStringLiteral("01"));
    TVSeries& series = CurrentTVSeries();
    // Types into a control as a user would. In a line edit the old text is selected first and so
    // replaced; other editors take the keys where the cursor stands.
    const auto type = [&](int id, const QString& text) {
        QWidget* w = dialog.GetDlgItem(id);
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->selectAll();
        QTest::keyClicks(w, text);
    };
    type(1326, QStringLiteral("Pilot"));
    EXPECT_EQ(series.GetSeason(0)->GetEpisode(0)->title, QStringLiteral("Pilot"));
    EXPECT_EQ(Item<QTreeWidget>(dialog, 1002)->topLevelItem(0)->text(1), QStringLiteral("  Pilot"));
    type(1140, QStringLiteral("one"));
    // Return makes a line break in the editor, which reaches the series as the bar in one|two.
    QTest::keyClick(dialog.GetDlgItem(1140), Qt::Key_Return);
    type(1140, QStringLiteral("two"));
    EXPECT_EQ(series.GetSeason(0)->GetEpisode(0)->overview, QStringLiteral("one|two"));
    // Moving to another episode after an edit leaves that episode as it was.
    auto* list = Item<QTreeWidget>(dialog, 1002);
    // Selecting a row fills the edits from the new episode. That filling must not be taken for
    // typing, or values of one episode could land in another.
    list->setCurrentItem(list->topLevelItem(1));
    EXPECT_EQ(series.GetSeason(0)->GetEpisode(1)->title, QStringLiteral("T1.2"));
    EXPECT_TRUE(series.GetSeason(0)->GetEpisode(1)->mediaFile.isEmpty());
    list->setCurrentItem(list->topLevelItem(0));
    EXPECT_EQ(Item<QLineEdit>(dialog, 1133)->text(), QStringLiteral("/tv/1.mkv"));
    type(1142, QStringLiteral("a"));
    QTest::keyClick(dialog.GetDlgItem(1142), Qt::Key_Return);
    type(1142, QStringLiteral("b"));
    EXPECT_EQ(series.overview, QStringLiteral("a|b"));
    // The number is taken out of the text, so a unit behind it does no harm.
    type(1132, QStringLiteral("50 min"));
    EXPECT_EQ(series.runtime, 50);
    // The year goes into the series and also into the window title, in brackets behind the name.
    type(1023, QStringLiteral("2010"));
    EXPECT_EQ(series.yearRange, QStringLiteral("2010"));
    EXPECT_TRUE(dialog.windowTitle().endsWith(QStringLiteral("Show (2010)")));

    ChooseSeason(dialog, QStringLiteral("02"));
    EXPECT_FALSE(Item<QPushButton>(dialog, 5)->isEnabled());
    // No file chooser is involved: typing a path is enough to store it and to turn on the play
    // button.
    type(1133, QStringLiteral("/tv/2.mkv"));
    EXPECT_EQ(dialog.SelectedSeason()->GetEpisode(0)->mediaFile, QStringLiteral("/tv/2.mkv"));
    EXPECT_TRUE(Item<QPushButton>(dialog, 5)->isEnabled()) << "an episode with a file plays";

    dialog.OnOk();
    TVSeries reread;
    ASSERT_TRUE(reread.Load(kMovie));
    EXPECT_EQ(reread.GetSeason(0)->GetEpisode(0)->overview, QStringLiteral("one|two"));
    EXPECT_EQ(reread.runtime, 50);
}

TEST_F(CTVSeriesDialogGuiTest, PicturesAndTheSeriesPage)
{
    StoreSeries();
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    const QString banner = files.path() + QStringLiteral("/banner.png");
    const QString poster = files.path() + QStringLiteral("/poster.png");
    const QString broken = files.path() + QStringLiteral("/broken.jpg");
    QImage(300, 60, QImage::Format_RGB32).save(banner);
    QImage(40, 40, QImage::Format_RGB32).save(poster);
    {
        // The block closes the file, so its bytes are written before the dialog reads it.
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    QString chosen;
    CTVSeriesDialog dialog;
    // The chooser returns whatever chosen holds at the moment of the click, so each step sets it
    // first.
    dialog.SetFileChooser([&chosen](QWidget*, CTVSeriesDialog::FileKind, const QString&) { return chosen; });
    dialog.SetMovie(kMovie, -1);
    dialog.Prepare();
    ChooseSeason(dialog, QStringLiteral("01"));

    chosen = banner;
    Item<QPushButton>(dialog, 11)->click();
    EXPECT_EQ(CurrentTVSeries().Banner().GetWidth(), 300);
    chosen = poster;
    Item<QPushButton>(dialog, 6)->click();
    // A poster is brought to 173 by 250 even from a 40 by 40 square, while the banner above kept
    // its width of 300.
    EXPECT_EQ(dialog.SelectedSeason()->Poster().GetWidth(), 173);
    EXPECT_EQ(dialog.SelectedSeason()->Poster().GetHeight(), 250);
    chosen = broken;
    Item<QPushButton>(dialog, 6)->click();
    Item<QPushButton>(dialog, 11)->click();
    EXPECT_EQ(dialog.SelectedSeason()->Poster().GetWidth(), 173) << "an unreadable file keeps the poster";
    EXPECT_EQ(CurrentTVSeries().Banner().GetWidth(), 300);

    chosen = QStringLiteral("/tv/new episode.mkv");
    // The path is taken over although this test creates no such file.
    Item<QPushButton>(dialog, 33001)->click();
    EXPECT_EQ(dialog.SelectedSeason()->GetEpisode(0)->mediaFile, chosen);
    EXPECT_EQ(Item<QLineEdit>(dialog, 1133)->text(), chosen);

    std::vector<QUrl> opened;
    // Links go to this recorder instead of a browser. The previous opener is put back before the
    // checks, so a failing ASSERT cannot leave it installed with a reference to a local.
    const WebOpener before = SetWebOpener([&opened](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    Settings().TvdbSite = QStringLiteral("https://tvdb.example");
    Item<QPushButton>(dialog, 1220)->click();
    // Quote, space and ampersand would alter the address, so an id that is not a number is left
    // out of it entirely.
    CurrentTVSeries().tvdbId = QStringLiteral("222\" & x");
    Item<QPushButton>(dialog, 1220)->click();
    SetWebOpener(before);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].toString(), QStringLiteral("https://tvdb.example/?tab=series&id=222"));
    EXPECT_EQ(opened[1].toString(), QStringLiteral("https://tvdb.example")) << "an id that is no number: the site";
}

// Mode 3 imports from the TheTVDB site by itself and stays open; the
// user's OK then saves. Failures show their texts.
TEST_F(CTVSeriesDialogGuiTest, AutomaticImportFromTheLoopbackSite)
{
    WebTestEnvironment env;
    TvdbFixtureSite site{env};
    // Languages kept from an earlier fetch are dropped, so the test does not depend on what ran
    // before it.
    SetTVDbLanguages({});
    CTVSeriesDialog dialog;
    dialog.SetImportClosingPause(0);
    dialog.SetMovie(kMovie, -1);
    dialog.SetTitle(QStringLiteral("Breaking"));
    dialog.SetImdbId(QStringLiteral("tt0903747"));
    dialog.SetAutoRun(3);
    bool openAfterImport = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
        // The import disables the window while it works, so an enabled window with seasons in the
        // combo means the import has ended.
        if (!dialog.isEnabled() || Item<QComboBox>(dialog, 1327)->count() == 0)
            return;
        poll.stop();
        openAfterImport = dialog.isVisible();
        // Queued so that OnOk runs after this timer handler has returned.
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.OnOk(); });
    });
    poll.start();
    // Ends exec with Rejected after 20 seconds, so an import that never finishes fails the test
    // instead of hanging it.
    QTimer::singleShot(20000, &dialog, &QDialog::reject);
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);

    EXPECT_TRUE(openAfterImport) << "mode 3 leaves the window open";
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(ComboTexts(dialog), (QStringList{"01", "02", "03", "Specials"}));
    EXPECT_EQ(dialog.GetStatus(), 2);
    EXPECT_EQ(Item<QComboBox>(dialog, 1093)->currentIndex(), 2);
    EXPECT_EQ(CurrentTVSeries().Banner().GetWidth(), TvdbFixtureSite::BannerWidth);
    EXPECT_EQ(Item<QLineEdit>(dialog, 1134)->text(), QStringLiteral("222"));
    TVSeries reread;
    ASSERT_TRUE(reread.Load(kMovie));
    EXPECT_EQ(reread.tvdbId, QStringLiteral("222"));
    EXPECT_EQ(reread.FindOrAddSeason(1, true)->GetEpisodeCount(), 3);
    EXPECT_EQ(reread.FindOrAddSeason(2, true)->GetEpisodeCount(), 2);
    // The total in the saved file has to equal the count a caller is given.
    EXPECT_EQ(reread.GetEpisodeTotal(), dialog.GetEpisodeCount());

    // The language the user accepts in the list is the preferred one.
    const int german = static_cast<int>(TVDbLanguageIds().indexOf(14));
    ASSERT_GE(german, 0);
    Q_EMIT Item<QComboBox>(dialog, 1008)->activated(german);
    EXPECT_EQ(Settings().TVDBLanguageId, 14);
}

// The language list comes from the site on the window's worker: the combo
// says it is loading meanwhile and is filled, with the stored language
// selected, once the answer is in.
TEST_F(CTVSeriesDialogGuiTest, LanguagesFillFromTheSiteWithTheStoredOneSelected)
{
    WebTestEnvironment env;
    TvdbFixtureSite site{env};
    SetTVDbLanguages({});
    // Set before Prepare, so the preference is in place when the fetched list fills the combo.
    Settings().TVDBLanguageId = 14;
    CTVSeriesDialog dialog;
    dialog.Prepare();
    dialog.show();
    auto* languages = Item<QComboBox>(dialog, 1008);
    // The combo is disabled during the fetch, so its being enabled marks the end. Its entries are
    // read only after that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return languages->isEnabled(); }, 10000));
    ASSERT_NE(Item<QPushButton>(dialog, 1092), nullptr);
    // Button 1092 cancels the fetch and has no use once the answer is in.
    EXPECT_FALSE(Item<QPushButton>(dialog, 1092)->isVisible());
    const QStringList names = TVDbLanguageNames();
    ASSERT_FALSE(names.isEmpty());
    QStringList shown;
    for (int i = 0; i < languages->count(); ++i)
        shown << languages->itemText(i);
    EXPECT_EQ(shown, names);
    EXPECT_EQ(languages->currentIndex(), TVDbLanguageIds().indexOf(14));
    // If id 14 were not in the list, both sides of the comparison above would be -1 and agree, so
    // the row is also checked to be a real one.
    EXPECT_GE(languages->currentIndex(), 0);
    // The list is shared by all windows, so it is emptied again for the tests that follow.
    SetTVDbLanguages({});
}

// TheTVDB takes the request for its languages and never answers: the window
// opens at once and stays usable, the combo says it is loading, and the
// Cancel beside it, or closing the window, ends the wait within moments
// (the transfer's own limit is a minute).
TEST_F(CTVSeriesDialogGuiTest, LanguagesWaitEndsOnCancelOrClosing)
{
    WebTestEnvironment env;
    SetTVDbLanguages({});
    env.server().fallback([](const RecordedRequest&) {
        CannedReply silent = CannedReply::Text("{", "application/json");
        // Stalling after 0 bytes, the server takes the request and sends nothing back.
        silent.stallAfter = 0;
        return silent;
    });
    StoreSeries();
    // Ten seconds tells a prompt end from the transfer's limit of a minute and still leaves room
    // for a slow machine.
    constexpr qint64 kPromptlyMs = 10000;
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "Cancel" : "closing the window");
        // Otherwise the request of the first round would satisfy the wait for a request in the
        // second.
        env.server().clearRequests();
        CurrentTVSeries().Clear();
        CTVSeriesDialog dialog;
        dialog.SetMovie(kMovie, -1);
        QElapsedTimer opening;
        opening.start();
        dialog.Prepare();
        dialog.show();
        EXPECT_LT(opening.elapsed(), kPromptlyMs) << "the window opens without waiting for the site";
        auto* languages = Item<QComboBox>(dialog, 1008);
        auto* stop = Item<QPushButton>(dialog, 1092);
        ASSERT_NE(stop, nullptr);
        EXPECT_FALSE(languages->isEnabled());
        EXPECT_EQ(languages->currentText(), QStringLiteral("Loading..."));
        EXPECT_TRUE(stop->isVisible());
        EXPECT_EQ(stop->text(), QStringLiteral("Cancel"));
        // The request has to have arrived, so that what is ended below is a transfer under way and
        // not one yet to start.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !env.server().requests().empty(); }, kPromptlyMs));

        // The window works meanwhile, and its refreshes keep the combo shut.
        ChooseSeason(dialog, QStringLiteral("01"));
        EXPECT_EQ(dialog.SelectedSeason()->number, 1);
        EXPECT_FALSE(languages->isEnabled());

        QElapsedTimer waited;
        waited.start();
        if (cancel) {
            QTest::mouseClick(stop, Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([&] { return languages->isEnabled(); }, kPromptlyMs));
            EXPECT_FALSE(stop->isVisible());
            // The loading text goes as well, which leaves the combo open but empty.
            EXPECT_EQ(languages->count(), 0);
            EXPECT_TRUE(dialog.isVisible()) << "Cancel ends the wait, not the window";
            dialog.reject();
        } else {
            // Closing the window has to end the wait without a click on the Cancel beside the
            // combo.
            dialog.reject();
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_FALSE(stop->isVisible());
        }
        EXPECT_LT(waited.elapsed(), kPromptlyMs);
    }
    // Neither way of ending the wait leaves any languages behind.
    EXPECT_TRUE(TVDbLanguageIds().isEmpty());
}

TEST_F(CTVSeriesDialogGuiTest, AbortEndsAnImportWhoseSiteDrips)
{
    WebTestEnvironment env;
    // Every answer of the site comes a piece every half second, for seconds.
    env.server().fallback([](const RecordedRequest&) {
        // 402 bytes in pieces of 40 make 11 pieces, and with half a second between them one answer
        // takes about 5 seconds.
        CannedReply drip = CannedReply::Text(std::string(400, ' ') + "{}", "application/json");
        drip.pieceSize = 40;
        drip.pauseMs = 500;
        return drip;
    });
    CTVSeriesDialog dialog;
    dialog.SetImportClosingPause(0);
    dialog.SetImdbId(QStringLiteral("tt0903747"));
    dialog.Prepare();
    dialog.show();
    bool clicked = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
        // Tries as soon as a request has reached the server. If there is nothing to click yet,
        // clicked stays false and the next tick tries again; after a hit it is not clicked twice.
        if (!clicked && !env.server().requests().empty())
            clicked = ClickProgressAbort();
    });
    poll.start();
    QElapsedTimer clock;
    clock.start();
    // Returns only when the import has ended; the timer above keeps firing meanwhile.
    dialog.ImportFromTheTVDB();
    poll.stop();
    EXPECT_TRUE(clicked);
    // This is half the time a single answer needs, so the import cannot have waited for one to
    // finish.
    EXPECT_LT(clock.elapsed(), 2500) << "Abort ends the transfer at once";
    EXPECT_TRUE(messages.empty()) << "an aborted import is no failure to report";
    EXPECT_TRUE(dialog.isEnabled());
    EXPECT_EQ(CurrentTVSeries().GetSeasonCount(), 0);
}

// Without TheTVDB and IMDb ids the import searches the series by the
// title: one series is imported, of several the user's pick.
TEST_F(CTVSeriesDialogGuiTest, ImportWithoutIdsSearchesTheTitle)
{
    WebTestEnvironment env;
    TvdbFixtureSite site{env};
    SetTVDbLanguages({});
    // pickerEnd and row script the picker's answer, and shown is how often the list has to come
    // up.
    struct Case {
        const char* title;
        int pickerEnd;
        int row;
        const char* tvdbId; // empty: nothing imported
        int shown;
        int message; // 0: none
    };
    // Breaking Point has one match, so its scripted cancel is never used: the list is shown 0
    // times and 222 is imported all the same.
    const Case cases[] = {
        {"Breaking Point", PickerCancelled, -1, "222", 0, 0},
        {"Breaking", PickerChosen, 0, "222", 1, 0},
        {"Breaking", PickerCancelled, -1, "", 1, 0}, // picking none is no failure
        {"Nowhere", PickerCancelled, -1, "", 0, 6133},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        messages.clear();
        CurrentTVSeries().Clear();
        // No id may remain from the case before, or the import would not have to search by title.
        CurrentTVSeries().tvdbId.clear();
        CTVSeriesDialog dialog;
        dialog.SetImportClosingPause(0);
        dialog.SetTitle(QString::fromLatin1(c.title));
        // This local hides the fixture's answer, which goes on serving the message boxes.
        PickerAnswer answer;
        answer.endCode = c.pickerEnd;
        answer.selectedRow = c.row;
        // The test keeps its own reference, so it can read the picker's count after the import.
        auto picker = std::make_shared<ScriptedPicker>(answer);
        dialog.SetResultPicker(picker);
        dialog.Prepare();
        dialog.ImportFromTheTVDB();
        EXPECT_EQ(picker->shown, c.shown);
        EXPECT_EQ(Item<QLineEdit>(dialog, 1134)->text(), QString::fromLatin1(c.tvdbId));
        // Seasons have to be there exactly when the case expects an id.
        EXPECT_EQ(CurrentTVSeries().GetSeasonCount() > 0, c.tvdbId[0] != 0);
        if (c.message)
            EXPECT_EQ(messages, std::vector<QString>{GetText(c.message)});
        else
            EXPECT_TRUE(messages.empty());
        EXPECT_TRUE(dialog.isEnabled());
    }
}

// The result list itself comes up on the window's thread while the import
// waits on its worker; accepting it takes the chosen series.
TEST_F(CTVSeriesDialogGuiTest, ImportShowsTheResultListForSeveralSeries)
{
    WebTestEnvironment env;
    TvdbFixtureSite site{env};
    SetTVDbLanguages({});
    CTVSeriesDialog dialog;
    dialog.SetImportClosingPause(0);
    dialog.SetTitle(QStringLiteral("Breaking"));
    dialog.Prepare();
    QString heading;
    QTimer poll;
    poll.setInterval(20);
    // The list comes up as a modal window before ImportFromTheTVDB has returned, so a timer has to
    // find it, note its heading and accept it with 1, the value of QDialog::Accepted.
    QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
        if (auto* list = qobject_cast<CIMDBResultsDialog*>(QApplication::activeModalWidget())) {
            heading = list->HeadingText();
            list->done(1);
        }
    });
    poll.start();
    // If a modal window is still open after 20 seconds it is closed, so that the import can return
    // and the checks below can fail instead of the test hanging.
    QTimer::singleShot(20000, &dialog, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    dialog.ImportFromTheTVDB();
    poll.stop();
    EXPECT_EQ(heading, QStringLiteral("TheTVDB search 'Breaking' : found 3 possible matches..."));
    EXPECT_EQ(Item<QLineEdit>(dialog, 1134)->text(), QStringLiteral("222")) << "the first row, selected at first";
    EXPECT_TRUE(messages.empty());
}

TEST_F(CTVSeriesDialogGuiTest, ImportFailuresShowTheirTexts)
{
    WebTestEnvironment env;
    TvdbFixtureSite site{env};
    SetTVDbLanguages({});
    struct Case
    {
        const char* imdbId;
        const char* failingPath;
        int text;
    };
    // The cases stop at three stages: nothing to search by, an id for which the site has no
    // series, and a series found whose details then fail to load.
    const Case cases[] = {{"", "", 6132}, {"tt0000003", "", 6133}, {"tt0903747", "/series/222/extended", 6134}};
    for (const Case& c : cases) {
        site.failing = {c.failingPath};
        messages.clear();
        CurrentTVSeries().Clear();
        CTVSeriesDialog dialog;
        dialog.SetImportClosingPause(0);
        dialog.SetImdbId(QString::fromLatin1(c.imdbId));
        dialog.Prepare();
        dialog.ImportFromTheTVDB();
        ASSERT_FALSE(messages.empty()) << c.text;
        // The last message is compared, since the check above allows others before it.
        EXPECT_EQ(messages.back(), GetText(c.text));
        EXPECT_TRUE(dialog.isEnabled());
        // Even a failure after the series was found has to leave the shared series without
        // seasons.
        EXPECT_EQ(CurrentTVSeries().GetSeasonCount(), 0);
    }
}

} // namespace
