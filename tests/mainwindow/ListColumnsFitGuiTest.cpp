// The list's columns in the window's real fonts: the title column takes the
// room of a wider (maximised) window and gives it back, the other columns
// keep their widths, and the number column holds its caption and the
// collection's longest number.
#include "mainwindow/dialog/MainDialog.h"

#include "app/AppSettings.h"
#include "collection/ColumnTexts.h"
#include "mainwindow/model/CollectionListModel.h"
#include "mainwindow/list/CollectionListView.h"
#include "collection/DatabaseWriter.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "tests/collection/support/FixtureCollection.h"
#include "tests/mainwindow/support/MainWindowFixture.h"

#include <QHeaderView>
#include <QStyle>

#include <numeric>

namespace {

using ListColumnsFit = MainWindowTest;

// The index in the result is the model's column number, so it matches the index into
// ListModel()->Columns() that the test below uses. columnWidth() goes by logical section, which
// keeps that match even if the header shows the sections in another order.
QVector<int> Widths(MainDialog& dialog)
{
    QVector<int> widths;
    for (int i = 0; i < dialog.List()->ListModel()->columnCount(); ++i)
        widths << dialog.List()->columnWidth(i);
    return widths;
}

TEST_F(ListColumnsFit, TheTitleColumnTakesTheRoomOfAWiderWindow)
{
    WriteCollectionFile(dataPath(QStringLiteral("kivo.dat")), SmallCollection());
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        const QVector<int> ids = dialog.List()->ListModel()->Columns();
        const int title = static_cast<int>(ids.indexOf(ColumnId::Title));
        // indexOf() gives -1 for a column that is not shown, and before[title] would then read
        // outside the vector.
        ASSERT_GE(title, 0);
        // A last column could also grow just because the header stretches its last section. With
        // the title elsewhere, only a real fit of the title column passes.
        ASSERT_NE(title, ids.size() - 1) << "the title is not the last column";
        const QVector<int> before = Widths(dialog);
        const int listBefore = dialog.List()->width();
        dialog.resize(dialog.width() + 600, dialog.height() + 100);
        // No events are processed between the resize and this reading, so the columns have to be
        // refitted within the resize itself.
        const QVector<int> after = Widths(dialog);
        EXPECT_EQ(dialog.List()->width(), listBefore + 600);
        for (int i = 0; i < ids.size(); ++i) {
            if (i == title)
                continue;
            EXPECT_EQ(after[i], before[i]) << "column " << i;
        }
        // The list gained 600 pixels and the other columns none, so the title takes it all: a
        // title of 300 becomes 900.
        EXPECT_EQ(after[title], before[title] + 600);
        // The columns fill the list without a horizontal scroll bar.
        const int sum = std::accumulate(after.begin(), after.end(), 0);
        EXPECT_LE(sum, dialog.List()->viewport()->width());
        // Up to 8 pixels may stay free at the right; a larger gap means the title did not take all
        // the room.
        EXPECT_GE(sum, dialog.List()->viewport()->width() - 8);
        dialog.resize(dialog.width() - 600, dialog.height() - 100);
        // The way back has to be exact, column by column, so repeated resizing cannot make the
        // widths drift.
        EXPECT_EQ(Widths(dialog), before);
    });
}

// The number column's width against what its caption and its numbers need
// in the list's fonts; row: a row whose number is the longest.
void ExpectNumberColumnHoldsItsTexts(MainDialog& dialog, int row)
{
    CollectionListView* list = dialog.List();
    const int section = list->ListModel()->SectionOfColumn(ColumnId::Number);
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    ASSERT_GE(section, 0);
    const int width = list->columnWidth(section);
    const QStyle* style = list->style();
    // Qt's item views keep the focus frame margin plus one pixel free on both sides of a cell's
    // text: a margin of 2 costs 2 * (2 + 1) = 6 pixels.
    const int cellMargin = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    const QString number = CollectionListModel::CellText(row, ColumnId::Number).trimmed();
    // An empty text has no advance, so the width check would prove nothing about numbers.
    ASSERT_FALSE(number.isEmpty());
    EXPECT_GE(width, list->fontMetrics().horizontalAdvance(number) + cellMargin) << number.toStdString();
    const QString caption = CollectionListModel::HeaderCaption(ColumnId::Number);
    // The header can have a font of its own, so the caption is measured with the header's metrics
    // and not the list's.
    const QHeaderView* header = list->horizontalHeader();
    const int headerMargin = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    EXPECT_GE(width, header->fontMetrics().horizontalAdvance(caption) + headerMargin) << caption.toStdString();
}

TEST_F(ListColumnsFit, NumberColumnHoldsItsCaptionAndTheLongestRunningNumber)
{
    QVector<FixtureMovie> movies;
    for (int i = 0; i < 1200; ++i)
        movies.append({QStringLiteral("Movie %1").arg(i), QStringLiteral("2000"), QString(), QString()});
    WriteCollectionFile(dataPath(QStringLiteral("kivo.dat")), movies);
    setSetting(QStringLiteral("SortColumn"), 0);
    setSetting(QStringLiteral("SortDirection"), 1);
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        // The caption carries the sort arrow here, which makes it wider, and the arrow confirms
        // that the descending sort is in force. Row 0 holds the four-digit number only under that
        // sort.
        ASSERT_TRUE(CollectionListModel::HeaderCaption(ColumnId::Number).startsWith(QChar(0x25BC)));
        ExpectNumberColumnHoldsItsTexts(dialog, 0); // descending: 1200 first
    });
}

TEST_F(ListColumnsFit, NumberColumnHoldsTheLongestCustomNumber)
{
    BuildFixtureCollection();
    Store().customNumber[Fixture::Casablanca] = QStringLiteral("BD-2024-0117/3");
    ASSERT_EQ(WriteDatabase(dataPath(QStringLiteral("kivo.dat")), false, false), DatabaseSaveStatus::Saved);
    // The records were only needed to write the file. With the store emptied, what the list shows
    // has to come from the window's own load.
    ClearAllRecords();
    setSetting(QStringLiteral("NumberDisplayMode"), 2);
    setSetting(QStringLiteral("ShowCollections"), 0);
    setSetting(QStringLiteral("SortColumn"), 1);
    setSetting(QStringLiteral("SortDirection"), 0);
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        const QStringList titles = ShownTitles(dialog);
        // The row depends on the sort, so it is looked up by the shown title and not taken from
        // the movie's place in the store.
        const int row = static_cast<int>(titles.indexOf(QStringLiteral("Casablanca")));
        ASSERT_GE(row, 0) << titles.join(u',').toStdString();
        ExpectNumberColumnHoldsItsTexts(dialog, row);
    });
}

} // namespace
