// Renders every control of the toolkit into one picture,
// ui-gallery.png in the build folder, to be looked at by a person; the
// test itself checks only that each control painted something.
#include "ui/CCheckedMovieItemButton.h"
#include "ui/CComboBoxBold.h"
#include "ui/CCover.h"
#include "ui/CExtendedFileDialog.h"
#include "ui/CFancyButton.h"
#include "ui/CFancyCheckBox.h"
#include "ui/CFancyImage.h"
#include "ui/CFancyMessageBox.h"
#include "ui/CFancyProgressBar.h"
#include "ui/CFancyScrollBar.h"
#include "ui/CFancyTab.h"
#include "ui/CFancyText.h"
#include "ui/CFancyToolTip.h"
#include "ui/CHeaderControl.h"
#include "ui/CHyperBitmap.h"
#include "ui/CIMDbButton.h"
#include "ui/CImportingProgressDialog.h"
#include "ui/CLeftRightControl.h"
#include "ui/CMetaScoreControl.h"
#include "ui/CMovieItemButton.h"
#include "ui/CMyStatic.h"
#include "ui/CRatingBar.h"
#include "ui/CTagList.h"
#include "ui/CTemplateButton.h"
#include "ui/CToggleButton.h"
#include "ui/DialogBackground.h"
#include "ui/NamedPictures.h"
#include "ui/ProgressWindow.h"
#include "platform/UiColors.h"
#include "tests/ui/support/ControlHarness.h"
#include "tests/ui/support/UiTestEnvironment.h"

#include <QAbstractItemView>
#include <QDir>
#include <QTemporaryDir>
#include <QLinearGradient>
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

// Lays the tiles out left to right in rows no wider than maxWidth.
QImage Compose(const std::vector<Tile>& tiles, int maxWidth)
{
    constexpr int Gap = 16, LabelHeight = 18;
    struct Place { int x, y; };
    std::vector<Place> places;
    int x = Gap, y = Gap, rowHeight = 0, width = 0;
    for (const Tile& tile : tiles) {
        const int tileWidth = qMax(tile.image.width(), 150);
        if (x > Gap && x + tileWidth > maxWidth) {
            x = Gap;
            y += rowHeight + Gap;
            rowHeight = 0;
        }
        places.push_back({x, y});
        x += tileWidth + Gap;
        width = qMax(width, x);
        rowHeight = qMax(rowHeight, tile.image.height() + LabelHeight);
    }
    QImage sheet(width, y + rowHeight + Gap, QImage::Format_RGB32);
    sheet.fill(ColorFromRgb(0xDDDDDD));
    QPainter painter(&sheet);
    for (size_t i = 0; i < tiles.size(); ++i) {
        painter.setPen(Qt::black);
        painter.drawText(QRect(places[i].x, places[i].y, qMax(tiles[i].image.width(), 150), LabelHeight),
                         Qt::AlignLeft, tiles[i].label);
        painter.drawImage(places[i].x, places[i].y + LabelHeight, tiles[i].image);
    }
    return sheet;
}

// A poster drawn for the tiles and the cover: a dark gradient with a title.
QImage SamplePoster(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient shade(0, 0, 0, height);
    shade.setColorAt(0, ColorFromRgb(0x1E3C72));
    shade.setColorAt(1, ColorFromRgb(0x2A5298));
    painter.fillRect(image.rect(), shade);
    painter.setPen(ColorFromRgb(0xF5C518));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(height / 8);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("KIVO"));
    return image;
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

    // Pictures and picture buttons.
    tiles.push_back(RenderControl<CCover>("CCover (fit, own background)", {120, 160}, [](CCover* c) {
        c->SetImage(Picture(SamplePoster(600, 400)));
        c->SetDisplayMode(CCover::Fit, 100);
        c->SetBackgroundColor(0x000000);
    }));
    tiles.push_back(RenderControl<CCover>("CCover (fill)", {120, 160}, [](CCover* c) {
        c->SetImage(Picture(SamplePoster(600, 400)));
        c->SetDisplayMode(CCover::Fill, 100);
    }));
    tiles.push_back(RenderControl<CFancyImage>("CFancyImage (hovered)", {120, 60}, [](CFancyImage* i) {
        i->LoadResourceImages("IDP_ARROW_LEFT", "IDP_ARROW_LEFT_HILIGHTED");
        i->SetScaleMode(CFancyImage::NaturalMode);
        ui_test::SendEnter(i);
    }));
    tiles.push_back(RenderControl<CIMDbButton>("CIMDbButton", {80, 40}, [](CIMDbButton*) {}));
    tiles.push_back(RenderControl<CIMDbButton>("CIMDbButton (TMDb)", {80, 40}, [](CIMDbButton* b) { b->SetSource(1); }));
    tiles.push_back(RenderControl<CHyperBitmap>("CHyperBitmap", {NamedPictureImage("IDP_WWW").size()}, [](CHyperBitmap* h) {
        h->LoadResourceImage("IDP_WWW");
    }));
    tiles.push_back(RenderControl<CTemplateButton>("CTemplateButton", {70, 50}, [](CTemplateButton* t) {
        t->LoadResourceImage("IDP_FAVORITE");
    }, 0xF0F0F0));
    tiles.push_back(RenderControl<CTemplateButton>("selected", {70, 50}, [](CTemplateButton* t) {
        t->LoadResourceImage("IDP_FAVORITE");
        t->SetSelected(true);
    }, 0xF0F0F0));
    tiles.push_back(RenderControl<CLeftRightControl>("CLeftRightControl", {30, 40}, [](CLeftRightControl*) {}));
    tiles.push_back(RenderControl<CLeftRightControl>("right, hovered", {30, 40}, [](CLeftRightControl* a) {
        a->SetRightArrow();
        ui_test::SendEnter(a);
    }));
    tiles.push_back(RenderControl<CToggleButton>("CToggleButton", {30, 30}, [](CToggleButton*) {}));
    tiles.push_back(RenderControl<CToggleButton>("toggled", {30, 30}, [](CToggleButton* t) { t->SetToggled(1); }));

    // Tab strip, combo box, scores.
    tiles.push_back(RenderControl<CFancyTab>("CFancyTab", {420, 32}, [](CFancyTab* t) {
        for (const char* text : {"Title", "Cast", "Pictures"})
            t->AddTab(text);
        t->SetCurSel(1);
    }, 0xF0F0F0));
    tiles.push_back(RenderControl<CFancyTab>("CFancyTab (overflowing)", {260, 32}, [](CFancyTab* t) {
        for (const char* text : {"General", "Display", "Internet", "Folders"})
            t->AddTab(text);
        t->SetCurSel(2);
    }, 0xF0F0F0));
    tiles.push_back(RenderControl<CComboBoxBold>("CComboBoxBold", {180, 24}, [](CComboBoxBold* c) {
        c->AddItem("Gold stars");
        c->SetItemIcon(0, "IDP_GOLDSTAR");
        c->AddItem("No picture");
        c->setCurrentIndex(0);
    }, 0xF0F0F0));
    tiles.push_back(RenderControl<CRatingBar>("CRatingBar (73)", {170, 20}, [](CRatingBar* r) { r->SetValue(73); }));
    tiles.push_back(RenderControl<CRatingBar>("green (45)", {170, 20}, [](CRatingBar* r) {
        r->SetGreenStyle(true);
        r->SetValue(45);
    }));
    for (int score : {35, 50, 87})
        tiles.push_back(RenderControl<CMetaScoreControl>(QString("Metascore %1").arg(score), {40, 30},
                                                         [score](CMetaScoreControl* m) { m->SetScore(score); }));

    // Movie tiles and text controls.
    static const Picture poster(SamplePoster(500, 750));
    tiles.push_back(RenderControl<CMovieItemButton>("CMovieItemButton", {420, 120}, [](CMovieItemButton* t) {
        t->SetBackgroundColor(0x2B2B2B);
        t->SetPicture(&poster);
        t->SetTitle("The Long Voyage Home");
        t->SetTitleSuffix("1940");
        t->SetSubtitle("Directed by John Ford");
        t->SetDescription("Merchant seamen aboard a tramp steamer on its way home from the West Indies, "
                          "through the war zone, to Baltimore and on to England.");
        t->SetFooter("Drama, War - 105 min");
    }));
    tiles.push_back(RenderControl<CMovieItemButton>("hovered, long title", {420, 120}, [](CMovieItemButton* t) {
        t->SetBackgroundColor(0x2B2B2B);
        t->SetPicture(&poster);
        t->SetTitle("A title far too long to be shown whole in the tile");
        t->SetTitleSuffix("TV");
        t->SetDescription("No subtitle: the other lines keep their places.");
        t->SetFooter("Footer");
        ui_test::SendEnter(t);
    }));
    tiles.push_back(RenderControl<CCheckedMovieItemButton>("CCheckedMovieItemButton", {360, 56},
                                                           [](CCheckedMovieItemButton* r) {
        r->SetTitle("Alien");
        r->SetFileText("/media/films/Alien (1979).mkv");
        r->SetChecked(true);
    }));
    tiles.push_back(RenderControl<CCheckedMovieItemButton>("hovered", {360, 56}, [](CCheckedMovieItemButton* r) {
        r->SetTitle("Aliens");
        r->SetFileText("/media/films/Aliens (1986).mkv");
        ui_test::SendEnter(r);
    }));
    tiles.push_back(RenderControl<CMyStatic>("CMyStatic", {200, 20}, [](CMyStatic* s) {
        s->setText("Ridley Scott <director>");
    }, 0xF0F0F0));
    CTagList::SetTagTableProvider([] {
        return CTagList::TagTable{{1, 2, 3, 4, 5},
                                  {"Favourite", "Watch & Wait", "Blu-ray", "Kids", "A tag name too long for its line"},
                                  {0x3C14DC, 0x00A5FF, 0xD77800, 0x32CD32, 0x8B3D48}};
    });
    tiles.push_back(RenderControl<CTagList>("CTagList", {220, 60}, [](CTagList* t) { t->SetTags({1, 2, 3, 4, 5, 9}); }));
    CTagList::SetTagTableProvider({});

    // The tooltip popups.
    {
        QWidget owner;
        owner.show();
        CFancyToolTip plain;
        plain.SetText("A plain tooltip whose text is long enough to wrap at two hundred pixels.");
        plain.Show(&owner, -1, 100, 100, false);
        tiles.push_back({"CFancyToolTip", ui_test::Grab(&plain)});
        CFancyToolTip balloon;
        balloon.SetText("Balloon style");
        balloon.Show(&owner, -1, 300, 100, true);
        tiles.push_back({"CFancyToolTip (balloon)", ui_test::Grab(&balloon)});
    }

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

    {
        QTemporaryDir folder;
        const QString poster = QDir(folder.path()).filePath("poster.png");
        EXPECT_TRUE(Picture(SamplePoster(300, 450)).SavePng(poster));
        CExtendedFileDialog dialog;
        dialog.resize(900, 420);
        dialog.setDirectory(folder.path());
        dialog.UpdatePreview(poster);
        dialog.show();
        tiles.push_back({"CExtendedFileDialog", ui_test::Render(&dialog)});
    }

    for (const Tile& tile : tiles) {
        SCOPED_TRACE(tile.label.toStdString());
        EXPECT_TRUE(PaintedSomething(tile.image));
    }
    const QString path = QDir(ui_test::OutputFolder()).filePath("ui-gallery.png");
    EXPECT_TRUE(Compose(tiles, 1400).save(path));
}
