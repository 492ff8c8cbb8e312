// The Loan Tracking page of the options sheet offscreen: the loan text read
// into the history list's rows, the settings round trip into the settings
// and "kivo.cfg", which choices mark the views changed, clearing the loan
// history only after the user agreed, text that fits, and screenshots.
#include "options/CLoanTrackingOptionsPage.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/ProgramOwnTexts.h"
#include "collection/DateTexts.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "options/LoanHistoryRows.h"
#include "tests/options/support/PageInSheet.h"
#include "tests/options/support/PageRoundTripSupport.h"
#include "tests/ui/support/AnsweredMessageBoxes.h"

#include <QAbstractButton>

namespace {

using Page = CLoanTrackingOptionsPage;

TEST(LoanHistoryRowsTest, LoanTextsAsRows)
{
    const QString notReturned = GetText(1555);
    const QString unknown = GetText(1556);
    const auto date = [](const char* day) { return FormatDateText(QString::fromLatin1(day), false); };
    struct Case
    {
        const char* text;
        QVector<QStringList> rows; // name, loaned, returned, duration
    };
    const Case cases[] = {
        {"", {}},
        // The current loan and one ended loan, newest first.
        {"Carl/20240501|bob/20240101\\20240301",
         {{"Carl", date("20240501"), notReturned, ""},
          {"bob", date("20240101"), date("20240301"),
           FormatElapsedTime(QStringLiteral("20240101"), QStringLiteral("20240301"))}}},
        // Not lent out: history only.
        {"|bob/20240101\\20240301",
         {{"bob", date("20240101"), date("20240301"),
           FormatElapsedTime(QStringLiteral("20240101"), QStringLiteral("20240301"))}}},
        // An ended loan without its return date.
        {"|dora/20230101", {{"dora", date("20230101"), unknown, unknown}}},
        // A trailing and a doubled "|" add no empty rows.
        {"Carl/20240501||dora/20230101|",
         {{"Carl", date("20240501"), notReturned, ""}, {"dora", date("20230101"), unknown, unknown}}},
        // An entry without "/" is all date; a name without a date.
        {"20240501|ed/", {{"", date("20240501"), notReturned, ""}, {"ed", date(""), unknown, unknown}}},
        // Returned in the same loan text as "\" only: the return date is empty.
        {"|fay/20240101\\", {{"fay", date("20240101"), date(""), FormatElapsedTime(QStringLiteral("20240101"), QString())}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QVector<QStringList> rows;
        for (const LoanHistoryRow& row : LoanHistoryRows(QString::fromUtf8(c.text)))
            rows.append({row.name, row.loaned, row.returned, row.duration});
        EXPECT_EQ(rows, c.rows);
    }
}

class LoanTrackingOptionsPageGuiTest : public PageRoundTripTest
{
protected:
    void Open()
    {
        page = shown.Show();
        ASSERT_TRUE(page->IsInitialized());
    }
    bool Checked(int id) const { return Item<QAbstractButton>(*page, id)->isChecked(); }

    PageInSheet<Page> shown;
    Page* page = nullptr;
};

TEST_F(LoanTrackingOptionsPageGuiTest, NeverShownStoresNothing)
{
    Settings().EnableLoanHistory = 0;
    Settings().SortOnLoanDuration = 1;
    Settings().ShowLoanDuration = 0;
    ExpectNeverShownPageStoresNothing([] { return std::make_unique<Page>(); });
}

TEST_F(LoanTrackingOptionsPageGuiTest, SettingsRoundTripThroughTheControls)
{
    AppSettings& s = Settings();
    s.EnableLoanHistory = 1;
    s.SortOnLoanDuration = 1;
    s.ShowLoanDuration = 0;
    Open();
    EXPECT_TRUE(Checked(Page::IdEnableHistory));
    EXPECT_TRUE(Checked(Page::IdSortOnDuration));
    EXPECT_FALSE(Checked(Page::IdSortOnNames));
    EXPECT_TRUE(Checked(Page::IdShowLoanDate));

    Click(*page, Page::IdEnableHistory);
    Click(*page, Page::IdSortOnNames);
    Click(*page, Page::IdShowDuration);
    // Nothing reaches the settings before the sheet closes.
    EXPECT_EQ(s.EnableLoanHistory, 1);
    EXPECT_EQ(s.SortOnLoanDuration, 1);
    page->StoreSettings();
    EXPECT_EQ(s.EnableLoanHistory, 0);
    EXPECT_EQ(s.SortOnLoanDuration, 0);
    EXPECT_EQ(s.ShowLoanDuration, 1);
    EXPECT_TRUE(ViewsChanged);
    EXPECT_EQ(SavedSetting(QStringLiteral("EnableLoanHistory")), "0");
    EXPECT_EQ(SavedSetting(QStringLiteral("SortOnLoanDuration")), "0");
    EXPECT_EQ(SavedSetting(QStringLiteral("ShowLoanDuration")), "1");
}

TEST_F(LoanTrackingOptionsPageGuiTest, OnlyTheLoanColumnChoicesMarkTheViewsChanged)
{
    struct Case
    {
        const char* what;
        int click; // 0: none
        bool viewsChanged;
    };
    const Case cases[] = {
        {"nothing", 0, false},
        {"history only", Page::IdEnableHistory, false},
        {"sorting", Page::IdSortOnNames, true},
        {"display", Page::IdShowDuration, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings().EnableLoanHistory = 1;
        Settings().SortOnLoanDuration = 1;
        Settings().ShowLoanDuration = 0;
        ViewsChanged = false;
        Page page;
        page.show();
        if (c.click)
            Click(page, c.click);
        page.StoreSettings();
        EXPECT_EQ(ViewsChanged, c.viewsChanged);
    }
}

TEST_F(LoanTrackingOptionsPageGuiTest, ClearingTheHistoryAsksFirstAndKeepsCurrentLoans)
{
    MovieStore& store = Store();
    const int lentWithHistory = AddMovie(QStringLiteral("Alien"));
    const int historyOnly = AddMovie(QStringLiteral("Brazil"));
    const int lentOnly = AddMovie(QStringLiteral("Casablanca"));
    const int never = AddMovie(QStringLiteral("Dune"));
    store.loan[lentWithHistory] = QStringLiteral("Carl/20240501|bob/20240101\\20240301");
    store.loan[historyOnly] = QStringLiteral("|dora/20230101\\20230201|ed/20220101\\20220105");
    store.loan[lentOnly] = QStringLiteral("Fay/20240601");
    const QStringList before = {store.loan[0], store.loan[1], store.loan[2], store.loan[3]};
    Open();
    DatabaseModified = 0;

    // No: nothing changes.
    AnsweredMessageBoxes boxes(FancyResultNo);
    QStringList& messages = boxes.texts;
    Click(*page, Page::IdClearHistory);
    EXPECT_EQ(messages, QStringList{GetText(ProgramText::ClearLoanHistoryQuestion)});
    EXPECT_EQ((QStringList{store.loan[0], store.loan[1], store.loan[2], store.loan[3]}), before);
    EXPECT_EQ(DatabaseModified, 0);
    EXPECT_FALSE(ViewsChanged);

    // Yes: two movies had a history.
    messages.clear();
    boxes.answer = FancyResultYes;
    Click(*page, Page::IdClearHistory);
    EXPECT_EQ(store.loan[lentWithHistory], "Carl/20240501");
    EXPECT_EQ(store.loan[historyOnly], "");
    EXPECT_EQ(store.loan[lentOnly], "Fay/20240601");
    EXPECT_EQ(store.loan[never], "");
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[1], "Loan history of 2 movies removed.");
    EXPECT_EQ(DatabaseModified, 1);
    EXPECT_TRUE(ViewsChanged);

    // Again: nothing is left to clear, and nothing is marked.
    messages.clear();
    DatabaseModified = 0;
    ViewsChanged = false;
    Click(*page, Page::IdClearHistory);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[1], GetText(4012));
    EXPECT_EQ(DatabaseModified, 0);
    EXPECT_FALSE(ViewsChanged);
}

TEST_F(LoanTrackingOptionsPageGuiTest, TextsFitTheirControls)
{
    ExpectTextsFit(QStringLiteral("loan-tracking"), [] { return std::make_unique<Page>(); });
}

} // namespace
