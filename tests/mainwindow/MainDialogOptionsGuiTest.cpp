// The options sheet from the real main window: Options, Statistics and About
// open it on their pages; what the pages changed is applied when it closes
// (the list's columns without a restart, a reload for end code 3), the
// settings reach the configuration store, and the Swap Movies dialog is
// reached from the Database page.
#include "mainwindow/dialog/MainDialog.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/SettingsStore.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "mainwindow/editing/CSwapDialog.h"
#include "mainwindow/model/CollectionListModel.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/model/CommandTable.h"
#include "options/COptionsSheet.h"
#include "options/OptionsChanges.h"
#include "scrapers/tmdb/TmdbRequests.h"
#include "scraperviews/SearchFailureNotice.h"
#include "ui/FancyMessageBox.h"
#include "tests/mainwindow/support/MainWindowFixture.h"
#include "ui/CPropertyPage.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <numeric>

namespace {

class MainDialogOptions : public MainWindowTest
{
protected:
    // Runs the command; while the sheet is open, `inSheet` acts on it and
    // returns the end code the sheet is closed with. Returns whether a sheet
    // was shown.
    static bool RunSheet(MainDialog& dialog, int command, const std::function<int(COptionsSheet&)>& inSheet)
    {
        bool shown = false;
        QTimer::singleShot(0, &dialog, [&] {
            auto* sheet = qobject_cast<COptionsSheet*>(QApplication::activeModalWidget());
            if (!sheet)
                return;
            shown = true;
            sheet->done(inSheet(*sheet));
        });
        dialog.Dispatch().Dispatch(command);
        return shown;
    }

    static QVector<int> ListColumns(MainDialog& dialog) { return dialog.List()->ListModel()->Columns(); }
};

TEST_F(MainDialogOptions, OptionsStatisticsAndAboutOpenTheSheetOnTheirPages)
{
    setSetting(QStringLiteral("Last Options Page"), 12);
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        for (const int id : {Cmd::Options, Cmd::Statistics, Cmd::About})
            EXPECT_TRUE(dialog.Dispatch().IsAvailable(id)) << id;
        EXPECT_TRUE(dialog.ToolbarButton(Cmd::Options)->isEnabled());

        int page = -1;
        // The toolbar button.
        QTimer::singleShot(0, &dialog, [&] {
            auto* sheet = qobject_cast<COptionsSheet*>(QApplication::activeModalWidget());
            ASSERT_NE(sheet, nullptr);
            page = sheet->GetActiveIndex();
            QTest::mouseClick(sheet->OkButton(), Qt::LeftButton);
        });
        QTest::mouseClick(dialog.ToolbarButton(Cmd::Options), Qt::LeftButton);
        EXPECT_EQ(page, DatabasePage);

        const struct
        {
            int command;
            int page;
        } cases[] = {{Cmd::Statistics, StatisticsPage}, {Cmd::About, AboutPage}, {Cmd::Options, AboutPage}};
        for (const auto& c : cases) {
            EXPECT_TRUE(RunSheet(dialog, c.command, [&](COptionsSheet& sheet) {
                page = sheet.GetActiveIndex();
                return int(OptionsEndClosed);
            }));
            EXPECT_EQ(page, c.page) << c.command;
        }
        // The page the sheet closed on is in the configuration store.
        EXPECT_EQ(GetSettingInt(QStringLiteral("Settings"), QStringLiteral("Last Options Page"), -1), AboutPage);
    });
}

// The About page started the updater: once the sheet has closed, the main
// window ends as its Exit command does.
TEST_F(MainDialogOptions, TheWindowEndsAfterASheetThatStartedTheUpdater)
{
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        EXPECT_TRUE(RunSheet(dialog, Cmd::Options, [](COptionsSheet&) {
            PendingOptionsChanges().QuitForUpdate = true;
            return int(OptionsEndClosed);
        }));
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
        EXPECT_FALSE(PendingOptionsChanges().QuitForUpdate);
    });
}

TEST_F(MainDialogOptions, ChangedColumnsAreAppliedWhenTheSheetCloses)
{
    WriteCollectionFile(dataPath(QStringLiteral("kivo.dat")), SmallCollection());
    setSetting(QStringLiteral("MainColumns"), QStringLiteral("00-01-02"));
    setSetting(QStringLiteral("MainColumnsWidths"), QStringLiteral("40-250-70"));
    setSetting(QStringLiteral("AutoColumnWidth"), 0);
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        ASSERT_EQ(ListColumns(dialog), (QVector<int>{0, 1, 2}));
        // Looking at the page changes nothing.
        EXPECT_TRUE(RunSheet(dialog, Cmd::Options, [](COptionsSheet& sheet) {
            sheet.SetActivePage(ColumnsPage);
            return int(OptionsEndOk);
        }));
        EXPECT_EQ(ListColumns(dialog), (QVector<int>{0, 1, 2}));
        EXPECT_EQ(Settings().MainColumnsWidths.value(0), 40);
        EXPECT_EQ(Settings().MainColumnsWidths.value(2), 70);

        // Default, closed with the close box: the list shows the default
        // columns at once; the columns that stayed keep their widths.
        EXPECT_TRUE(RunSheet(dialog, Cmd::Options, [](COptionsSheet& sheet) {
            sheet.SetActivePage(ColumnsPage);
            QTest::mouseClick(sheet.GetPage(ColumnsPage)->GetDlgItem(1178), Qt::LeftButton);
            return int(QDialog::Rejected);
        }));
        EXPECT_EQ(ListColumns(dialog), (QVector<int>{0, 1, 2, 3, 5, 6}));
        EXPECT_EQ(dialog.List()->ListModel()->columnCount(), 6);
        EXPECT_EQ(Settings().MainColumnsWidths.value(0), 40);
        EXPECT_EQ(Settings().MainColumnsWidths.value(2), 70);
        // Shown: No. and Year as stored, the new columns 100 each, the
        // title taking the rest of the list.
        QVector<int> shown;
        for (int i = 0; i < 6; ++i)
            shown << dialog.List()->columnWidth(i);
        EXPECT_EQ(shown.mid(2), (QVector<int>{70, 100, 100, 100})) << shown.size();
        EXPECT_EQ(shown[0], std::max(40, dialog.List()->NumberColumnMinimum()));
        EXPECT_GT(shown[1], 250);
        EXPECT_LE(std::accumulate(shown.begin(), shown.end(), 0), dialog.List()->viewport()->width());
        EXPECT_FALSE(PendingOptionsChanges().Any());
        EXPECT_EQ(GetSettingString(QStringLiteral("settings"), QStringLiteral("MainColumns"), QString()),
                  QStringLiteral("0-1-2-3-5-6"));
    });
}

TEST_F(MainDialogOptions, EndCodeThreeReloadsTheCurrentDatabase)
{
    WriteCollectionFile(dataPath(QStringLiteral("kivo.dat")), SmallCollection());
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        const QString stored = Store().title[0];
        ASSERT_FALSE(stored.isEmpty());
        for (const int code : {int(OptionsEndOk), int(OptionsEndReloadDatabase)}) {
            EXPECT_TRUE(RunSheet(dialog, Cmd::Options, [&](COptionsSheet&) {
                Store().title[0] = QStringLiteral("Changed in memory only");
                return code;
            }));
            EXPECT_EQ(Store().title[0], code == OptionsEndReloadDatabase ? stored : QStringLiteral("Changed in memory only"))
                << code;
        }
    });
}

TEST_F(MainDialogOptions, DatabasePageReachesTheSwapDialog)
{
    WriteCollectionFile(dataPath(QStringLiteral("kivo.dat")), SmallCollection());
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        bool swapShown = false;
        EXPECT_TRUE(RunSheet(dialog, Cmd::Options, [&](COptionsSheet& sheet) {
            sheet.SetActivePage(DatabasePage);
            QTimer::singleShot(0, &sheet, [&] {
                auto* swap = qobject_cast<CSwapDialog*>(QApplication::activeModalWidget());
                swapShown = swap != nullptr;
                if (swap)
                    swap->reject();
            });
            QTest::mouseClick(sheet.GetPage(DatabasePage)->GetDlgItem(1035), Qt::LeftButton);
            return int(OptionsEndOk);
        }));
        EXPECT_TRUE(swapShown);
    });
}

// A language picked while the sheet is open: the window follows once it
// closes (the General page does the picking; here the test does).
TEST_F(MainDialogOptions, LanguageChangedInTheSheetTranslatesTheWindow)
{
    QFile file(tree.path(QStringLiteral("languages/German.lng")));
    QDir().mkpath(tree.path(QStringLiteral("languages")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1009=Optionen\r\n1300=Einstellungen\r\n");
    file.close();
    LanguageTable& texts = LanguageTable::Instance();
    texts.SetLanguagesFolder(tree.path(QStringLiteral("languages")));
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        ASSERT_EQ(dialog.ToolbarButton(Cmd::Options)->text(), QStringLiteral("Options"));
        QString sheetTitle;
        EXPECT_TRUE(RunSheet(dialog, Cmd::Options, [&](COptionsSheet& sheet) {
            texts.SelectLanguage(3);
            RetranslateOptionsSheet(sheet.GetPage(sheet.GetActiveIndex()));
            sheetTitle = sheet.windowTitle();
            return int(OptionsEndOk);
        }));
        EXPECT_EQ(sheetTitle, QStringLiteral("Einstellungen"));
        EXPECT_EQ(dialog.ToolbarButton(Cmd::Options)->text(), QStringLiteral("Optionen"));
        texts.SelectLanguage(0);
    });
}

// Records changed under the views while the sheet is open (as a swap from
// the Database page does): the list is sorted again once the sheet closes.
TEST_F(MainDialogOptions, ViewsChangedInTheSheetRefreshTheList)
{
    WriteCollectionFile(dataPath(QStringLiteral("kivo.dat")), SmallCollection());
    setSetting(QStringLiteral("SortColumn"), 1);
    setSetting(QStringLiteral("SortDirection"), 0);
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        const QStringList before = ShownTitles(dialog);
        ASSERT_GE(before.size(), 2);
        EXPECT_TRUE(RunSheet(dialog, Cmd::Options, [&](COptionsSheet&) {
            // The first two rows' movies trade titles.
            const int first = GetMovieOfRow(0);
            const int second = GetMovieOfRow(1);
            std::swap(Store().title[first], Store().title[second]);
            ViewsChanged = true;
            return int(OptionsEndOk);
        }));
        EXPECT_FALSE(ViewsChanged);
        // Sorted by title again: the same order of titles as before.
        EXPECT_EQ(ShownTitles(dialog), before);
    });
}

TEST_F(MainDialogOptions, TheCurrentMovieStaysSelectedWhenThePagesAddRowsAtTheTop)
{
    WriteCollectionFile(dataPath(QStringLiteral("kivo.dat")), SmallCollection());
    setSetting(QStringLiteral("SortColumn"), 0);
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        ASSERT_GE(ShownTitles(dialog).size(), 3);
        dialog.SelectRow(2);
        const int current = dialog.CurrentMovie();
        ASSERT_GE(current, 0);
        const QString title = Store().title[current];
        EXPECT_TRUE(RunSheet(dialog, Cmd::Options, [&](COptionsSheet&) {
            // Two movies added as an import adds them: at the top of the
            // all-movies view, the last one first.
            RowArray& all = Views().AllMovieRows;
            for (const char* added : {"New Film", "Newer Film"}) {
                const int movie = AppendDefaultRecord();
                Store().title[movie] = QString::fromLatin1(added);
                all.insert(0, movie);
            }
            ViewsChanged = true;
            return int(OptionsEndOk);
        }));
        EXPECT_EQ(dialog.CurrentMovie(), current);
        const QVector<int> selected = dialog.List()->SelectedRows();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(GetMovieOfRow(selected.first()), current);
        EXPECT_EQ(Store().title[GetMovieOfRow(selected.first())], title);
    });
}

TEST_F(MainDialogOptions, AMissingTmdbKeyOpensDataSourcesOnceTheAskingWindowHasClosed)
{
    startUp();
    messageAnswer = 6; // Yes: open the page
    runUntilShown([&](MainDialog& dialog) {
        // The notice comes over a window of its own, as the editor's search.
        QDialog asking(&dialog);
        bool sheetOverIt = false;
        QTimer::singleShot(0, &asking, [&] {
            ShowSearchFailureNotice(NoTmdbKeyText(), FancyButtonsOk | FancyIconError);
            QTest::qWait(600);
            sheetOverIt = QApplication::activeModalWidget() != &asking;
            asking.accept();
        });
        asking.exec();
        EXPECT_FALSE(sheetOverIt);
        int page = -1;
        QTimer close;
        close.setInterval(20);
        QObject::connect(&close, &QTimer::timeout, [&] {
            if (auto* sheet = qobject_cast<COptionsSheet*>(QApplication::activeModalWidget())) {
                page = sheet->GetActiveIndex();
                sheet->done(OptionsEndOk);
            }
        });
        close.start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return page != -1; }, 10000));
        close.stop();
        EXPECT_EQ(page, int(DataSourcesPage));
    });
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(NoTmdbKeyText()));
}

} // namespace
