// The TV-series window: opening on a stored series, the season combo and the
// episode list, the owned-seasons text, the lock and read-only states held
// through refreshes, OK against Cancel, the import's refusals and the
// automatic scan that closes the window.
#include "editor/CTVSeriesDialog.h"

#include "app/LanguageTable.h"
#include "collection/MovieStore.h"
#include "tests/editor/EditorWindowSupport.h"
#include "editor/tvseries/TVSeries.h"
#include "tests/collection/support/StoreTestSupport.h"
#include "ui/FancyMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

namespace {
constexpr int kMovie = 77;

class CTVSeriesDialogGuiTest : public StoreTest
{
protected:
    FancyMessageBoxHook previousHook;
    std::vector<QString> messages;

    void SetUp() override
    {
        StoreTest::SetUp();
        LanguageTable::Instance().LoadBuiltInTexts();
        previousHook = SetFancyMessageBoxHook([this](const FancyMessageRequest& r) {
            messages.push_back(r.text);
            return 1;
        });
        CurrentTVSeries().Clear();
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
        for (auto [season, count] : {std::pair{1, 3}, {2, 2}, {0, 1}, {100, 1}})
            for (int e = 0; e < count; ++e) {
                TVEpisode* episode = series.GetOrCreateEpisode(season - 1, e);
                episode->title = QStringLiteral("T%1.%2").arg(season).arg(e + 1);
                episode->seen = !(season == 2 && e == 1) && season != 0 && season != 100;
            }
        series.FindOrAddSeason(1, true)->GetEpisode(0)->mediaFile = QStringLiteral("/tv/1.mkv");
        ASSERT_TRUE(series.Save(kMovie)) << series.LastError().toStdString();
    }
    template <typename T> static T* Item(CTVSeriesDialog& d, int id) { return static_cast<T*>(d.GetDlgItem(id)); }
    static QStringList ComboTexts(CTVSeriesDialog& d)
    {
        QStringList texts;
        auto* combo = Item<QComboBox>(d, 1327);
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }
    static void ChooseSeason(CTVSeriesDialog& d, const QString& name)
    {
        auto* combo = Item<QComboBox>(d, 1327);
        combo->setCurrentIndex(combo->findText(name));
    }
    static void Screenshot(QWidget& w, const char* name)
    {
        const QString folder = qEnvironmentVariable("KIVO_BUILD_DIR", QStringLiteral(".")) + QStringLiteral("/screenshots");
        QDir().mkpath(folder);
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

    EXPECT_EQ(ComboTexts(dialog), (QStringList{"01", "0100", "02", "Specials"}));
    EXPECT_EQ(dialog.SeasonsText(), QStringLiteral("01-0100"));
    ASSERT_NE(dialog.SelectedSeason(), nullptr);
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
    EXPECT_TRUE(Item<QPushButton>(dialog, 5)->isEnabled()) << "episode 1 has a file";
    EXPECT_TRUE(Item<QPushButton>(dialog, 12)->isEnabled());
    ChooseSeason(dialog, QStringLiteral("02"));
    EXPECT_FALSE(Item<QPushButton>(dialog, 5)->isEnabled());
    EXPECT_FALSE(Item<QPushButton>(dialog, 12)->isEnabled());

    dialog.FitToScreenHeight(1080);
    Screenshot(dialog, "tvseries-dialog.png");
    const int fullHeight = dialog.height();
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
    dialog.SetSeenState(true, QStringLiteral("2024-03-05"));
    dialog.Prepare();

    TVSeries& series = CurrentTVSeries();
    EXPECT_TRUE(series.seen);
    for (int s = 0; s < series.GetSeasonCount(); ++s) {
        EXPECT_TRUE(series.GetSeason(s)->seen);
        for (int e = 0; e < series.GetSeason(s)->GetEpisodeCount(); ++e) {
            EXPECT_TRUE(series.GetSeason(s)->GetEpisode(e)->seen);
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
    const Case cases[] = {{{}, QString()}, {{0}, QStringLiteral("Specials")}, {{3}, QStringLiteral("03")},
                          {{0, 1, 2}, QStringLiteral("01-02")}, {{5, 2}, QStringLiteral("02-05")}};
    for (const Case& c : cases) {
        CurrentTVSeries().Clear();
        for (int number : c.seasons)
            CurrentTVSeries().GetOrCreateEpisode(number - 1, 0);
        CTVSeriesDialog dialog;
        dialog.Prepare();
        EXPECT_EQ(dialog.SeasonsText(), c.expected);
    }
}

TEST_F(CTVSeriesDialogGuiTest, LockAndReadOnlyHoldThroughEveryRefresh)
{
    StoreSeries();
    const int lockSet[] = {9, 3, 8, 33001, 6};
    {
        CTVSeriesDialog dialog;
        dialog.SetMovie(kMovie, -1);
        dialog.Prepare();
        ChooseSeason(dialog, QStringLiteral("01"));
        Item<QCheckBox>(dialog, 1090)->click();
        EXPECT_TRUE(dialog.SelectedSeason()->locked);
        auto* list = Item<QTreeWidget>(dialog, 1002);
        list->setCurrentItem(list->topLevelItem(2));
        for (int id : lockSet)
            EXPECT_FALSE(dialog.GetDlgItem(id)->isEnabled()) << id;
        EXPECT_TRUE(Item<QLineEdit>(dialog, 1326)->isReadOnly());
        ChooseSeason(dialog, QStringLiteral("02"));
        for (int id : lockSet)
            EXPECT_TRUE(dialog.GetDlgItem(id)->isEnabled()) << id;
        EXPECT_FALSE(Item<QLineEdit>(dialog, 1326)->isReadOnly());
    }
    {
        CTVSeriesDialog dialog;
        dialog.SetMovie(kMovie, -1);
        dialog.SetReadOnly(true);
        dialog.Prepare();
        ChooseSeason(dialog, QStringLiteral("01"));
        ChooseSeason(dialog, QStringLiteral("02"));
        for (int id : {7, 9, 3, 8, 33001, 6, 10, 1031, 1093, 11})
            EXPECT_FALSE(dialog.GetDlgItem(id)->isEnabled()) << id;
        EXPECT_TRUE(Item<QLineEdit>(dialog, 1134)->isReadOnly());
    }
}

TEST_F(CTVSeriesDialogGuiTest, CallersTakeTheValuesOnlyAfterOk)
{
    StoreSeries();
    const QByteArray before = [] {
        QFile f(TVSeries::SeriesFilePath(kMovie));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    {
        CTVSeriesDialog dialog;
        dialog.SetMovie(kMovie, -1);
        dialog.SetOwnedSeasons(QStringLiteral("!"));
        dialog.SetStatus(1);
        dialog.Prepare();
        EXPECT_TRUE(Item<QCheckBox>(dialog, 1355)->isChecked());
        Item<QComboBox>(dialog, 1093)->setCurrentIndex(3);
        Item<QCheckBox>(dialog, 1355)->click();
        CurrentTVSeries().GetOrCreateEpisode(2, 0); // a new season 3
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
    dialog.SetImportClosingPause(0);
    dialog.Prepare();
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
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);

    EXPECT_EQ(dialog.MatchedFiles(), 3);
    EXPECT_TRUE(dialog.IsLocationScanned());
    EXPECT_EQ(dialog.GetLocation(), root.path());
    EXPECT_EQ(dialog.GetEpisodeCount(), 3);
    EXPECT_EQ(dialog.GetOwnedSeasons(), QStringLiteral("01-02"));
    TVSeries reread;
    ASSERT_TRUE(reread.Load(kMovie));
    ASSERT_EQ(reread.GetSeasonCount(), 2);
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
    editor.Model().SetSeasonInfo(QStringLiteral("05@0@9"));
    const auto closeWith = [](bool ok) {
        QTimer::singleShot(0, [ok] {
            auto* series = qobject_cast<CTVSeriesDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(series, nullptr);
            CurrentTVSeries().GetOrCreateEpisode(1, 1); // season 02 with two episodes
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

} // namespace
