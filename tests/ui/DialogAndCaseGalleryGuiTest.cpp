// Renders the toolkit's dialogs (message boxes, the progress window and
// its error state) and a shelf of movie cases into one picture,
// ui-gallery-dialogs-cases.png in the build folder, for a person to look
// at; the test itself checks only that each part painted something.
#include "platform/picture/Picture.h"
#include "ui/CFancyMessageBox.h"
#include "ui/CImportingProgressDialog.h"
#include "ui/CasePictureCache.h"
#include "ui/MovieCaseDrawing.h"
#include "ui/ProgressWindow.h"
#include "platform/UiColors.h"
#include "tests/ui/support/GalleryTiles.h"
#include "tests/ui/support/UiTestEnvironment.h"

#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>
#include <vector>

using ui_test::PaintedSomething;
using ui_test::Tile;

namespace {

// The tiles one under the other, each with its label above it.
QImage Stack(const std::vector<Tile>& tiles)
{
    // The first pass only measures, since the sheet must have its final size before a painter can
    // open on it. A single tile of 100x50 gives a width of 100 + 2 * 16 = 132 and a height of 16 +
    // 18 + 50 + 16 = 100.
    constexpr int Gap = 16, LabelHeight = 18;
    int width = 0, height = Gap;
    for (const Tile& tile : tiles) {
        width = qMax(width, tile.image.width() + 2 * Gap);
        height += LabelHeight + tile.image.height() + Gap;
    }
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(ColorFromRgb(0xDDDDDD));
    QPainter painter(&sheet);
    int y = Gap;
    for (const Tile& tile : tiles) {
        painter.setPen(Qt::black);
        painter.drawText(QRect(Gap, y, width - 2 * Gap, LabelHeight), Qt::AlignLeft, tile.label);
        painter.drawImage(Gap, y + LabelHeight, tile.image);
        // Must advance by the same sum that the measuring pass added, or the last tiles would run
        // off the sheet.
        y += LabelHeight + tile.image.height() + Gap;
    }
    return sheet;
}

QImage MessageBoxPicture(const QString& caption, const QString& text, unsigned flags, const QString& right = {},
                         const QString& left = {})
{
    // Shows a real modal box and takes its picture from inside its own event loop. The result
    // stays null if the box is never shown, which the test's final loop reports.
    CFancyMessageBox box;
    box.SetButtonCaptions(right, left);
    box.SetContent(caption, text, flags, QStringLiteral("IDP_HOTFIX"));
    QImage image;
    // Registered before Run, which does not return until the box is closed. The picture is taken
    // first and the box rejected after it; without the rejection the test would hang.
    ui_test::WhenModalShown([&](QWidget*) {
        image = ui_test::Render(&box);
        box.reject();
    });
    box.Run();
    return image;
}

// Draws a made-up cover, a vertical gradient with a centred title, so the gallery needs no picture
// files.
QImage PosterPicture(int width, int height, unsigned int top, unsigned int bottom, const QString& title)
{
    QImage image(width, height, QImage::Format_RGB888);
    QPainter painter(&image);
    QLinearGradient shade(0, 0, 0, height);
    shade.setColorAt(0, ColorFromRgb(top));
    shade.setColorAt(1, ColorFromRgb(bottom));
    painter.fillRect(image.rect(), shade);
    painter.setPen(ColorFromRgb(0xF5F5F5));
    QFont font(QStringLiteral("Liberation Sans"));
    // The lettering grows with the picture: 900 rows give 100 pixels, 1000 rows give 111. With the
    // side margins of a tenth of the width, titles wrap inside the poster.
    font.setPixelSize(height / 9);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(image.rect().adjusted(width / 10, 0, -width / 10, 0), Qt::AlignCenter | Qt::TextWordWrap,
                     title);
    return image;
}

// One case on the shelf. The test fills these rows by position, so a field added or moved here
// shifts the meaning of every row there, and neighbouring flags of the same type would swap
// without a compile error.
struct ShelfCase
{
    // Serves both as the case's title and as the lettering on its front cover.
    const char* name;
    int medium;
    int caseType;
    bool tv;
    bool uhd;
    bool threeD;
    // The rows use -1 for a film outside any collection.
    int collection;
    bool withCover;
    bool selected;
    bool seen;
    bool loaned;
    bool favourite;
};

// Draws the cases side by side at scale s. Everything but the 20 spare columns at the right
// follows the scale: at 1.6 the step is 224, so five cases need 5 * 224 + 20 = 1140 columns and
// 320 rows.
QImage ShelfPicture(const std::vector<ShelfCase>& cases, double s)
{
    const int step = static_cast<int>(140 * s);
    QImage shelf(step * static_cast<int>(cases.size()) + 20, static_cast<int>(200 * s), QImage::Format_RGB32);
    shelf.fill(ColorFromRgb(0x1B1B1B));
    QPainter painter(&shelf);
    const CaseDrawingSettings settings;
    // Truncated to whole pixels, so at 1.6 the first case starts at 22, not 22.4.
    int x = static_cast<int>(14 * s);
    for (const ShelfCase& c : cases) {
        MovieCaseFacts facts;
        facts.medium = c.medium;
        facts.caseType = c.caseType;
        facts.isTVSeries = c.tv;
        facts.isUltraHD = c.uhd;
        facts.is3D = c.threeD;
        facts.collectionId = c.collection;
        // A landscape scan for the Blu-ray cases, a front cover for the rest.
        Picture cover(c.caseType == 3 ? PosterPicture(1500, 1000, 0x203A60, 0x601020, QStringLiteral("BACK    FRONT"))
                                      : PosterPicture(600, 900, 0x1E3C72, 0x2A5298, QString::fromLatin1(c.name)));
        CaseDrawing drawing;
        // Only a pointer is handed over. The cover lives until the end of this round of the loop,
        // so the drawing call has to stay inside it. Null asks for the placeholder.
        drawing.cover = c.withCover ? &cover : nullptr;
        drawing.x = x;
        drawing.y = static_cast<int>(20 * s);
        drawing.title = QString::fromLatin1(c.name);
        drawing.selected = c.selected;
        drawing.seen = c.seen;
        drawing.loaned = c.loaned;
        // Label and text both follow the series flag, so other cases carry an empty text.
        drawing.seriesLabel = c.tv;
        drawing.seriesLabelText = c.tv ? QStringLiteral("SEASON 1-3") : QString();
        drawing.favourite = c.favourite;
        drawing.s = s;
        DrawMovieCase(painter, drawing, &facts, settings);
        x += step;
    }
    return shelf;
}

} // namespace

TEST(Gallery, DialogsAndCasesRenderIntoOnePicture)
{
    // Tiles are collected in the order in which they appear on the sheet, from top to bottom.
    std::vector<Tile> tiles;
    tiles.push_back({"CFancyMessageBox 0x40 (notice)",
                     MessageBoxPicture({}, "The database was saved.|A second line after a bar.", 0x40)});
    // The tag and the ampersand are there so that a viewer can see whether the box shows them as
    // plain characters.
    tiles.push_back({"CFancyMessageBox 0x134 with a caption (question, Yes default)",
                     MessageBoxPicture("Delete movies", "Delete the 3 selected movies? <b>Not bold</b> & plain.", 0x134)});
    // The first caption goes to the right button and the second to the left one.
    tiles.push_back({"CFancyMessageBox 0x487 (own captions, hot-fix picture, close cross)",
                     MessageBoxPicture("Hotfix available", "A hotfix for this version is ready to install.", 0x487,
                                       "Later", "Install now")});

    // Unlike the message box, this window does not block on opening, so lines and progress are set
    // from here and it is rendered directly.
    CImportingProgressDialog progress;
    progress.SetImage(QStringLiteral("IDP_RED_CLOCK"), 85);
    progress.KeepAbortButton();
    progress.SetBusy(false);
    progress.Open(nullptr, QStringLiteral("Loading database"));
    progress.AddLine(QStringLiteral("Reading kivo.dat & pictures"));
    // An empty line, to show how the window spaces its text.
    progress.AddLine(QString());
    progress.AddLine(QStringLiteral("1,204 of 2,000 movies"));
    progress.SetProgress(60);
    // Rendered before the error state is set on the same dialog. The tile holds a finished image,
    // so the later changes do not reach it.
    tiles.push_back({"CImportingProgressDialog (60 %, Abort kept)", ui_test::Render(progress.Window())});
    progress.AddLine(QStringLiteral("The file is damaged and cannot be read."));
    progress.ShowErrorState(QStringLiteral("Cancel"));
    tiles.push_back({"CImportingProgressDialog (error state)", ui_test::Render(progress.Window())});
    progress.DestroyWindow();

    // Neither the busy state nor the Abort button is touched here, so this tile shows the dialog
    // as it opens by default.
    CImportingProgressDialog busy;
    busy.Open(nullptr, QStringLiteral("Searching TheMovieDb"));
    tiles.push_back({"CImportingProgressDialog (busy, no Abort)", ui_test::Render(busy.Window())});
    busy.DestroyWindow();

    // Each row varies one or two traits from the plain DVD in the first row. The selected, seen,
    // loaned and favourite marks are spread over the rows so that both single marks and
    // combinations appear. Later code picks rows by index, so new ones belong at the end.
    const std::vector<ShelfCase> withCovers = {
        {"DVD", 0, 0, false, false, false, -1, true, false, true, false, false},
        {"Blu-ray scan", 0, 3, false, false, false, -1, true, true, false, true, false},
        {"4K", 0, 0, false, true, false, -1, true, false, false, false, true},
        {"3D", 0, 0, false, false, true, -1, true, true, false, false, false},
        {"HD DVD", 9, 0, false, false, false, -1, true, false, false, false, false},
        {"TV series", 0, 0, true, false, false, -1, true, false, false, true, false},
        {"Collection", 0, 0, false, false, false, 3, true, true, true, false, false},
        {"Steelbook", 0, 5, false, false, false, -1, true, true, false, false, false},
        {"DVD steelbook", 0, 13, false, false, false, -1, true, false, false, false, false},
        {"CD", 0, 9, false, false, false, -1, true, false, false, false, false},
        {"VHS", 5, 0, false, false, false, -1, true, true, false, false, false},
    };
    // A copy, so both shelves show the same cases in the same order and differ only in the cover
    // and two titles.
    std::vector<ShelfCase> placeholders = withCovers;
    for (ShelfCase& c : placeholders)
        c.withCover = false;
    // Two hard titles for the placeholder: one of many words that has to wrap, and one long word
    // that offers no place to break.
    placeholders[0].name = "The Good, the Bad and the Ugly";
    placeholders[1].name = "Supercalifragilisticexpialidocious";
    // Empties the store of case pictures before the first shelf, so that nothing drawn earlier in
    // the same process is reused; the call after the last shelf leaves none behind for other
    // tests.
    ReleaseCaseImages();
    tiles.push_back({"DrawMovieCase with covers (glows, SEEN, LOANED, series label, favourite), s = 1",
                     ShelfPicture(withCovers, 1.0)});
    tiles.push_back({"DrawMovieCase without covers (placeholders and titles), s = 1", ShelfPicture(placeholders, 1.0)});
    // The larger scale gets a selection only: the scanned cover, the series and the steelbook with
    // covers, then the CD and the tape as placeholders.
    tiles.push_back({"DrawMovieCase at s = 1.6",
                     ShelfPicture({withCovers[1], withCovers[5], withCovers[7], placeholders[9], placeholders[10]}, 1.6)});
    ReleaseCaseImages();

    // The trace adds the tile's label to a failure, which would otherwise not say which tile it
    // was. A null image ends the test at once, before the sheet is assembled.
    for (const Tile& tile : tiles) {
        SCOPED_TRACE(tile.label.toStdString());
        ASSERT_FALSE(tile.image.isNull());
        EXPECT_TRUE(PaintedSomething(tile.image));
    }
    const QString path = QDir(ui_test::OutputFolder()).filePath(QStringLiteral("ui-gallery-dialogs-cases.png"));
    // Saving returns false when the file cannot be written, so a bad output folder fails the test.
    EXPECT_TRUE(Stack(tiles).save(path));
}
