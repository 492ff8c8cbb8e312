// The Export / Printing page of the options sheet offscreen: the columns,
// separator, print font and row colour round trip into the settings and
// "kivo.cfg"; the list editing rules (Title stays, Default, moving), the
// separator boxes acting as one choice, widths typed into the settings at
// once, text that fits, and screenshots.
#include "options/CExportPrintingOptionsPage.h"

#include "app/AppSettings.h"
#include "collection/ColumnTexts.h"
#include "tests/options/support/OpenedPageTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

using Page = CExportPrintingOptionsPage;

class ExportPrintingOptionsPageGuiTest : public OpenedPageTest<Page>
{
protected:
    // Colour and font dialogs answered from colourAnswer and fontAnswer.
    void Prepare(Page& opened) override
    {
        opened.SetColorChooser([this](QWidget*, const QColor&) { return colourAnswer; });
        opened.SetFontChooser([this](QWidget*, const QFont&) { return fontAnswer; });
    }
    QListWidget* List(bool selected) const { return Item<QListWidget>(*page, selected ? Page::IdSelected : Page::IdAvailable); }
    // Makes the row of the column current in its list.
    void Select(bool selected, int id)
    {
        QListWidget* list = List(selected);
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->data(Qt::UserRole).toInt() == id) {
                list->setCurrentRow(row);
                return;
            }
        }
        ADD_FAILURE() << "column " << id << " not in the list";
    }

    std::optional<QColor> colourAnswer;
    std::optional<QFont> fontAnswer;
};

TEST_F(ExportPrintingOptionsPageGuiTest, NeverShownStoresNothing)
{
    Settings().ExportColumns = {1, 2};
    Settings().ExportSeparator = QLatin1Char('|');
    ExpectNeverShownPageStoresNothing([] { return std::make_unique<Page>(); });
}

TEST_F(ExportPrintingOptionsPageGuiTest, SettingsRoundTripThroughTheControls)
{
    AppSettings& s = Settings();
    s.ExportColumns = {0, 1, 2, 3, 5, 6};
    s.ExportSeparator = QLatin1Char(';');
    s.ShowExport = 1;
    s.UseColoredRowsForPrinting = 1;
    s.PrintRowColor = 16247513;
    s.PrintFont = QStringLiteral("Arial");
    s.PrintFontSize = 10;
    Open();
    EXPECT_EQ(page->SelectedColumns(), (QVector<int>{0, 1, 2, 3, 5, 6}));
    EXPECT_EQ(List(false)->count(), 50);
    EXPECT_EQ(List(true)->item(1)->text(), GetColumnCaption(1, true, false));
    EXPECT_TRUE(Checked(Page::IdSemicolon));
    EXPECT_FALSE(Checked(Page::IdOther));
    EXPECT_EQ(Item<QLabel>(*page, Page::IdFontText)->text(), "Arial, 10 pt");
    EXPECT_EQ(Item<QComboBox>(*page, Page::IdRowColor)->count(), 6);

    // Add Studio (4), move it up once, take Country (3) out.
    Select(false, 4);
    Click(*page, Page::IdAdd);
    Click(*page, Page::IdMoveUp);
    Select(true, 3);
    Click(*page, Page::IdRemove);
    EXPECT_EQ(page->SelectedColumns(), (QVector<int>{0, 1, 2, 5, 4, 6}));

    Click(*page, Page::IdComma);
    Click(*page, Page::IdShowResults);
    Click(*page, Page::IdColoredRows);
    EXPECT_FALSE(Enabled(Page::IdRowColor));
    EXPECT_FALSE(Enabled(Page::IdChooseColor));
    Click(*page, Page::IdColoredRows);
    // The colour and the font reach their settings when chosen.
    colourAnswer = QColor(10, 20, 30);
    Click(*page, Page::IdChooseColor);
    EXPECT_EQ(s.PrintRowColor, 10 | 20 << 8 | 30 << 16);
    EXPECT_EQ(Item<QComboBox>(*page, Page::IdRowColor)->count(), 7);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPointSizeF(11.5);
    fontAnswer = font;
    Click(*page, Page::IdSelectFont);
    EXPECT_EQ(s.PrintFont, "DejaVu Serif");
    EXPECT_EQ(s.PrintFontSize, 11);
    EXPECT_EQ(Item<QLabel>(*page, Page::IdFontText)->text(), "DejaVu Serif, 11 pt");
    // A cancelled dialog changes nothing.
    colourAnswer.reset();
    fontAnswer.reset();
    Click(*page, Page::IdChooseColor);
    Click(*page, Page::IdSelectFont);
    EXPECT_EQ(s.PrintFont, "DejaVu Serif");
    // The rest waits for the sheet to close.
    EXPECT_EQ(s.ExportColumns, (QVector<int>{0, 1, 2, 3, 5, 6}));
    Close();

    EXPECT_EQ(s.ExportColumns, (QVector<int>{0, 1, 2, 5, 4, 6}));
    EXPECT_EQ(s.ExportSeparator, QLatin1Char(','));
    EXPECT_EQ(SavedSetting(QStringLiteral("ExportColumns")), "00-01-02-05-04-06-");
    EXPECT_EQ(SavedSetting(QStringLiteral("ShowExport")), "0");
    EXPECT_EQ(SavedSetting(QStringLiteral("UseColoredRowsForPrinting")), "1");
    EXPECT_EQ(SavedSetting(QStringLiteral("PrintRowColor")), QString::number(10 | 20 << 8 | 30 << 16));
    EXPECT_EQ(SavedSetting(QStringLiteral("PrintFont")), "DejaVu Serif");
    EXPECT_EQ(SavedSetting(QStringLiteral("PrintFontSize")), "11");
    EXPECT_TRUE(SavedSetting(QStringLiteral("SeparatorChar")).startsWith(u',')) << SavedSetting(QStringLiteral("SeparatorChar")).toStdString();
}

TEST_F(ExportPrintingOptionsPageGuiTest, ListEditingRules)
{
    Settings().ExportColumns = {1, 7, 8};
    Open();
    // Title cannot be removed.
    Select(true, 1);
    EXPECT_FALSE(Enabled(Page::IdRemove));
    EXPECT_FALSE(Enabled(Page::IdMoveUp));
    EXPECT_TRUE(Enabled(Page::IdMoveDown));
    page->findChild<QListWidget*>()->setFocus();
    Click(*page, Page::IdRemove);
    EXPECT_EQ(page->SelectedColumns(), (QVector<int>{1, 7, 8}));
    // Removing the last keeps the selection on the new last row.
    Select(true, 8);
    EXPECT_FALSE(Enabled(Page::IdMoveDown));
    Click(*page, Page::IdRemove);
    EXPECT_EQ(List(true)->currentRow(), 1);
    EXPECT_EQ(page->SelectedColumns(), (QVector<int>{1, 7}));
    // Default: the six default columns and the 50 others.
    Click(*page, Page::IdDefault);
    EXPECT_EQ(page->SelectedColumns(), (QVector<int>{0, 1, 2, 3, 5, 6}));
    EXPECT_EQ(List(false)->count(), 50);
    // Retired and internal ids are never offered; every column has a name,
    // the custom fields too before the user names them.
    EXPECT_EQ(Settings().CustomField1, QString());
    for (int row = 0; row < List(false)->count(); ++row) {
        const int id = List(false)->item(row)->data(Qt::UserRole).toInt();
        EXPECT_FALSE(List(false)->item(row)->text().trimmed().isEmpty()) << id;
        EXPECT_TRUE(id <= 45 || (id >= 50 && id <= 53) || (id >= 55 && id <= 59) || id == 63) << id;
    }
}

// A stored list is read up to its first 99, each exportable column once;
// a column taken out is available again, current, in the order of the names.
TEST_F(ExportPrintingOptionsPageGuiTest, StoredListIsCleanedAndRemovedColumnsReturnInNameOrder)
{
    Settings().ExportColumns = {7, 1, 7, 46, 54, 61, 70, -1, 0, 99, 2, 3};
    Open();
    EXPECT_EQ(page->SelectedColumns(), (QVector<int>{7, 1, 0}));
    EXPECT_EQ(List(false)->count(), 56 - 3);

    Select(true, 7);
    Click(*page, Page::IdRemove);
    EXPECT_EQ(page->SelectedColumns(), (QVector<int>{1, 0}));
    EXPECT_EQ(List(false)->currentItem()->data(Qt::UserRole).toInt(), 7);
    for (int row = 1; row < List(false)->count(); ++row)
        EXPECT_LE(QString::localeAwareCompare(List(false)->item(row - 1)->text(), List(false)->item(row)->text()), 0);
}

TEST_F(ExportPrintingOptionsPageGuiTest, SeparatorBoxesActAsOneChoice)
{
    struct Case
    {
        const char* name;
        QChar stored;
        std::vector<int> clicks;
        QString typed; // null: not typed
        QChar expected;
    };
    const Case cases[] = {
        {"comma stays comma", QLatin1Char(','), {}, QString(), QLatin1Char(',')},
        {"tab chosen", QLatin1Char(';'), {Page::IdTab}, QString(), QLatin1Char('\t')},
        {"unchecking semicolon checks Other with it", QLatin1Char(';'), {Page::IdSemicolon}, QString(),
         QLatin1Char(';')},
        {"Other emptied stores a comma", QLatin1Char(';'), {Page::IdOther}, QString(), QLatin1Char(',')},
        {"Other with a typed character", QLatin1Char(';'), {Page::IdOther}, QStringLiteral("|"), QLatin1Char('|')},
        {"a checked Other stays checked", QLatin1Char('#'), {Page::IdOther}, QString(), QLatin1Char('#')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings().ExportSeparator = c.stored;
        Open();
        for (const int id : c.clicks)
            Click(*page, id);
        const int checkedBoxes = Checked(Page::IdTab) + Checked(Page::IdSemicolon) + Checked(Page::IdComma)
                                 + Checked(Page::IdOther);
        EXPECT_EQ(checkedBoxes, 1);
        EXPECT_EQ(Enabled(Page::IdOtherText), Checked(Page::IdOther));
        if (!c.typed.isNull())
            Type(*page, Page::IdOtherText, c.typed);
        Close();
        EXPECT_EQ(Settings().ExportSeparator, c.expected);
    }
}

TEST_F(ExportPrintingOptionsPageGuiTest, WidthsReachTheSettingsAsTyped)
{
    Settings().ExportColumns = {0, 1};
    Settings().ColumnWidth = QVector<int>(64, 0);
    Settings().ColumnWidth[1] = 30;
    Open();
    Select(true, 1);
    EXPECT_EQ(Item<QLineEdit>(*page, Page::IdWidth)->text(), "30");
    for (const auto& [typed, expected] :
         {std::pair{"45", 45}, std::pair{"0", 45}, std::pair{"", 45}, std::pair{"12x", 12}, std::pair{"abc", 12}}) {
        Type(*page, Page::IdWidth, QString::fromLatin1(typed));
        EXPECT_EQ(Settings().ColumnWidth[1], expected) << typed;
    }
    Select(true, 0);
    EXPECT_EQ(Item<QLineEdit>(*page, Page::IdWidth)->text(), "0");
    EXPECT_EQ(SavedSetting(QStringLiteral("ColumnWidth")).mid(4, 4), "012-");
}

TEST_F(ExportPrintingOptionsPageGuiTest, TextsFitTheirControlsAndScreenshots)
{
    ExpectTextsFit(QStringLiteral("export-printing"), [] {
        auto page = std::make_unique<Page>();
        page->OnSetActive();
        return page;
    });
}

} // namespace
