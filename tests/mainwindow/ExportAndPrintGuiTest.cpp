// The Export and Print commands in the real main window over the fixture
// collection: the shown results or all movies written to the chosen file,
// a target that cannot be written reported with nothing opened, no export
// columns refused; printing: the pages of every scope and template counted
// in the PDF, shaded list rows, the landscape cover's crop, the options
// dialog (with a screenshot) and a job without movies.
#include "mainwindow/dialog/MainDialog.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "collection/MovieViews.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/model/CommandTable.h"
#include "mainwindow/printing/CMyPrintDialog.h"
#include "mainwindow/commands/ExportCommand.h"
#include "mainwindow/printing/PrintCommand.h"
#include "mainwindow/model/PrintLayout.h"
#include "mainwindow/commands/SearchCommands.h"
#include "app/ProcessGlobals.h"
#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"
#include "collection/RecordOperations.h"
#include "app/Folders.h"
#include "tests/collection/support/FixtureCollection.h"
#include "tests/mainwindow/support/MainWindowFixture.h"
#include "tests/mainwindow/support/TextRecordingPage.h"

#include <QDir>
#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSpinBox>

#include <tuple>

using namespace Fixture;

namespace {

// Export and print are checked at two levels. One fixture drives the commands inside the running
// main window, with hooks in place of the dialogs: the hooks note what they were offered, answer
// from the test's own values, and the test then reads the written file and the messages. The other
// needs no window: a request goes to PrintItems, the items to PrintLayout for measuring, and the
// pages to a PDF, an image or a text recorder. Settings, collection and hooks are reached through
// free functions and shared by both, so each test sets what it needs before it dispatches or lays
// out.
constexpr int ShowOwned = 32788;

// The hooks read choice and targetPath when a command runs, so a test can change them between two
// dispatches and needs no new hooks.
class ExportAndPrintTest : public FixtureWindowTest
{
protected:
    void SetUp() override
    {
        FixtureWindowTest::SetUp();
        SetExportHooks(
            [this](QWidget*, bool offered, bool) {
                // Kept for the test to check; the answer itself does not depend on it, so a choice
                // can ask for results even when they were not offered.
                resultsOffered = offered;
                return choice;
            },
            [this](QWidget*, int, const QString& proposed) {
                proposedPath = proposed;
                return targetPath;
            },
            [this](const QString& path) { opened << path; });
    }
    void TearDown() override
    {
        // The hooks hold a pointer to this fixture and must be gone before it is destroyed.
        SetExportHooks({}, {}, {});
        FixtureWindowTest::TearDown();
    }

    // Decodes the file as UTF-16 and splits it at CR LF. Empty parts are dropped, so the line
    // break at the end adds no line. A file that cannot be opened gives an empty list, which fails
    // the size checks.
    QStringList ExportedLines() const
    {
        QFile file(targetPath);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return Utf16FileText(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    // Results only, format 2, no HTML. Results only is set from the start to show that it has no
    // effect until a search or filter makes it available.
    ExportChoice choice{true, 2, false};
    bool resultsOffered = false;
    QString proposedPath;
    QString targetPath;
    QStringList opened;
};

TEST_F(ExportAndPrintTest, ExportWritesTheShownResultsOrAllMovies)
{
    targetPath = tree.path(QStringLiteral("export/owned.csv"));
    // Made beforehand, so the test does not depend on the export creating missing folders.
    QDir().mkpath(tree.path(QStringLiteral("export")));
    run([&](MainDialog& dialog) {
        ASSERT_TRUE(dialog.Dispatch().IsAvailable(Cmd::Export));
        dialog.Dispatch().Dispatch(Cmd::Export);
        // Nothing is searched or filtered yet, so the whole collection is written although the
        // choice says results only.
        EXPECT_FALSE(resultsOffered);
        EXPECT_TRUE(proposedPath.endsWith(QStringLiteral("/kivo.csv"))) << proposedPath.toStdString();
        // One line comes before the 18 movies.
        EXPECT_EQ(ExportedLines().size(), 1 + 18);
        EXPECT_EQ(opened, QStringList{targetPath});

        dialog.Dispatch().Dispatch(ShowOwned);
        choice.resultsOnly = true;
        choice.format = 1;
        dialog.Dispatch().Dispatch(Cmd::Export);
        EXPECT_TRUE(resultsOffered);
        EXPECT_EQ(proposedPath, targetPath) << "the last export file is proposed";
        const QStringList lines = ExportedLines();
        // Format 1 puts two lines before the movies, so the six owned ones fill indexes 2 to 7;
        // the first and the last are checked below.
        ASSERT_EQ(lines.size(), 2 + 6);
        EXPECT_TRUE(lines[2].contains(QStringLiteral("The End")));
        EXPECT_TRUE(lines[7].contains(QStringLiteral("The Third Man")));
        EXPECT_TRUE(messages.isEmpty());
    });
}

TEST_F(ExportAndPrintTest, ExportThatCannotBeWrittenIsReportedAndNothingOpens)
{
    targetPath = tree.path(QStringLiteral("taken.csv"));
    // A folder under the file's own name makes opening it for writing fail whatever rights the
    // user has, which a read-only file would not.
    QDir().mkpath(targetPath);
    run([&](MainDialog& dialog) {
        dialog.Dispatch().Dispatch(Cmd::Export);
        // Must stop here when there is no message, as the next line indexes the list.
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Unable to write ") + targetPath));
        EXPECT_TRUE(opened.isEmpty());

        messages.clear();
        // A list holding just 99 counts as no columns. The target is still blocked, so the
        // comparison with exactly one message also shows that the export stops before it tries to
        // write.
        Settings().ExportColumns = {99};
        dialog.Dispatch().Dispatch(Cmd::Export);
        EXPECT_EQ(messages, QStringList{GetText(4018)});
    });
}

TEST_F(ExportAndPrintTest, HtmlChoiceGoesToTheWebSiteRunnerAndWritesNoFile)
{
    targetPath = tree.path(QStringLiteral("never.csv"));
    QVector<bool> runs;
    // The runner writes to a local vector by reference, so it is removed again before the test
    // ends.
    SetHtmlExportRunner([&runs](QWidget*, bool resultsOnly) { runs << resultsOnly; });
    run([&](MainDialog& dialog) {
        EXPECT_TRUE(HasHtmlExportRunner());
        choice = ExportChoice{true, 0, true};
        dialog.Dispatch().Dispatch(Cmd::Export);
        // Results only is not offered while nothing is searched or filtered.
        dialog.Dispatch().Dispatch(ShowOwned);
        dialog.Dispatch().Dispatch(Cmd::Export);
        // The choice asked for results only both times. The first run was unfiltered and got
        // false, the second came after the owned filter and got true.
        EXPECT_EQ(runs, QVector<bool>({false, true}));
        EXPECT_TRUE(proposedPath.isEmpty()) << "no save dialog";
        EXPECT_FALSE(QFileInfo::exists(targetPath));
    });
    SetHtmlExportRunner({});
    EXPECT_FALSE(HasHtmlExportRunner());
}

// Pages of a PDF file: its page objects.
int PdfPageCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Latin-1 maps each byte to one character, so binary streams in the file do no harm. The
    // lookahead leaves out the /Pages nodes, which group pages and are not pages themselves.
    return static_cast<int>(QString::fromLatin1(file.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

// A white sheet of about A4 size, 8.25 by 11.7 inches: 825 by 1170 pixels at 100 dpi. The dots per
// metre (3937 at 100 dpi) make the image report that resolution to a layout measuring on it.
QImage PageImage(int dpi)
{
    QImage image(8 * dpi + dpi / 4, 11 * dpi + dpi * 7 / 10, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    // A new QImage holds undefined pixels; the checks for white rows need a known background.
    image.fill(Qt::white);
    return image;
}

// Prints straight from the collection and the settings; its tests never open the main window, so
// the set-up starts the program's data itself.
class PrintTest : public FixtureWindowTest
{
protected:
    void SetUp() override
    {
        FixtureWindowTest::SetUp();
        startUp();
        BuildFixtureCollection();
        // A pinned, installed font; a large size gives several pages.
        Settings().PrintFont = QStringLiteral("DejaVu Sans");
        Settings().PrintFontSize = 48;
        Settings().UseColoredRowsForPrinting = 1;
    }

    // Returns the page count that PrintDocument reports. Resolution and paper must equal those of
    // the reference printer in the page count test, or the two could break pages differently.
    int PrintPdf(const PrintRequest& request, const QString& name)
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(300);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(tree.path(name));
        return PrintDocument(printer, request, PrintItems(request));
    }
};

TEST_F(PrintTest, EveryScopeAndTemplateGivesTheLaidOutPageCount)
{
    // Four result rows, in an order of their own, are what the shown list scope has to pick up.
    Views().ResultRows = RowArray{TheEnd, Alien, Casablanca, ThirdMan};
    Views().ShowResultRows = true;
    // Values that a scope does not use stay 0. Both ends of a range belong to it, so 4 to 6 gives
    // three items, while 9 to 3 is empty and is not turned round.
    const struct
    {
        int scope, lastCount, from, to;
        int items;
    } scopes[] = {
        {PrintRequest::AllMovies, 0, 0, 0, 18},
        {PrintRequest::LastAdded, 5, 0, 0, 5},
        {PrintRequest::LastAdded, 999, 0, 0, 18},   // more than the list: cut to it
        {PrintRequest::ShownList, 0, 0, 0, 4},
        {PrintRequest::NumberRange, 0, 4, 6, 3},
        {PrintRequest::NumberRange, 0, -5, 999, 18}, // ends outside the collection: cut
        {PrintRequest::NumberRange, 0, 9, 3, 0},
        {PrintRequest::Loaned, 0, 0, 0, 1},
    };
    // Used for measuring only and never painted on, so it needs no output file.
    QPrinter reference(QPrinter::HighResolution);
    reference.setOutputFormat(QPrinter::PdfFormat);
    reference.setResolution(300);
    reference.setPageSize(QPageSize(QPageSize::A4));
    int file = 0;
    for (const auto& scope : scopes) {
        for (int templateIndex = 0; templateIndex < 3; ++templateIndex) {
            PrintRequest request;
            request.scope = scope.scope;
            request.lastCount = scope.lastCount;
            request.rangeFrom = scope.from;
            request.rangeTo = scope.to;
            request.templateIndex = templateIndex;
            request.header = QStringLiteral("Fixture");
            const QVector<int> items = PrintItems(request);
            // The page arithmetic below builds on this number, so a wrong selection ends the test
            // here.
            ASSERT_EQ(items.size(), scope.items) << "scope " << scope.scope;
            const PrintLayout layout(request, items, reference);
            // Division rounded up: 18 items at 5 a page give (18 + 4) / 5 = 4 pages, and no items
            // give 0.
            const int pages = (scope.items + layout.ItemsPerPage() - 1) / layout.ItemsPerPage();
            EXPECT_EQ(layout.PageCount(), pages);
            // Each of the 24 jobs gets a file of its own, so a count can never come from an
            // earlier job's PDF.
            const QString name = QStringLiteral("print%1.pdf").arg(++file);
            EXPECT_EQ(PrintPdf(request, name), pages) << "scope " << scope.scope << " template " << templateIndex;
            // A job without items has no pages to find, so its file is not looked at.
            if (pages > 0) {
                EXPECT_EQ(PdfPageCount(tree.path(name)), pages) << "scope " << scope.scope << " template " << templateIndex;
            }
        }
    }
    // The list of all movies takes several pages at this size.
    PrintRequest all;
    all.scope = PrintRequest::AllMovies;
    EXPECT_GT(PrintLayout(all, PrintItems(all), reference).PageCount(), 1);
}

// Four- and five-digit numbers are printed whole in a number column stored
// three characters wide (the default), whatever the range printed.
TEST_F(PrintTest, ListPrintsLongNumbersWhole)
{
    // Small enough that the whole range fits on the first page, the only one printed here.
    Settings().PrintFontSize = 10;
    Settings().ExportColumns = {0, 1, 99};
    // Only ever lengthens the list, so widths already stored are kept and index 0 surely exists.
    // The template argument is needed because size() and 64 differ in type.
    Settings().ColumnWidth.resize(std::max<qsizetype>(Settings().ColumnWidth.size(), 64));
    Settings().ColumnWidth[0] = 3;
    MovieStore& s = Store();
    // Slots count from 0 and movie numbers from 1, so 10002 slots reach number 10002 and each
    // title carries its movie's number.
    while (s.SlotCount() < 10002) {
        const int movie = AppendDefaultRecord();
        s.title[movie] = QStringLiteral("Movie %1").arg(movie + 1);
    }
    // The second range crosses from four to five digits, so one page holds both widths.
    for (const auto& [from, to, first, last] : {std::tuple{1230, 1240, u"1230", u"1240"},
                                               std::tuple{9995, 10002, u"9995", u"10002"}}) {
        PrintRequest request;
        request.scope = PrintRequest::NumberRange;
        request.rangeFrom = from;
        request.rangeTo = to;
        TextRecordingPage page;
        // Laid out on the same device that is painted on, so the widths measured fit the text
        // drawn.
        const PrintLayout layout(request, PrintItems(request), page);
        QPainter painter(&page);
        layout.PrintPage(painter, 0);
        painter.end();
        const QStringList& drawn = page.Texts();
        EXPECT_TRUE(drawn.contains(QString::fromUtf16(first))) << drawn.join(u'|').toStdString();
        EXPECT_TRUE(drawn.contains(QString::fromUtf16(last))) << drawn.join(u'|').toStdString();
        // U+2026 is the ellipsis Qt puts where it shortens text, so a number cut to fit its column
        // would show it.
        EXPECT_FALSE(drawn.join(u'|').contains(QChar(0x2026))) << "nothing elided";
    }
}

// The range edits of the options reach the highest movie number, also past
// the number of titled movies when slots in between are empty.
TEST_F(PrintTest, OptionsRangeReachesTheHighestMovieNumber)
{
    MovieStore& s = Store();
    // The added records have no title, so the titled movies stay far fewer than the slots.
    while (s.SlotCount() < 10050)
        AppendDefaultRecord();
    s.title[10049] = QStringLiteral("Last");
    // Brings MovieCount up to date before the dialog receives it.
    CountMovies();
    CMyPrintDialog dialog(nullptr, MovieCount);
    auto* to = qobject_cast<QSpinBox*>(dialog.Control(CMyPrintDialog::RangeToId));
    ASSERT_NE(to, nullptr);
    // A spin box cuts a value to its maximum, so a limit taken from the count of titled movies
    // would show in the next check.
    to->setValue(10050);
    EXPECT_EQ(dialog.GetRangeTo(), 10050);
    // The limit is exactly the highest number, not merely some larger one.
    EXPECT_EQ(dialog.GetRangeTo(), to->maximum());
}

TEST_F(PrintTest, ListRowsAreShadedEvenRowsFromEveryPageTop)
{
    // Small enough for the six rows examined below to fit on one page.
    Settings().PrintFontSize = 12;
    QImage page = PageImage(100);
    PrintRequest request;
    request.scope = PrintRequest::AllMovies;
    const QVector<int> items = PrintItems(request);
    const PrintLayout layout(request, items, page);
    ASSERT_GE(layout.ItemsPerPage(), 6);
    QPainter painter(&page);
    layout.PrintPage(painter, 0);
    painter.end();
    page.save(QString::fromLocal8Bit(qgetenv("KIVO_BUILD_DIR")) + QStringLiteral("/print-list-page.png"));
    const QColor shade(217, 234, 247);
    for (int i = 0; i < 6; ++i) {
        // Two pixels inside the right margin and one below the row's top, where the row's
        // background shows and not its text.
        const QColor pixel = page.pixelColor(page.width() - layout.LeftMargin() - 2, layout.ListRowTop(i) + 1);
        EXPECT_EQ(pixel, i % 2 == 0 ? shade : QColor(Qt::white)) << "row " << i;
    }
    // A second page starts shaded again.
    Settings().PrintFontSize = 48;
    QImage second = PageImage(100);
    // The font size has changed, so a new layout is needed; the larger rows push the same 18 items
    // onto further pages.
    const PrintLayout big(request, items, second);
    ASSERT_GT(big.PageCount(), 1);
    QPainter secondPainter(&second);
    big.PrintPage(secondPainter, 1);
    secondPainter.end();
    // Row numbers start again at each page top. Shading by position in the whole list would begin
    // this page white after an odd number of rows.
    EXPECT_EQ(second.pixelColor(second.width() - big.LeftMargin() - 2, big.ListRowTop(0) + 1), shade);
    EXPECT_EQ(second.pixelColor(second.width() - big.LeftMargin() - 2, big.ListRowTop(1) + 1), QColor(Qt::white));
}

TEST_F(PrintTest, DetailsTemplatePrintsTheRightPartOfALandscapeCover)
{
    // The left half is red and the right half blue, so the colour on paper tells which part was
    // taken.
    QImage cover(400, 200, QImage::Format_RGB32);
    cover.fill(Qt::red);
    QPainter coverPainter(&cover);
    coverPainter.fillRect(QRect(200, 0, 200, 200), Qt::blue);
    coverPainter.end();
    QDir().mkpath(GetCoversFolder());
    // The picture is stored under the name made from the movie's id. The format is given outright,
    // so it does not hang on the file name's ending.
    ASSERT_TRUE(cover.save(GetCoversFolder() + u'/' + MoviePictureName(Store().movieId.Signed(TheEnd)), "PNG"));

    PrintRequest request;
    request.scope = PrintRequest::NumberRange;
    request.rangeFrom = 1;
    request.rangeTo = 1;
    // Templates count from 0, so this is the third one.
    request.templateIndex = 2;
    QImage page = PageImage(100);
    const PrintLayout layout(request, PrintItems(request), page);
    QPainter painter(&page);
    layout.PrintPage(painter, 0);
    painter.end();
    page.save(QString::fromLocal8Bit(qgetenv("KIVO_BUILD_DIR")) + QStringLiteral("/print-details-page.png"));
    const int top = layout.DetailsCoverTop(0);
    const int height = layout.Scaled(500);
    // Drawn 47 % wide: 188 of 200 pixels high scaled to the block.
    const int width = height * 188 / 200;
    // The whole cover squeezed into the block would be red at this left edge. The three pixel
    // distance here and below leaves room for rounding and smoothing at the borders.
    EXPECT_EQ(page.pixelColor(layout.LeftMargin() + 3, top + height / 2), QColor(Qt::blue));
    EXPECT_EQ(page.pixelColor(layout.LeftMargin() + width - 3, top + height / 2), QColor(Qt::blue));
    EXPECT_NE(page.pixelColor(layout.LeftMargin() + width + 3, top + height / 2), QColor(Qt::blue));
}

TEST_F(PrintTest, OptionsDialogEnablesTheEditsOfItsScope)
{
    // The movie count given here becomes the initial last count and the upper end of the range.
    CMyPrintDialog dialog(nullptr, 18);
    dialog.show();
    EXPECT_EQ(dialog.GetScope(), PrintRequest::ShownList);
    EXPECT_EQ(dialog.GetLastCount(), 18);
    EXPECT_EQ(dialog.GetRangeTo(), 18);
    EXPECT_FALSE(dialog.Control(CMyPrintDialog::LastCountId)->isEnabled());
    // Moves from a scope without edits to one with a count and then to one with a range, so both
    // enabling and disabling are seen.
    dialog.SetScope(PrintRequest::LastAdded);
    EXPECT_TRUE(dialog.Control(CMyPrintDialog::LastCountId)->isEnabled());
    EXPECT_FALSE(dialog.Control(CMyPrintDialog::RangeFromId)->isEnabled());
    dialog.SetScope(PrintRequest::NumberRange);
    EXPECT_TRUE(dialog.Control(CMyPrintDialog::RangeFromId)->isEnabled());
    EXPECT_TRUE(dialog.Control(CMyPrintDialog::RangeToId)->isEnabled());
    // Each template button shows its own page picture, the printer its own.
    const auto buttonImage = [&](int id) { return dialog.Control(id)->grab().toImage(); };
    EXPECT_NE(buttonImage(CMyPrintDialog::Template1Id), buttonImage(CMyPrintDialog::Template2Id));
    EXPECT_NE(buttonImage(CMyPrintDialog::Template2Id), buttonImage(CMyPrintDialog::Template3Id));
    EXPECT_NE(buttonImage(CMyPrintDialog::Template2Id).pixelColor(48, 48), QColor(Qt::white));
    EXPECT_FALSE(qobject_cast<QLabel*>(dialog.Control(CMyPrintDialog::PrinterPictureId))->pixmap().isNull());
    static_cast<QAbstractButton*>(dialog.Control(CMyPrintDialog::Template3Id))->click();
    EXPECT_EQ(dialog.GetTemplate(), 2);
    // The header is changed first, so the restore button has something to put back.
    qobject_cast<QLineEdit*>(dialog.Control(CMyPrintDialog::HeaderId))->setText(QStringLiteral("Mine"));
    static_cast<QAbstractButton*>(dialog.Control(CMyPrintDialog::RestoreId))->click();
    EXPECT_EQ(dialog.GetHeaderText(), ProductTitle);
    dialog.grab().save(QString::fromLocal8Bit(qgetenv("KIVO_BUILD_DIR")) + QStringLiteral("/print-dialog.png"));
    dialog.close();
}

TEST_F(ExportAndPrintTest, PrintCommandPrintsToTheChosenPrinterOrSaysThereIsNothing)
{
    const QString pdf = tree.path(QStringLiteral("command.pdf"));
    PrintRequest request;
    request.scope = PrintRequest::ShownList;
    // The first hook answers for the options dialog, the second for the printer choice, which it
    // turns into a PDF file. Both refer to locals of this test and are removed at its end.
    SetPrintHooks([&](QWidget*) { return std::optional<PrintRequest>(request); },
                  [&](QWidget*, QPrinter& printer) {
                      printer.setOutputFormat(QPrinter::PdfFormat);
                      printer.setOutputFileName(pdf);
                      return true;
                  });
    run([&](MainDialog& dialog) {
        ASSERT_TRUE(dialog.Dispatch().Dispatch(Cmd::Print));
        EXPECT_GE(PdfPageCount(pdf), 1);
        EXPECT_TRUE(messages.isEmpty());

        // A quick search without a match leaves nothing to print.
        dialog.Search().QuickTitleSearch();
        auto* box = qobject_cast<QLineEdit*>(dialog.GetDlgItem(MainDialog::QuickSearchId));
        box->setText(QStringLiteral("zzz"));
        dialog.Search().QuickTitleSearch();
        // The first job's file has to go, or the check below that no file exists would fail on it.
        QFile::remove(pdf);
        dialog.Dispatch().Dispatch(Cmd::Print);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QStringLiteral("nothing to print")));
        EXPECT_FALSE(QFile::exists(pdf));

        messages.clear();
        // The shown list is still empty, yet the one message is about the columns: these are
        // checked before the movies.
        Settings().ExportColumns = {99};
        dialog.Dispatch().Dispatch(Cmd::Print);
        EXPECT_EQ(messages, QStringList{GetText(4018)});
    });
    SetPrintHooks({}, {});
}

} // namespace
