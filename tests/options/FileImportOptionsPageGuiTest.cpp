// The File Import page offscreen: the stored choices shown when it opens
// (Title everywhere by default, "Not used", entries that are no list
// position), a field taken by one column only, Clear Columns, the preview
// of the first data line with and without the header and with more or
// fewer fields than columns, a file that cannot be read, the settings
// stored and written to "kivo.cfg", the Import button over the page's
// choices, a page never shown storing nothing, and texts that fit with a
// screenshot of the preview.
#include "options/CImportOptions.h"

#include "app/AppSettings.h"
#include "collection/MovieStore.h"
#include "exchange/DelimitedImport.h"
#include "tests/options/support/PageInSheet.h"
#include "tests/options/support/PageRoundTripSupport.h"
#include "tests/ui/support/AnsweredMessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <sys/stat.h>

namespace {

using Page = CImportOptions;

constexpr int kYear = 1;
constexpr int kRuntime = 3;

QString PreviewFile()
{
    return QStringLiteral(KIVO_SOURCE_DIR "/tests/exchange/data/spreadsheet-semicolon-1252.csv");
}

class FileImportOptionsPageGuiTest : public PageRoundTripTest
{
protected:
    void Open()
    {
        page = shown.Show();
        ASSERT_TRUE(page->IsInitialized());
    }
    QVector<int> Choices() const
    {
        QVector<int> choices;
        for (int column = 0; column < ImportColumnCount; ++column)
            choices << page->ColumnList(column)->currentIndex();
        return choices;
    }
    QString Label(int column) const
    {
        return Item<QLabel>(*page, Page::ColumnLabelIds[size_t(column)])->toolTip();
    }
    QString LabelText(int column) const
    {
        return Item<QLabel>(*page, Page::ColumnLabelIds[size_t(column)])->text();
    }
    void WriteFile(const QString& name, const QByteArray& bytes) { tree->writeFile(name, bytes); }

    PageInSheet<Page> shown;
    Page* page = nullptr;
};

TEST_F(FileImportOptionsPageGuiTest, OpensWithTheStoredChoices)
{
    // The default (empty) setting selects Title in every list.
    Open();
    EXPECT_EQ(Choices(), QVector<int>(ImportColumnCount, 0));
    EXPECT_EQ(page->ColumnList(0)->count(), ImportFieldCount + 1);
    EXPECT_EQ(page->ColumnList(0)->itemText(ImportNotUsed), QStringLiteral("Not used"));
    EXPECT_EQ(page->ColumnList(0)->itemText(kYear), QStringLiteral("Year"));
    EXPECT_EQ(Item<QLineEdit>(*page, Page::IdSeparator)->text(), QStringLiteral(";"));
    EXPECT_TRUE(Item<QRadioButton>(*page, Page::IdAppend)->isChecked());
    EXPECT_EQ(LabelText(0), QStringLiteral("---"));
}

TEST_F(FileImportOptionsPageGuiTest, StoredNotUsedAndEntriesOutsideTheListShowAsSuch)
{
    QVector<int> stored(ImportColumnCount, ColumnListEnd);
    stored[0] = kYear;
    stored[1] = 31;
    stored[2] = 45; // a hand-edited entry that is no position of the list
    Settings().ImportColumns = stored;
    Settings().ImportMode = 1;
    Settings().ImportSeparator = QChar(',');
    Open();
    EXPECT_EQ(page->ColumnList(0)->currentIndex(), kYear);
    EXPECT_EQ(page->ColumnList(1)->currentIndex(), 31);
    EXPECT_EQ(page->ColumnList(2)->currentIndex(), -1);
    EXPECT_EQ(page->ColumnList(3)->currentIndex(), ImportNotUsed);
    EXPECT_TRUE(Item<QRadioButton>(*page, Page::IdReplace)->isChecked());
    EXPECT_EQ(Item<QLineEdit>(*page, Page::IdSeparator)->text(), QStringLiteral(","));
    // The entry that selects nothing is stored as "Not used".
    page->StoreSettings();
    EXPECT_EQ(Settings().ImportColumns[2], ColumnListEnd);
    EXPECT_EQ(Settings().ImportColumns[0], kYear);
}

TEST_F(FileImportOptionsPageGuiTest, AFieldIsFilledFromOneColumnOnly)
{
    Open();
    page->OnClearColumns();
    EXPECT_EQ(Choices(), QVector<int>(ImportColumnCount, ImportNotUsed));
    ChooseItem(page->ColumnList(4), kYear);
    ChooseItem(page->ColumnList(7), kRuntime);
    // Year chosen in column 2 while column 5 shows Year: column 5 lets go.
    ChooseItem(page->ColumnList(1), kYear);
    EXPECT_EQ(page->ColumnList(1)->currentIndex(), kYear);
    EXPECT_EQ(page->ColumnList(4)->currentIndex(), ImportNotUsed);
    EXPECT_EQ(page->ColumnList(7)->currentIndex(), kRuntime);
    // "Not used" takes nothing from anyone.
    ChooseItem(page->ColumnList(9), ImportNotUsed);
    ChooseItem(page->ColumnList(10), ImportNotUsed);
    EXPECT_EQ(page->ColumnList(1)->currentIndex(), kYear);
    EXPECT_EQ(page->ColumnList(7)->currentIndex(), kRuntime);

    EXPECT_EQ(SavedSetting(QStringLiteral("ImportColumns")).size(), 108);
    page->StoreSettings();
    QString expected;
    for (int column = 0; column < ImportColumnCount; ++column)
        expected += column == 1 ? QStringLiteral("01-") : column == 7 ? QStringLiteral("03-") : QStringLiteral("99-");
    EXPECT_EQ(SavedSetting(QStringLiteral("ImportColumns")), expected);
}

TEST_F(FileImportOptionsPageGuiTest, ClearColumnsStoresNotUsedEverywhere)
{
    Open();
    Click(*page, Page::IdClearColumns);
    page->StoreSettings();
    EXPECT_EQ(Settings().ImportColumns, QVector<int>(ImportColumnCount, ColumnListEnd));
    QString expected;
    for (int column = 0; column < ImportColumnCount; ++column)
        expected += QStringLiteral("99-");
    EXPECT_EQ(SavedSetting(QStringLiteral("ImportColumns")), expected);
}

TEST_F(FileImportOptionsPageGuiTest, PreviewShowsTheFirstDataLineSplitIntoItsColumns)
{
    Open();
    page->LoadFile(PreviewFile());
    EXPECT_EQ(Item<QLineEdit>(*page, Page::IdFilePath)->text(), PreviewFile());
    EXPECT_EQ(Label(0), QStringLiteral("Titel"));
    EXPECT_EQ(Label(6), QStringLiteral("Medium"));
    EXPECT_EQ(LabelText(7), QStringLiteral("---"));
    Click(*page, Page::IdHeader);
    EXPECT_EQ(Label(0), QStringLiteral("Das Leben der Anderen"));
    EXPECT_EQ(Label(2), QStringLiteral("8,4"));
    EXPECT_TRUE(Label(5).startsWith(QStringLiteral("Ost-Berlin 1984: Stasi-Hauptmann Wiesler \u00fcberwacht")));
    auto* example = Item<QLabel>(*page, Page::IdExample);
    EXPECT_TRUE(example->toolTip().startsWith(QStringLiteral("Das Leben der Anderen;2006;8,4;137;")));
    EXPECT_FALSE(example->toolTip().contains(QChar('\n')));

    // Another separator splits the same line otherwise.
    Type(*page, Page::IdSeparator, QStringLiteral(","));
    EXPECT_TRUE(Label(0).startsWith(QStringLiteral("Das Leben der Anderen;2006;8")));
    EXPECT_EQ(Label(1), QStringLiteral("4;137;Florian Henckel von Donnersmarck;\"Ost-Berlin 1984: Stasi-Hauptmann "
                                        "Wiesler \u00fcberwacht einen Dramatiker."));

    // More fields than columns show the first 36; a short line leaves "---".
    QByteArray wide;
    for (int k = 1; k <= 40; ++k)
        wide += "f" + QByteArray::number(k) + ",";
    WriteFile(QStringLiteral("wide.csv"), wide + "\r\na,b,c\r\n");
    page->LoadFile(tree->path(QStringLiteral("wide.csv")));
    Click(*page, Page::IdHeader);
    EXPECT_EQ(Label(35), QStringLiteral("f36"));
    Click(*page, Page::IdHeader);
    EXPECT_EQ(Label(2), QStringLiteral("c"));
    EXPECT_EQ(LabelText(3), QStringLiteral("---"));
    EXPECT_EQ(LabelText(35), QStringLiteral("---"));

    // A file that cannot be read (missing, a folder, a FIFO) leaves an
    // empty preview; the example line says why, without a message box, and
    // Import waits for a file that can be read.
    AnsweredMessageBoxes boxes;
    QDir().mkpath(tree->path(QStringLiteral("folder.csv")));
    ASSERT_EQ(mkfifo(QFile::encodeName(tree->path(QStringLiteral("fifo.csv"))).constData(), 0600), 0);
    for (const char* name : {"missing.csv", "folder.csv", "fifo.csv"}) {
        SCOPED_TRACE(name);
        page->LoadFile(tree->path(QString::fromUtf8(name)));
        EXPECT_TRUE(page->FileText().isEmpty());
        EXPECT_EQ(LabelText(0), QStringLiteral("---"));
        EXPECT_TRUE(example->toolTip().contains(tree->path(QString::fromUtf8(name)))) << example->toolTip().toStdString();
        EXPECT_FALSE(Item<QPushButton>(*page, Page::IdImport)->isEnabled());
    }
    EXPECT_TRUE(boxes.texts.isEmpty());
    page->LoadFile(PreviewFile());
    EXPECT_TRUE(Item<QPushButton>(*page, Page::IdImport)->isEnabled());
    EXPECT_TRUE(example->toolTip().startsWith(QStringLiteral("Das Leben der Anderen;")));
}

// One line of megabytes: the example and every field are shown cut, never
// measured whole, and the page says how many rows the import reads (one
// here, and one where a stray quote joins four lines).
TEST_F(FileImportOptionsPageGuiTest, ALongLineIsShownCutAndTheRowsReadAreCounted)
{
    Open();
    const QByteArray field(4 << 20, 'x');
    WriteFile(QStringLiteral("long.csv"), "Alien;" + field + ";" + field + "\r\n");
    page->LoadFile(tree->path(QStringLiteral("long.csv")));
    auto* example = Item<QLabel>(*page, Page::IdExample);
    auto* rows = Item<QLabel>(*page, Page::IdRowCount);
    for (const char* separator : {";", ",", ";"}) {
        SCOPED_TRACE(separator);
        Type(*page, Page::IdSeparator, QString::fromLatin1(separator));
        EXPECT_EQ(example->toolTip().size(), Page::kPreviewLength + 1);
        EXPECT_TRUE(example->toolTip().startsWith(QStringLiteral("Alien;xxx")));
        for (int column = 0; column < ImportColumnCount; ++column)
            EXPECT_LE(Label(column).size(), Page::kPreviewLength + 1) << column;
        EXPECT_LE(example->text().size(), Page::kPreviewLength + 1);
        EXPECT_EQ(rows->text(), QStringLiteral("Rows read from the file: 1"));
    }
    EXPECT_EQ(Label(0), QStringLiteral("Alien"));
    EXPECT_EQ(Label(1), QString(Page::kPreviewLength, u'x') + QChar(0x2026));

    WriteFile(QStringLiteral("stray.csv"), "\"Alien;1979\r\nHeat;1995\r\nRan;1985\r\nSay \"hi\";2000\r\n");
    page->LoadFile(tree->path(QStringLiteral("stray.csv")));
    EXPECT_EQ(rows->text(), QStringLiteral("Rows read from the file: 1"));
    WriteFile(QStringLiteral("plain.csv"), "Title;Year\r\nAlien;1979\r\n\r\nHeat;1995\r\n;\r\n");
    page->LoadFile(tree->path(QStringLiteral("plain.csv")));
    EXPECT_EQ(rows->text(), QStringLiteral("Rows read from the file: 3"));
    Click(*page, Page::IdHeader);
    EXPECT_EQ(rows->text(), QStringLiteral("Rows read from the file: 2"));
    page->LoadFile(tree->path(QStringLiteral("missing.csv")));
    EXPECT_TRUE(rows->text().isEmpty());
}

TEST_F(FileImportOptionsPageGuiTest, SeparatorAndModeAreStoredWhenTheSheetCloses)
{
    Open();
    Type(*page, Page::IdSeparator, QStringLiteral(" "));
    Click(*page, Page::IdReplace);
    page->StoreSettings();
    // A blank is used until the program ends; the file keeps ";" for it.
    EXPECT_EQ(Settings().ImportSeparator, QChar(' '));
    EXPECT_EQ(Settings().ImportMode, 1);
    EXPECT_EQ(SavedSetting(QStringLiteral("ImportMode")), QStringLiteral("1"));
    EXPECT_EQ(SavedSetting(QStringLiteral("SeparatorChar")), QStringLiteral(";;"));
    Type(*page, Page::IdSeparator, QStringLiteral("|"));
    page->StoreSettings();
    EXPECT_EQ(SavedSetting(QStringLiteral("SeparatorChar")), QStringLiteral(";|"));
}

TEST_F(FileImportOptionsPageGuiTest, ImportRunsWithThePagesChoices)
{
    Open();
    WriteFile(QStringLiteral("movies.csv"), "Title,Year,Minutes\r\nAlien,1979,117\r\n\"Heat, the\",1995,170\r\n");
    page->LoadFile(tree->path(QStringLiteral("movies.csv")));
    Type(*page, Page::IdSeparator, QStringLiteral(","));
    Click(*page, Page::IdHeader);
    ChooseItem(page->ColumnList(1), kYear);
    ChooseItem(page->ColumnList(2), kRuntime);
    AnsweredMessageBoxes boxes;
    Click(*page, Page::IdImport);
    EXPECT_EQ(boxes.texts, QStringList({QStringLiteral("Successfully imported 2 movies.")}));
    const MovieStore& s = Store();
    ASSERT_EQ(s.SlotCount(), 2);
    EXPECT_EQ(s.title[1], QStringLiteral("Heat, the"));
    EXPECT_EQ(s.year[1], QStringLiteral("1995"));
    EXPECT_EQ(s.runningTime[0], 117u);
    // The import uses the lists as they stand; the settings wait for the sheet.
    EXPECT_EQ(Settings().ImportColumns.value(1, 0), 0);
}

TEST_F(FileImportOptionsPageGuiTest, PageNeverShownStoresNothing)
{
    ExpectNeverShownPageStoresNothing([] { return std::make_unique<Page>(); });
}

TEST_F(FileImportOptionsPageGuiTest, TextsFitTheirControls)
{
    ExpectTextsFit(QStringLiteral("file-import"), [] { return std::make_unique<Page>(); }, 1,
                   [](CPropertyPage& shownPage, int) {
                       auto& importPage = static_cast<Page&>(shownPage);
                       importPage.LoadFile(PreviewFile());
                       static_cast<QCheckBox*>(importPage.GetDlgItem(Page::IdHeader))->setChecked(true);
                       importPage.UpdatePreview();
                   });
}

} // namespace
