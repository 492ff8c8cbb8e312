// The Columns page alone and on the sheet: the two lists, their editing
// rules and buttons, what reaches "MainColumns" and "MainColumnsWidths"
// when the page is left (a column that stays keeps its width), and the
// change flag for the main window.
#include "options/CColumnsOptionsPage.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "options/COptionsSheet.h"
#include "options/OptionsChanges.h"
#include "tests/collection/support/StoreTestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

class ColumnsOptionsPageGuiTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        PendingOptionsChanges() = OptionsChanges();
    }
    // A test that stops half-way leaves no translation behind for the next.
    void TearDown() override
    {
        LanguageTable::Instance().SelectLanguage(0);
        LanguageTable::Instance().SetLanguagesFolder(QString());
        StoreTest::TearDown();
    }

    static void Click(const CColumnsOptionsPage& page, int id)
    {
        QTest::mouseClick(page.GetDlgItem(id), Qt::LeftButton);
    }
    static bool Enabled(const CColumnsOptionsPage& page, int id) { return page.GetDlgItem(id)->isEnabled(); }
    static void SelectShown(CColumnsOptionsPage& page, int column)
    {
        page.ShownList()->setCurrentRow(int(page.ShownColumns().indexOf(column)));
    }
    static void SelectAvailable(CColumnsOptionsPage& page, int column)
    {
        page.AvailableList()->setCurrentRow(int(page.AvailableColumns().indexOf(column)));
    }
};

TEST_F(ColumnsOptionsPageGuiTest, KeptWidthsFollowTheColumnsThatStay)
{
    struct Case
    {
        QVector<int> oldColumns;
        QVector<int> oldWidths;
        QVector<int> newColumns;
        QVector<int> expected;
    };
    const Case cases[] = {
        {{0, 1, 2}, {40, 300, 60}, {0, 1, 2}, {40, 300, 60}},        // nothing changed
        {{0, 1, 2}, {40, 300, 60}, {2, 0, 1}, {60, 40, 300}},        // moved: each keeps its own
        {{0, 1, 2}, {40, 300, 60}, {0, 1}, {40, 300}},               // removed
        {{0, 1, 2}, {40, 300, 60}, {0, 1, 2, 13}, {40, 300, 60, 0}}, // added: no width yet
        {{0, 1, 2}, {40}, {0, 1, 2}, {40, 0, 0}},                    // fewer widths than columns
        {{}, {}, {0, 1}, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CColumnsOptionsPage::KeptWidths(c.oldColumns, c.oldWidths, c.newColumns), c.expected)
            << c.newColumns.size();
}

// Looking at the page must not lose the user's column widths.
TEST_F(ColumnsOptionsPageGuiTest, VisitingWithoutChangesKeepsOrderAndWidths)
{
    Settings().MainColumns = {0, 1, 13, 2};
    Settings().MainColumnsWidths = {40, 310, 150, 55};
    CColumnsOptionsPage page;
    ASSERT_TRUE(page.OnSetActive());
    EXPECT_TRUE(page.OnKillActive());
    EXPECT_EQ(Settings().MainColumns, (QVector<int>{0, 1, 13, 2}));
    EXPECT_EQ(Settings().MainColumnsWidths, (QVector<int>{40, 310, 150, 55}));
    EXPECT_FALSE(PendingOptionsChanges().MainColumnsChanged);
}

TEST_F(ColumnsOptionsPageGuiTest, ListsAreFilledFromTheSettingsAndTheOfferedColumns)
{
    // 99 ends nothing here and is skipped; 42 and 46 are not offered; a
    // repeated id is shown once.
    Settings().MainColumns = {0, 1, 99, 42, 46, 5, 1};
    CColumnsOptionsPage page;
    page.OnSetActive();
    EXPECT_EQ(page.ShownColumns(), (QVector<int>{0, 1, 5}));
    const QVector<int> available = page.AvailableColumns();
    EXPECT_EQ(available.size(), 62 - 3);
    for (const int column : {0, 1, 5, 42, 46})
        EXPECT_FALSE(available.contains(column)) << column;
    for (int row = 1; row < page.AvailableList()->count(); ++row)
        EXPECT_LE(QString::localeAwareCompare(page.AvailableList()->item(row - 1)->text(),
                                              page.AvailableList()->item(row)->text()),
                  0)
            << row;
    for (int row = 0; row < page.AvailableList()->count(); ++row)
        EXPECT_FALSE(page.AvailableList()->item(row)->text().isEmpty()) << available[row];
    EXPECT_EQ(page.ShownList()->currentRow(), 0);
    EXPECT_EQ(page.AvailableList()->currentRow(), 0);
    EXPECT_EQ(page.ShownList()->item(1)->text(), QStringLiteral("Title"));
}

TEST_F(ColumnsOptionsPageGuiTest, EditingTheListsAndTheButtons)
{
    Settings().MainColumns = {0, 1, 2};
    Settings().MainColumnsWidths = {40, 300, 60};
    CColumnsOptionsPage page;
    page.show();
    page.OnSetActive();

    // Title cannot be removed.
    SelectShown(page, 1);
    EXPECT_FALSE(Enabled(page, CColumnsOptionsPage::IdRemove));
    Click(page, CColumnsOptionsPage::IdRemove);
    EXPECT_EQ(page.ShownColumns(), (QVector<int>{0, 1, 2}));
    EXPECT_FALSE(PendingOptionsChanges().MainColumnsChanged);

    // Move buttons at the ends.
    SelectShown(page, 0);
    EXPECT_FALSE(Enabled(page, CColumnsOptionsPage::IdMoveUp));
    EXPECT_TRUE(Enabled(page, CColumnsOptionsPage::IdMoveDown));
    SelectShown(page, 2);
    EXPECT_TRUE(Enabled(page, CColumnsOptionsPage::IdMoveUp));
    EXPECT_FALSE(Enabled(page, CColumnsOptionsPage::IdMoveDown));
    Click(page, CColumnsOptionsPage::IdMoveUp);
    EXPECT_EQ(page.ShownColumns(), (QVector<int>{0, 2, 1}));
    EXPECT_EQ(page.ShownList()->currentRow(), 1);
    EXPECT_TRUE(PendingOptionsChanges().MainColumnsChanged);

    // Add appends and selects; the available selection stays in place.
    SelectAvailable(page, 13);
    const int availableRow = page.AvailableList()->currentRow();
    Click(page, CColumnsOptionsPage::IdAdd);
    EXPECT_EQ(page.ShownColumns(), (QVector<int>{0, 2, 1, 13}));
    EXPECT_EQ(page.ShownList()->currentRow(), 3);
    EXPECT_EQ(page.AvailableList()->currentRow(), availableRow);
    EXPECT_FALSE(page.AvailableColumns().contains(13));

    // A double click adds or removes as well.
    const QVector<int> availableBefore = page.AvailableColumns();
    QListWidgetItem* first = page.AvailableList()->item(0);
    emit page.AvailableList()->itemDoubleClicked(first);
    EXPECT_EQ(page.ShownColumns().last(), availableBefore.first());
    page.ShownList()->setCurrentRow(0);
    emit page.ShownList()->itemDoubleClicked(page.ShownList()->item(0));
    EXPECT_FALSE(page.ShownColumns().contains(0));
    EXPECT_TRUE(page.AvailableColumns().contains(0));

    // Leaving stores the order; the columns that stayed keep their widths.
    page.OnKillActive();
    EXPECT_EQ(Settings().MainColumns, (QVector<int>{2, 1, 13, availableBefore.first()}));
    EXPECT_EQ(Settings().MainColumnsWidths, (QVector<int>{60, 300, 0, 0}));
}

TEST_F(ColumnsOptionsPageGuiTest, RemovingEverythingButTitleStoresTitleAlone)
{
    Settings().MainColumns = {0, 1, 2, 3, 5, 6};
    Settings().MainColumnsWidths = {40, 280, 50, 90, 120, 80};
    CColumnsOptionsPage page;
    page.show();
    page.OnSetActive();
    for (int round = 0; round < 10; ++round) {
        page.ShownList()->setCurrentRow(0);
        if (page.ShownColumns().first() == 1)
            page.ShownList()->setCurrentRow(1);
        Click(page, CColumnsOptionsPage::IdRemove);
    }
    EXPECT_EQ(page.ShownColumns(), QVector<int>{1});
    EXPECT_FALSE(Enabled(page, CColumnsOptionsPage::IdRemove));
    EXPECT_FALSE(Enabled(page, CColumnsOptionsPage::IdMoveUp));
    EXPECT_FALSE(Enabled(page, CColumnsOptionsPage::IdMoveDown));
    page.OnKillActive();
    EXPECT_EQ(Settings().MainColumns, QVector<int>{1});
    EXPECT_EQ(Settings().MainColumnsWidths, QVector<int>{280});
}

TEST_F(ColumnsOptionsPageGuiTest, DefaultRestoresTheDefaultChoice)
{
    Settings().MainColumns = {1, 40, 13};
    CColumnsOptionsPage page;
    page.show();
    page.OnSetActive();
    Click(page, CColumnsOptionsPage::IdDefault);
    EXPECT_EQ(page.ShownColumns(), (QVector<int>{0, 1, 2, 3, 5, 6}));
    EXPECT_FALSE(page.AvailableColumns().contains(0));
    EXPECT_TRUE(page.AvailableColumns().contains(40));
    EXPECT_EQ(page.AvailableColumns().size(), 62 - 6);
    EXPECT_TRUE(PendingOptionsChanges().MainColumnsChanged);
}

TEST_F(ColumnsOptionsPageGuiTest, AutomaticWidthBoxIsStoredWhenLeaving)
{
    for (const int stored : {0, 1}) {
        Settings().AutoColumnWidth = stored;
        CColumnsOptionsPage page;
        page.show();
        page.OnSetActive();
        auto* box = qobject_cast<QCheckBox*>(page.GetDlgItem(CColumnsOptionsPage::IdAutoWidth));
        EXPECT_EQ(box->isChecked(), stored == 1);
        box->click();
        EXPECT_EQ(Settings().AutoColumnWidth, stored); // not before the page is left
        page.OnKillActive();
        EXPECT_EQ(Settings().AutoColumnWidth, 1 - stored);
    }
}

TEST_F(ColumnsOptionsPageGuiTest, ControlsTakeTheirTextsWithoutColons)
{
    const int pairs[][2] = {{1121, 1358}, {1179, 1389}, {1180, 1390}, {1176, 1391}, {1177, 1392},
                            {1033, 1393}, {1074, 1394}, {1178, 1395}, {1005, 5704}};
    QByteArray file;
    for (const auto& pair : pairs)
        file += QByteArray::number(pair[1]) + "=T" + QByteArray::number(pair[1]) + ":\r\n";
    tree->writeFile(QStringLiteral("languages/German.lng"), file);
    LanguageTable& language = LanguageTable::Instance();
    language.SetLanguagesFolder(tree->path(QStringLiteral("languages")));
    language.SelectLanguage(3);
    ASSERT_TRUE(language.IsNotEnglish());
    CColumnsOptionsPage page;
    page.OnSetActive();
    for (const auto& pair : pairs)
        EXPECT_EQ(page.GetDlgItem(pair[0])->property("text").toString(), QStringLiteral("T%1").arg(pair[1]))
            << pair[0];
    language.SelectLanguage(0);
    // English: the controls' own captions, colons stripped.
    CColumnsOptionsPage english;
    english.OnSetActive();
    EXPECT_EQ(qobject_cast<QLabel*>(english.GetDlgItem(1179))->text(), QStringLiteral("Available columns"));
}

} // namespace
