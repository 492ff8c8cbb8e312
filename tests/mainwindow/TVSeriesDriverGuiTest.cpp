// The main window's road into the TV-series window: the record's values in,
// and back into the record only after OK.
#include "mainwindow/editing/TVSeriesDriver.h"

#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "collection/tvseries/TVSeries.h"
#include "editor/CTVSeriesDialog.h"
#include "tests/mainwindow/support/MainWindowFixture.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

// Gives each test one record with known values, so that any change made through the window shows
// up against them.
class TVSeriesDriverGuiTest : public MainWindowTest
{
protected:
    int movie = -1;
    void SetUp() override
    {
        MainWindowTest::SetUp();
        startUp();
        // The current series is shared by the whole program, so episodes left from an earlier test
        // would alter the totals.
        CurrentTVSeries().Clear();
        movie = AppendDefaultRecord();
        MovieStore& s = Store();
        s.title[movie] = QStringLiteral("Show");
        s.season[movie] = QStringLiteral("03@2@5");
        s.runningTime[movie] = 150;
        s.movieId[movie] = 31;
    }
    void TearDown() override
    {
        ClearAllRecords();
        MainWindowTest::TearDown();
    }
};

TEST_F(TVSeriesDriverGuiTest, RecordChangesOnlyAfterOk)
{
    // Cancel: the record keeps every value.
    EXPECT_FALSE(OpenTVSeriesWindow(nullptr, movie, false, [](CTVSeriesDialog& d) {
        // The callback plays the user, and its return value decides the outcome. Prepare comes
        // first, then the shared series is changed, and LoadFromSeries brings that change into the
        // window before it closes.
        d.Prepare();
        CurrentTVSeries().GetOrCreateEpisode(0, 1);
        d.LoadFromSeries();
        d.reject();
        return d.result();
    }));
    EXPECT_EQ(Store().season[movie], QStringLiteral("03@2@5"));
    EXPECT_EQ(Store().runningTime[movie], 150u);

    EXPECT_TRUE(OpenTVSeriesWindow(nullptr, movie, false, [](CTVSeriesDialog& d) {
        EXPECT_EQ(d.GetStatus(), 2);
        d.Prepare();
        CurrentTVSeries().runtime = 40;
        CurrentTVSeries().GetOrCreateEpisode(0, 1);
        d.LoadFromSeries();
        d.OnOk();
        return d.result();
    }));
    EXPECT_EQ(Store().season[movie], QStringLiteral("01@2@2"));
    // The runtime of 40 counted twice replaces the old 150, matching the last number in 01@2@2.
    EXPECT_EQ(Store().runningTime[movie], 80u);
    // A fresh object loads by the record's id, which proves that OK stored the series and did not
    // just change the shared one.
    TVSeries written;
    EXPECT_TRUE(written.Load(Store().movieId.Signed(movie)));
}

TEST_F(TVSeriesDriverGuiTest, LockedRecordOpensReadOnlyAndOutsideIndexDoesNothing)
{
    Store().flags[movie] |= 16; // locked
    bool ran = false;
    OpenTVSeriesWindow(nullptr, movie, false, [&ran](CTVSeriesDialog& d) {
        // Without this flag the checks inside the callback would pass unnoticed if it never ran.
        ran = true;
        d.Prepare();
        EXPECT_FALSE(d.GetDlgItem(1031)->isEnabled());
        EXPECT_FALSE(d.GetDlgItem(7)->isEnabled());
        return 0;
    });
    EXPECT_TRUE(ran);
    // SlotCount is one past the last valid index, the nearest value that must be refused.
    EXPECT_FALSE(OpenTVSeriesWindow(nullptr, Store().SlotCount(), false, [](CTVSeriesDialog&) {
        ADD_FAILURE() << "no window for a movie outside the store";
        return 1;
    }));
}

} // namespace
