// Renders every control of the toolkit into one picture,
// ui-gallery.png in the build folder, to be looked at by a person; the
// test itself checks only that each control painted something.
#include "ui/CFancyButton.h"
#include "ui/CFancyCheckBox.h"
#include "ui/CFancyImage.h"
#include "ui/CFancyMessageBox.h"
#include "ui/CFancyProgressBar.h"
#include "ui/CFancyScrollBar.h"
#include "ui/CFancyText.h"
#include "ui/CHeaderControl.h"
#include "ui/CImportingProgressDialog.h"
#include "ui/DialogBackground.h"
#include "ui/ProgressWindow.h"
#include "ui/UiColors.h"
#include "tests/ui/support/UiTestEnvironment.h"

#include <QDir>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace {

// A labelled tile of the gallery.
struct Tile
{
    QString label;
    QImage image;
};

bool PaintedSomething(const QImage& image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

QImage Compose(const std::vector<Tile>& tiles, int columns)
{
    constexpr int Gap = 16, LabelHeight = 18;
    std::vector<int> columnWidths(static_cast<size_t>(columns), 0);
    std::vector<int> rowHeights((tiles.size() + columns - 1) / columns, 0);
    for (size_t i = 0; i < tiles.size(); ++i) {
        columnWidths[i % columns] = qMax(columnWidths[i % columns], tiles[i].image.width());
        rowHeights[i / columns] = qMax(rowHeights[i / columns], tiles[i].image.height() + LabelHeight);
    }
    int width = Gap, height = Gap;
    for (int w : columnWidths)
        width += w + Gap;
    for (int h : rowHeights)
        height += h + Gap;
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(ColorFromRgb(0xDDDDDD));
    QPainter painter(&sheet);
    int y = Gap;
    for (size_t row = 0; row < rowHeights.size(); ++row) {
        int x = Gap;
        for (int column = 0; column < columns; ++column) {
            const size_t i = row * columns + column;
            if (i < tiles.size()) {
                painter.setPen(Qt::black);
                painter.drawText(QRect(x, y, columnWidths[column], LabelHeight), Qt::AlignLeft, tiles[i].label);
                painter.drawImage(x, y + LabelHeight, tiles[i].image);
            }
            x += columnWidths[column] + Gap;
        }
        y += rowHeights[row] + Gap;
    }
    return sheet;
}

// A dark dialog-like parent holding one control of the given size.
template <typename Control>
Tile RenderControl(const QString& label, const QSize& size, const std::function<void(Control*)>& setUp,
                   unsigned int backgroundRgb = DarkBackgroundRgb)
{
    QWidget parent;
    SetDialogBackground(&parent, ColorFromRgb(backgroundRgb));
    parent.resize(size + QSize(16, 16));
    auto* control = new Control(&parent);
    control->setGeometry(QRect(QPoint(8, 8), size));
    setUp(control);
    parent.show();
    return {label, ui_test::Render(&parent)};
}

} // namespace

TEST(Gallery, EveryControlRendersIntoOnePicture)
{
    std::vector<Tile> tiles;
    tiles.push_back(RenderControl<CFancyButton>("CFancyButton", {114, 36}, [](CFancyButton* b) { b->setText("Search"); }));
    tiles.push_back(RenderControl<CFancyButton>("CFancyButton (focused)", {114, 36}, [](CFancyButton* b) {
        b->setText("Focused");
        b->setFocus();
    }));
    tiles.push_back(RenderControl<CFancyButton>("CFancyButton (disabled)", {114, 36}, [](CFancyButton* b) {
        b->setText("Disabled");
        b->setEnabled(false);
    }));
    tiles.push_back(RenderControl<CFancyCheckBox>("CFancyCheckBox", {30, 30}, [](CFancyCheckBox* c) { c->SetChecked(true); }));
    tiles.push_back(RenderControl<CFancyCheckBox>("unchecked", {30, 30}, [](CFancyCheckBox*) {}));
    tiles.push_back(RenderControl<CFancyText>("CFancyText", {220, 48}, [](CFancyText* t) {
        t->setText("A static text that wraps onto a second line & shows <b>markup</b> plainly.");
    }, 0xF0F0F0));
    tiles.push_back(RenderControl<CFancyProgressBar>("CFancyProgressBar (busy)", {300, 16}, [](CFancyProgressBar* p) { p->repaint(); }));
    tiles.push_back(RenderControl<CFancyProgressBar>("CFancyProgressBar (60 %)", {300, 16}, [](CFancyProgressBar* p) {
        p->SetBusy(false);
        p->SetPos(60);
    }));
    tiles.push_back(RenderControl<CFancyScrollBar>("CFancyScrollBar", {300, 14}, [](CFancyScrollBar* s) {
        s->SetRange(0, 100);
        s->SetPageSize(20);
        s->SetPos(40);
    }));
    tiles.push_back(RenderControl<CFancyScrollBar>("vertical", {14, 120}, [](CFancyScrollBar* s) { s->SetPos(70); }));
    tiles.push_back(RenderControl<CHeaderControl>("CHeaderControl", {300, 30}, [](CHeaderControl* h) {
        h->setText("Add Movies from Hard Disk");
    }, 0xF0F0F0));
    tiles.push_back(RenderControl<CFancyImage>("CFancyImage", {120, 60}, [](CFancyImage* i) {
        i->LoadResourceImages("IDP_IMDB");
        i->SetScaleMode(CFancyImage::NaturalMode);
    }));

    // The windows.
    {
        CFancyMessageBox box;
        box.SetButtonCaptions("All movies", "Collection only");
        box.SetContent("Export", "Export all movies or only the current collection?|The file is written as UTF-8.", 0x127);
        QTimer::singleShot(0, &box, [&] {
            tiles.push_back({"CFancyMessageBox (0x127)", ui_test::Render(&box)});
            box.reject();
        });
        box.Run();
    }
    {
        CImportingProgressDialog progress;
        progress.KeepAbortButton();
        progress.SetBusy(false);
        progress.SetImage("IDP_RED_CLOCK", 85);
        progress.Open(nullptr, "Loading database...");
        progress.AddLine("Reading kivo.dat");
        progress.AddLine("");
        progress.AddLine("1,204 movies & 38 series");
        progress.SetProgress(70);
        tiles.push_back({"CImportingProgressDialog", ui_test::Render(progress.Window())});
    }

    for (const Tile& tile : tiles) {
        SCOPED_TRACE(tile.label.toStdString());
        EXPECT_TRUE(PaintedSomething(tile.image));
    }
    const QString path = QDir(ui_test::OutputFolder()).filePath("ui-gallery.png");
    EXPECT_TRUE(Compose(tiles, 3).save(path));
}
