// The export choice dialog offscreen: the three picture buttons close it
// with their format and the results-only choice, Cancel leaves the last
// choice alone, the radios offered or not, the HTML button only with a web
// site to make, the hover look of a button (fill, frame, caption colour,
// hand pointer) and its plain look again, the white client area above the
// grey band, texts that fit, and a screenshot.
#include "exchange/widgets/CExportDialog.h"

#include "exchange/widgets/CExportButton.h"
#include "tests/support/LayoutFit.h"
#include "tests/support/ScreenshotFolder.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

void SaveShot(QWidget& window, const QString& name)
{
    EXPECT_TRUE(window.grab().save(ScreenshotFolder() + QLatin1Char('/') + name + QStringLiteral(".png")));
}

void Hover(QWidget* widget, bool inside)
{
    if (inside) {
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), widget->mapToGlobal(QPointF(10, 10)));
        QApplication::sendEvent(widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(widget, &leave);
    }
}

TEST(ExportDialogGuiTest, EachPictureButtonClosesWithItsFormat)
{
    struct Case
    {
        int id;
        int format;
        bool resultsOnly;
    };
    for (const Case& c : {Case{CExportDialog::HtmlButtonId, 0, true}, Case{CExportDialog::TextButtonId, 1, false},
                          Case{CExportDialog::CsvButtonId, 2, true}}) {
        SCOPED_TRACE(c.id);
        ExportResultsOnly = 7;
        CExportDialog dialog(nullptr, true, false, true);
        (c.resultsOnly ? dialog.ResultsOnlyRadio() : dialog.AllMoviesRadio())->setChecked(true);
        dialog.show();
        dialog.Button(c.id)->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.GetFormat(), c.format);
        EXPECT_EQ(dialog.IsResultsOnly(), c.resultsOnly);
        EXPECT_EQ(ExportResultsOnly, c.resultsOnly ? 1 : 0);
    }
    // Cancel leaves the last choice as it was.
    ExportResultsOnly = 1;
    CExportDialog dialog(nullptr, false, false, true);
    dialog.show();
    qobject_cast<QPushButton*>(dialog.Control(CExportDialog::CancelId))->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(ExportResultsOnly, 1);
}

TEST(ExportDialogGuiTest, ResultsOnlyIsOfferedForShownResultsOrACollection)
{
    {
        CExportDialog dialog(nullptr, false, false);
        EXPECT_TRUE(dialog.AllMoviesRadio()->isChecked());
        EXPECT_FALSE(dialog.AllMoviesRadio()->isEnabled());
        EXPECT_FALSE(dialog.ResultsOnlyRadio()->isEnabled());
        EXPECT_FALSE(dialog.IsResultsOnly());
        EXPECT_EQ(dialog.ResultsOnlyRadio()->text(), QStringLiteral("Export Search / Filter results"));
    }
    CExportDialog dialog(nullptr, true, true);
    EXPECT_TRUE(dialog.ResultsOnlyRadio()->isChecked());
    EXPECT_TRUE(dialog.ResultsOnlyRadio()->isEnabled());
    EXPECT_TRUE(dialog.IsResultsOnly());
    EXPECT_EQ(dialog.ResultsOnlyRadio()->text(), QStringLiteral("Export the collection"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Export"));
}

TEST(ExportDialogGuiTest, HtmlButtonOnlyWithAWebSiteToMake)
{
    CExportDialog without(nullptr, false, false, false);
    EXPECT_FALSE(without.Button(CExportDialog::HtmlButtonId)->isEnabled());
    EXPECT_TRUE(without.Button(CExportDialog::CsvButtonId)->isEnabled());
    CExportDialog with(nullptr, false, false, true);
    EXPECT_TRUE(with.Button(CExportDialog::HtmlButtonId)->isEnabled());
    // The disabled one shows faded: its picture differs from the usable one's.
    without.show();
    with.show();
    const QImage faded = without.Button(CExportDialog::HtmlButtonId)->grab().toImage();
    const QImage usable = with.Button(CExportDialog::HtmlButtonId)->grab().toImage();
    const QPoint middle(6 + 50, faded.height() / 2);
    EXPECT_NE(faded.pixelColor(middle), usable.pixelColor(middle));
}

TEST(ExportDialogGuiTest, HoveredButtonLooksHoveredUntilThePointerLeaves)
{
    CExportDialog dialog(nullptr, false, false);
    dialog.show();
    CExportButton* button = dialog.Button(CExportDialog::CsvButtonId);
    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
    const QImage plain = button->grab().toImage();
    Hover(button, true);
    EXPECT_TRUE(button->IsHovered());
    const QImage hovered = button->grab().toImage();
    // Inside the frame, left of the picture: the light blue fill.
    const QPoint inside(3, button->height() / 2);
    EXPECT_EQ(hovered.pixelColor(inside), QColor(239, 249, 255));
    EXPECT_NE(plain.pixelColor(inside), QColor(239, 249, 255));
    // The caption turns blue: some pixel right of the picture has its colour.
    bool blueText = false;
    for (int x = 112; x < hovered.width() && !blueText; ++x)
        for (int y = 0; y < hovered.height() && !blueText; ++y)
            blueText = hovered.pixelColor(x, y) == QColor(90, 96, 214);
    EXPECT_TRUE(blueText);
    Hover(button, false);
    EXPECT_FALSE(button->IsHovered());
    EXPECT_EQ(button->grab().toImage(), plain);
}

TEST(ExportDialogGuiTest, PicturesAreDrawnAndDifferent)
{
    const QImage html = ExportChoicePicture(0).toImage();
    const QImage text = ExportChoicePicture(1).toImage();
    const QImage csv = ExportChoicePicture(2).toImage();
    for (const QImage* picture : {&html, &text, &csv}) {
        EXPECT_EQ(picture->size(), QSize(100, 100));
        EXPECT_GT(picture->pixelColor(50, 50).alpha(), 0) << "something in the middle";
        EXPECT_EQ(picture->pixelColor(0, 0).alpha(), 0) << "a clear corner";
    }
    EXPECT_NE(html, text);
    EXPECT_NE(text, csv);
}

TEST(ExportDialogGuiTest, WhiteAboveTheGreyBandTextsFitAndScreenshot)
{
    CExportDialog dialog(nullptr, true, false, true);
    dialog.show();
    dialog.resize(dialog.sizeHint());
    EXPECT_EQ(LayoutFitReport(CheckLayoutFit(dialog, QStringLiteral("export"))), QString());
    const QImage shot = dialog.grab().toImage();
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(2, shot.height() - 5), QApplication::palette().color(QPalette::Button));
    // Every button at least as tall as its picture with a margin.
    for (const int id : {CExportDialog::HtmlButtonId, CExportDialog::TextButtonId, CExportDialog::CsvButtonId})
        EXPECT_GE(dialog.Button(id)->height(), 100);
    SaveShot(dialog, QStringLiteral("export-dialog"));
    Hover(dialog.Button(CExportDialog::TextButtonId), true);
    SaveShot(dialog, QStringLiteral("export-dialog-hovered"));
}

} // namespace
