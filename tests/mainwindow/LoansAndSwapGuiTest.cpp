// Loans in the real main window over the fixture (typing a borrower,
// Return with and without history, the next row of the same borrower, the
// Loan button, the date picker, History) with the loan-text rules and the
// history dialog; the Swap Movies dialog and the record swap beneath it.
#include "mainwindow/dialog/MainDialog.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "collection/DateTexts.h"
#include "collection/LoanTexts.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "collection/RecordSwap.h"
#include "collection/StoreClock.h"
#include "mainwindow/editing/CSwapDialog.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/model/CommandTable.h"
#include "mainwindow/editing/LoanCommands.h"
#include "mainwindow/model/SortOrders.h"
#include "options/CLoanHistoryDialog.h"
#include "options/LoanHistoryRows.h"
#include "tests/collection/support/FixtureCollection.h"
#include "tests/mainwindow/support/MainWindowFixture.h"
#include "tests/support/ScreenshotFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <tuple>

using namespace Fixture;

namespace {

QString ScreenshotPath(const QString& name)
{
    const QString folder = ScreenshotFolder();
    return folder + u'/' + name;
}

TEST(LoanTexts, StoreAndReturnRules)
{
    struct Case
    {
        const char* old;
        const char* box;
        const char* date;
        bool history;
        const char* expected;
    };
    const Case stores[] = {
        {"", "Bob/Smith|x", "20240515", true, "Bob Smith x/20240515"},
        {"", "Back\\slash", "20240515", false, "Back slash/20240515"},
        {"bob/20240101", "Bobby", "20240101", true, "Bobby/20240101"},           // renamed, history kept (none)
        {"|bob/20240101\\20240301", "Carl", "20240515", true, "Carl/20240515|bob/20240101\\20240301"},
        {"Carl/20240401|bob/d1\\d2", "", "", true, "|bob/d1\\d2"}, // emptied: current loan dropped, no entry
        {"Carl/20240401|bob/d1\\d2", "", "", false, "/"},          // no borrower named
        {"Carl/20240401|bob/d1\\d2", "Dora", "20240515", false, "Dora/20240515"},
    };
    for (const Case& c : stores)
        EXPECT_EQ(StoreLoanText(QString::fromUtf8(c.old), QString::fromUtf8(c.box), QString::fromUtf8(c.date), c.history),
                  QString::fromUtf8(c.expected))
            << c.old << " + " << c.box;
    const Case returns[] = {
        {"bob/20240101", "", "20240515", true, "|bob/20240101\\20240515"},
        {"Carl/d3|bob/d1\\d2", "", "20240515", true, "|Carl/d3\\20240515|bob/d1\\d2"},
        {"Carl/d3|bob/d1\\d2", "", "20240515", false, ""},
    };
    for (const Case& c : returns)
        EXPECT_EQ(ReturnLoanText(QString::fromUtf8(c.old), QString::fromUtf8(c.date), c.history), QString::fromUtf8(c.expected))
            << c.old;
}

class LoansTest : public FixtureWindowTest
{
protected:
    void SetUp() override
    {
        FixtureWindowTest::SetUp();
        SetStoreNowOverride(QDateTime(QDate(2024, 5, 15), QTime(14, 0)));
        setSetting(QStringLiteral("EnableLoanHistory"), 1);
    }
    void TearDown() override
    {
        LoanCommands::SetHistoryRunner({});
        SetStoreNowOverride(std::nullopt);
        FixtureWindowTest::TearDown();
    }
    static QLineEdit* Borrower(MainDialog& dialog)
    {
        return qobject_cast<QLineEdit*>(dialog.GetDlgItem(MainDialog::LoanNameId));
    }
    static void Select(MainDialog& dialog, int movie) { dialog.SelectRow(GetRowOfMovie(movie)); }
};

TEST_F(LoansTest, TypingLendsReturnKeepsHistoryAndTheLoanButtonLendsAgain)
{
    run([&](MainDialog& dialog) {
        QLineEdit* box = Borrower(dialog);
        auto* button = qobject_cast<QPushButton*>(dialog.GetDlgItem(MainDialog::LoanButtonId));
        Select(dialog, Amelie);
        EXPECT_FALSE(button->isEnabled()); // no borrower yet, nobody to lend to again
        DatabaseModified = 0;
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("Bob/Smith|x"));
        EXPECT_EQ(Store().loan[Amelie], "Bob Smith x/20240515");
        EXPECT_TRUE(DatabaseModified);
        EXPECT_EQ(dialog.Loans().LastBorrower(), "Bob Smith x");
        EXPECT_FALSE(qobject_cast<QLineEdit*>(dialog.GetDlgItem(MainDialog::LoanDateTextId))->text().isEmpty());

        // The date picker moves the loan date.
        auto* picker = qobject_cast<QDateEdit*>(dialog.GetDlgItem(MainDialog::LoanDatePickerId));
        picker->setDate(QDate(2024, 5, 1));
        EXPECT_EQ(Store().loan[Amelie], "Bob Smith x/20240501");

        // Return: the loan becomes the newest history entry, returned today.
        Store().loan[Amelie] = QStringLiteral("bob/20240101");
        Select(dialog, Amelie);
        dialog.Dispatch().Dispatch(MainDialog::LoanButtonId);
        EXPECT_EQ(Store().loan[Amelie], "|bob/20240101\\20240515");
        EXPECT_TRUE(box->text().isEmpty());
        EXPECT_TRUE(button->isEnabled());

        // The picker takes a lent movie's loan date when it gets the focus.
        Store().loan[Heat] = QStringLiteral("Dora/20240301");
        Select(dialog, Heat);
        QFocusEvent focusIn(QEvent::FocusIn);
        QApplication::sendEvent(picker, &focusIn);
        EXPECT_EQ(picker->date(), QDate(2024, 3, 1));
        EXPECT_EQ(Store().loan[Heat], "Dora/20240301");
        Select(dialog, Amelie);

        // The picker does nothing while the box is empty.
        picker->setDate(QDate(2024, 4, 1));
        EXPECT_EQ(Store().loan[Amelie], "|bob/20240101\\20240515");

        // Typing Carl puts the new loan in front of the history; Loan lends to him again.
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("Carl"));
        EXPECT_EQ(Store().loan[Amelie], "Carl/20240515|bob/20240101\\20240515");
        dialog.Dispatch().Dispatch(MainDialog::LoanButtonId);
        dialog.Dispatch().Dispatch(MainDialog::LoanButtonId);
        EXPECT_EQ(box->text(), "Carl");
        EXPECT_EQ(Store().loan[Amelie], "Carl/20240515|Carl/20240515\\20240515|bob/20240101\\20240515");

        // Without history Return empties the text.
        Settings().EnableLoanHistory = 0;
        dialog.Dispatch().Dispatch(MainDialog::LoanButtonId);
        EXPECT_EQ(Store().loan[Amelie], "");
    });
}

TEST_F(LoansTest, TheLoanButtonReadsReturnExactlyWhileTheBoxNamesABorrower)
{
    run([&](MainDialog& dialog) {
        QLineEdit* box = Borrower(dialog);
        auto* button = qobject_cast<QPushButton*>(dialog.GetDlgItem(MainDialog::LoanButtonId));
        const QString loan = GetText(1026);
        const QString giveBack = GetText(1027);
        Select(dialog, Amelie);
        EXPECT_EQ(button->text(), loan);
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("Eve")); // typing lends at once
        EXPECT_EQ(button->text(), giveBack);
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_EQ(button->text(), giveBack); // "Ev" still lends
        for (int i = 0; i < 2; ++i)
            QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_EQ(button->text(), loan); // emptied: free again
        QTest::keyClicks(box, QStringLiteral("Eve"));
        dialog.Dispatch().Dispatch(MainDialog::LoanButtonId); // Return
        EXPECT_TRUE(box->text().isEmpty());
        EXPECT_EQ(button->text(), loan);
        dialog.Dispatch().Dispatch(MainDialog::LoanButtonId); // lend to Eve again
        EXPECT_EQ(box->text(), "Eve");
        EXPECT_EQ(button->text(), giveBack);
        Select(dialog, Heat); // a free movie
        EXPECT_EQ(button->text(), loan);
        Select(dialog, Amelie);
        EXPECT_EQ(button->text(), giveBack);
    });
}

// The History button opens something only for a movie with a loan text
// (also a past loan kept in its history); the date picker only dates a
// named borrower's loan.
TEST_F(LoansTest, HistoryAndDatePickerFollowTheCurrentLoan)
{
    run([&](MainDialog& dialog) {
        Settings().EnableLoanHistory = 1;
        QLineEdit* box = Borrower(dialog);
        QWidget* history = dialog.GetDlgItem(MainDialog::HistoryButtonId);
        QWidget* picker = dialog.GetDlgItem(MainDialog::LoanDatePickerId);
        Store().loan[Heat].clear();
        Select(dialog, Heat);
        EXPECT_FALSE(history->isEnabled());
        EXPECT_FALSE(picker->isEnabled());
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("Eve"));
        EXPECT_TRUE(history->isEnabled());
        EXPECT_TRUE(picker->isEnabled());
        dialog.Dispatch().Dispatch(MainDialog::LoanButtonId); // Return, kept in the history
        EXPECT_FALSE(picker->isEnabled());
        EXPECT_TRUE(history->isEnabled());
        Store().loan[Amelie].clear();
        Select(dialog, Amelie);
        EXPECT_FALSE(history->isEnabled());
    });
}

TEST_F(LoansTest, ReturnSelectsTheNextRowOfTheSameBorrowerInTheShownList)
{
    run([&](MainDialog& dialog) {
        Store().loan[TheEnd] = QStringLiteral("bob/20240101");   // before: not considered
        Store().loan[Alien] = QStringLiteral("Bob/20240101");
        Store().loan[Casablanca] = QStringLiteral("Carl/20240101");
        Store().loan[Heat] = QStringLiteral("BOB/20240101");
        Store().loan[Metropolis] = QStringLiteral("bob/20240101");
        Select(dialog, Alien);
        dialog.Dispatch().Dispatch(MainDialog::LoanButtonId);
        EXPECT_EQ(dialog.CurrentMovie(), Heat);
        dialog.Dispatch().Dispatch(MainDialog::LoanButtonId);
        EXPECT_EQ(dialog.CurrentMovie(), Metropolis);
        dialog.Dispatch().Dispatch(MainDialog::LoanButtonId);
        EXPECT_EQ(dialog.CurrentMovie(), Metropolis); // nobody further down: the selection stays
        EXPECT_EQ(Store().loan[TheEnd], "bob/20240101");

        // Inside a collection view the shown rows are walked.
        // (Rows by title: Alien, Alien 3, Aliens; Theory is the second row of
        // all movies, which a walk of the wrong list would take.)
        Store().loan[Alien] = QStringLiteral("dora/20240101");
        Store().loan[Theory] = QStringLiteral("Dora/20240101");
        Store().loan[Aliens] = QStringLiteral("DORA/20240101");
        Views().OpenCollectionId = 11;
        Views().ShowCollectionRows = true;
        BuildCollectionList();
        dialog.Dispatch().Dispatch(Cmd::Refresh);
        ASSERT_EQ(Views().CollectionRows, (RowArray{Alien, Alien3, Aliens}));
        Select(dialog, Alien);
        dialog.Dispatch().Dispatch(MainDialog::LoanButtonId);
        EXPECT_EQ(dialog.CurrentMovie(), Aliens);
    });
}

TEST_F(LoansTest, HistoryDialogOrTheNoticeWithoutLoans)
{
    run([&](MainDialog& dialog) {
        Select(dialog, Amelie);
        dialog.Dispatch().Dispatch(MainDialog::HistoryButtonId);
        EXPECT_EQ(messages, QStringList{GetText(4011)});

        Store().loan[Casablanca] = QStringLiteral("Carl/20240501|bob/20240101\\20240301|dora/20230101|");
        Select(dialog, Casablanca);
        bool shown = false;
        LoanCommands::SetHistoryRunner([&](CLoanHistoryDialog& history) {
            shown = true;
            EXPECT_EQ(history.windowTitle(), "Loan History for 'Casablanca':");
            QTreeWidget* list = history.List();
            ASSERT_EQ(list->topLevelItemCount(), 3);
            EXPECT_EQ(list->topLevelItem(0)->text(0), "Carl");
            EXPECT_EQ(list->topLevelItem(0)->text(2), "Not yet returned.");
            EXPECT_EQ(list->topLevelItem(0)->text(3), "");
            EXPECT_EQ(list->topLevelItem(1)->text(0), "bob");
            EXPECT_EQ(list->topLevelItem(1)->text(3), FormatElapsedTime("20240101", QStringLiteral("20240301")));
            EXPECT_EQ(list->topLevelItem(2)->text(2), "Unknown.");
            EXPECT_EQ(list->topLevelItem(2)->text(3), "Unknown.");
            EXPECT_EQ(list->topLevelItem(1)->background(0).color(), QColor(Qt::white));
            history.show();
            EXPECT_TRUE(history.grab().save(ScreenshotPath(QStringLiteral("loan-history.png")), "PNG"));
        });
        dialog.Dispatch().Dispatch(MainDialog::HistoryButtonId);
        EXPECT_TRUE(shown);
    });
    // A text that starts with "|" has no current-loan row.
    const QVector<LoanHistoryRow> rows = LoanHistoryRows(QStringLiteral("|bob/20240101\\20240301"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].name, "bob");
}

class SwapTest : public MainWindowTest
{
};

TEST_F(SwapTest, SwapTradesEverythingButTheRunningNumber)
{
    BuildFixtureCollection();
    MovieStore& s = Store();
    s.loan[Alien] = QStringLiteral("Bob/20240101");
    const auto record = [&](int place) {
        return std::tuple(s.title[place], s.movieId[place], s.loan[place], s.flags[place], s.collectionId[place],
                          s.location[place]);
    };
    const auto third = record(Alien);
    const auto seventh = record(ToyStory2);

    CSwapDialog dialog;
    dialog.OnInitDialog();
    QComboBox* source = dialog.SourceList();
    // Titled movies only, last first.
    EXPECT_EQ(source->count(), 18);
    EXPECT_EQ(source->itemText(0), "19: Spirited Away");
    EXPECT_EQ(source->findData(3), -1); // the free slot at place 3 is not offered
    EXPECT_EQ(dialog.TargetList()->currentIndex(), 1);

    // The same movie twice: nothing changes.
    DatabaseModified = 0;
    ViewsChanged = false;
    const int a = source->findData(4);
    const int b = dialog.TargetList()->findData(8);
    source->setCurrentIndex(a);
    dialog.TargetList()->setCurrentIndex(a);
    dialog.SwapButton()->click();
    EXPECT_EQ(record(Alien), third);
    EXPECT_FALSE(DatabaseModified);
    EXPECT_FALSE(ViewsChanged);

    // Numbers 4 and 8 (places 3 and 7) trade their records; the dialog stays open.
    dialog.TargetList()->setCurrentIndex(b);
    dialog.show();
    dialog.SwapButton()->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(record(Alien), seventh);
    EXPECT_EQ(record(ToyStory2), third);
    EXPECT_EQ(s.runningNumber[Alien], 4u);
    EXPECT_EQ(s.runningNumber[ToyStory2], 8u);
    EXPECT_EQ(source->itemText(a), "4: Toy Story 2");
    EXPECT_EQ(dialog.TargetList()->itemText(b), "8: Alien");
    EXPECT_EQ(source->currentIndex(), a);
    EXPECT_TRUE(DatabaseModified);
    EXPECT_TRUE(ViewsChanged);
    EXPECT_TRUE(s.ColumnSizesAgree());
    EXPECT_TRUE(dialog.grab().save(ScreenshotPath(QStringLiteral("swap-movies.png")), "PNG"));

    // Swapping back restores both.
    dialog.SwapButton()->click();
    EXPECT_EQ(record(Alien), third);
    EXPECT_THROW(SwapRecords(0, s.SlotCount()), std::invalid_argument);
    EXPECT_EQ(dialog.windowTitle(), "Swap Movies");
}

} // namespace
