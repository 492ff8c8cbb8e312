// The Skins page offscreen: opening it changes nothing, the colour rows
// (presets, the current colour, the colour dialog, a choice in a box), the
// skin choice (colour file, default cover, icons, a skin without a colour
// file), "Default values", the font box, what reaches "kivo.cfg", the change
// flags, and screenshots in English and a translation.
#include "options/CSkinsOptionsPage.h"
#include "tests/options/support/OptionsPageTest.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "collection/MovieViews.h"
#include "options/OptionsChanges.h"
#include "ui/CColorPickerCB.h"

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

int Ref(unsigned int rgb)
{
    return static_cast<int>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

QByteArray PictureBytes(const char* format, QColor colour)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

void Choose(QComboBox* combo, int item)
{
    combo->setCurrentIndex(item);
    emit combo->activated(item);
}

class SkinsOptionsPageGuiTest : public OptionsPageTest
{
protected:
    void SetUp() override
    {
        OptionsPageTest::SetUp();
        WriteResource(QStringLiteral("skins/Ocean/Ocean.ini"),
                      "[Colors]\r\nEvenRows = 102030\r\nOddRows = 405060\r\nSelection = 708090\r\n"
                      "SelectionText = A0B0C0\r\nMoviePropertyLabels = 010101\r\nToolBarButtons = 0000FF\r\n"
                      "SeenLabel = 020202\r\nLoanedLabel = 030303\r\n");
        WriteResource(QStringLiteral("skins/Ocean/default.jpg"), PictureBytes("JPG", Qt::cyan));
        WriteResource(QStringLiteral("skins/Ocean/add.ico"), PictureBytes("ICO", Qt::blue));
        WriteResource(QStringLiteral("skins/Plain/default.jpg"), PictureBytes("JPG", Qt::red));
        WriteResource(QStringLiteral("skins/Plain/sort.ico"), PictureBytes("ICO", Qt::red));
    }

    QString CoverPath() const { return GetCoversFolder() + QStringLiteral("/default.jpg"); }
};

} // namespace

TEST_F(SkinsOptionsPageGuiTest, OpeningThePageChangesNothing)
{
    Settings().ScreenFont = QStringLiteral("Fixedsys");
    Settings().Skin = QStringLiteral("Gone");
    Settings().EvenTextColor = Ref(0x123456);
    const AppSettings before = Settings();
    CSkinsOptionsPage page;
    page.show();
    ASSERT_TRUE(page.OnSetActive());
    page.StoreSettings();
    EXPECT_EQ(Settings(), before);
    EXPECT_FALSE(ViewsChanged);
    EXPECT_FALSE(PendingOptionsChanges().Any());
    EXPECT_EQ(SavedValue(QStringLiteral("Settings"), QStringLiteral("ScreenFont")), QStringLiteral("Fixedsys"));

    // An unknown font shows Tahoma; a skin that no longer exists, no item.
    EXPECT_EQ(Item<QComboBox>(page, CSkinsOptionsPage::IdFontCombo)->currentData().toString(), QStringLiteral("Tahoma"));
    EXPECT_EQ(Item<QComboBox>(page, CSkinsOptionsPage::IdSkinCombo)->currentIndex(), -1);
    // The text colour boxes only select their colour: one they do not list
    // selects nothing, and a choice elsewhere leaves that setting alone.
    EXPECT_EQ(page.Picker(1)->count(), 2);
    EXPECT_FALSE(page.Picker(1)->SelectedColor());
    Choose(page.Picker(0), 0);
    EXPECT_EQ(Settings().EvenColor, Ref(0xFFFFFF));
    EXPECT_EQ(Settings().EvenTextColor, Ref(0x123456));
}

TEST_F(SkinsOptionsPageGuiTest, ColourRows)
{
    Settings().SelectionColor = Ref(0xABCDEF);
    CSkinsOptionsPage page;
    QList<QColor> asked;
    std::optional<QColor> answer;
    page.SetColourChooser([&](QWidget*, const QColor& initial) {
        asked.append(initial);
        return answer;
    });
    page.show();

    // Presets, then the current colour, selected.
    CColorPickerCB* selection = page.Picker(4);
    EXPECT_EQ(selection->count(), 5);
    EXPECT_EQ(selection->itemText(0), QStringLiteral("FFD700"));
    EXPECT_EQ(selection->SelectedColor(), QColor(0xAB, 0xCD, 0xEF));
    EXPECT_EQ(page.Picker(0)->count(), 7);           // the default even colour is one of the presets
    EXPECT_EQ(page.Picker(0)->currentIndex(), 1);

    // Each "..." opens the dialog at its own colour; Cancel changes nothing.
    for (int row = 0; row < 18; ++row)
        QTest::mouseClick(Item<QPushButton>(page, CSkinsOptionsPage::Rows[row].button), Qt::LeftButton);
    ASSERT_EQ(asked.size(), 18);
    EXPECT_EQ(asked[4], QColor(0xAB, 0xCD, 0xEF));
    EXPECT_EQ(asked[16], QColor(0xFF, 0, 0));
    EXPECT_FALSE(ViewsChanged);

    answer = QColor(0x11, 0x22, 0x33);
    QTest::mouseClick(Item<QPushButton>(page, CSkinsOptionsPage::Rows[10].button), Qt::LeftButton);
    EXPECT_EQ(Settings().SeenLabelColor, Ref(0x112233));
    EXPECT_EQ(page.Picker(10)->SelectedColor(), QColor(0x11, 0x22, 0x33));
    EXPECT_TRUE(ViewsChanged);

    // A choice in a box.
    ViewsChanged = false;
    Choose(page.Picker(7), 2);
    EXPECT_EQ(Settings().BackgroundColor, Ref(0x2B2B2B));
    EXPECT_TRUE(ViewsChanged);
    EXPECT_FALSE(PendingOptionsChanges().SkinIconsChanged);

    // What "kivo.cfg" gets, in decimal.
    EXPECT_EQ(SavedValue(QStringLiteral("Settings"), QStringLiteral("SeenLabelColor")), QStringLiteral("3351057"));
    EXPECT_EQ(SavedValue(QStringLiteral("Settings"), QStringLiteral("Background Color")), QStringLiteral("2829099"));
}

TEST_F(SkinsOptionsPageGuiTest, ChoosingASkin)
{
    tree->writeFile(QStringLiteral("old.jpg"), PictureBytes("JPG", Qt::yellow));
    QFile::copy(tree->path(QStringLiteral("old.jpg")), CoverPath());
    Settings().TextColor = Ref(0x445566);
    CSkinsOptionsPage page;
    page.show();
    auto* skins = Item<QComboBox>(page, CSkinsOptionsPage::IdSkinCombo);
    ASSERT_EQ(skins->count(), 3);
    EXPECT_EQ(skins->itemText(0), QStringLiteral("Default"));
    EXPECT_EQ(skins->currentIndex(), 0);
    const QImage builtInAdd = page.PreviewButton(0)->icon().pixmap(48, 48).toImage();

    // A skin without a colour file: its icons, no colour, the cover stays.
    const AppSettings before = Settings();
    Choose(skins, skins->findText(QStringLiteral("Plain")));
    EXPECT_EQ(Settings().Skin, QStringLiteral("Plain"));
    EXPECT_TRUE(PendingOptionsChanges().SkinIconsChanged);
    EXPECT_FALSE(ViewsChanged);
    EXPECT_EQ(Settings().EvenColor, before.EvenColor);
    EXPECT_EQ(tree->readFile(QStringLiteral("data/Covers/default.jpg")), tree->readFile(QStringLiteral("old.jpg")));
    EXPECT_EQ(page.PreviewButton(8)->icon().pixmap(48, 48).toImage().pixelColor(24, 24), QColor(Qt::red));

    // A skin with one: its eight colours, its cover, its icons.
    Choose(skins, skins->findText(QStringLiteral("Ocean")));
    const AppSettings& s = Settings();
    EXPECT_EQ(s.Skin, QStringLiteral("Ocean"));
    EXPECT_EQ(s.EvenColor, Ref(0x102030));
    EXPECT_EQ(s.OddColor, Ref(0x405060));
    EXPECT_EQ(s.SelectionColor, Ref(0x708090));
    EXPECT_EQ(s.SelectionTextColor, Ref(0xA0B0C0));
    EXPECT_EQ(s.LabelsColor, Ref(0x010101));
    EXPECT_EQ(s.ToolbarButtonColor, Ref(0x0000FF));
    EXPECT_EQ(s.SeenLabelColor, Ref(0x020202));
    EXPECT_EQ(s.LoanedLabelColor, Ref(0x030303));
    EXPECT_EQ(s.TextColor, Ref(0x445566));
    EXPECT_EQ(page.Picker(0)->SelectedColor(), QColor(0x10, 0x20, 0x30));
    EXPECT_TRUE(ViewsChanged);
    EXPECT_EQ(tree->readFile(QStringLiteral("data/Covers/default.jpg")), tree->readFile(QStringLiteral("program/share/kivo/skins/Ocean/default.jpg")));
    EXPECT_EQ(page.PreviewButton(0)->icon().pixmap(48, 48).toImage().pixelColor(24, 24), QColor(Qt::blue));
    EXPECT_EQ(SavedValue(QStringLiteral("Settings"), QStringLiteral("Skin")), QStringLiteral("Ocean"));
    EXPECT_EQ(SavedValue(QStringLiteral("Settings"), QStringLiteral("Even Color")), QStringLiteral("3153936"));

    // "Default" in the box: every colour and the font back, no skin, no cover.
    Settings().ScreenFont = QStringLiteral("Segoe UI");
    Choose(skins, 0);
    EXPECT_EQ(s.Skin, QString());
    EXPECT_EQ(s.ScreenFont, QStringLiteral("Tahoma"));
    EXPECT_EQ(s.EvenColor, Ref(0xF0FFF0));
    EXPECT_EQ(s.TextColor, Ref(0x465A64));
    // "Default values" differ from the start-up defaults in these two.
    EXPECT_EQ(s.LabelsColor, Ref(0x687D9D));
    EXPECT_EQ(s.ToolbarButtonColor, Ref(0xE2E9EE));
    EXPECT_FALSE(QFile::exists(CoverPath()));
    EXPECT_EQ(page.PreviewButton(0)->icon().pixmap(48, 48).toImage(), builtInAdd);
    EXPECT_EQ(SavedValue(QStringLiteral("Settings"), QStringLiteral("Labels Color")), QStringLiteral("10321256"));
}

TEST_F(SkinsOptionsPageGuiTest, DefaultValuesButtonAndFontBox)
{
    Settings().Skin = QStringLiteral("oc"); // a prefix finds its skin
    CSkinsOptionsPage page;
    page.show();
    auto* skins = Item<QComboBox>(page, CSkinsOptionsPage::IdSkinCombo);
    EXPECT_EQ(skins->currentText(), QStringLiteral("Ocean"));
    auto* fonts = Item<QComboBox>(page, CSkinsOptionsPage::IdFontCombo);
    ASSERT_EQ(fonts->count(), 3);
    // Each font is offered by name, with the face that stands in for it
    // where the system lacks it.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(fonts->itemText(i).startsWith(fonts->itemData(i).toString())) << fonts->itemText(i).toStdString();
    Choose(fonts, 1);
    EXPECT_EQ(Settings().ScreenFont, QStringLiteral("Segoe UI"));
    EXPECT_EQ(SavedValue(QStringLiteral("Settings"), QStringLiteral("ScreenFont")), QStringLiteral("Segoe UI"));

    QFile::copy(tree->path(QStringLiteral("program/share/kivo/skins/Ocean/default.jpg")), CoverPath());
    QTest::mouseClick(Item<QPushButton>(page, CSkinsOptionsPage::IdDefaultValues), Qt::LeftButton);
    EXPECT_EQ(Settings().ScreenFont, QStringLiteral("Tahoma"));
    EXPECT_EQ(fonts->currentIndex(), 0);
    EXPECT_EQ(skins->currentIndex(), 0);
    EXPECT_EQ(Settings().Skin, QString());
    EXPECT_EQ(Settings().SeenLabelTextColor, Ref(0xFA8072));
    EXPECT_FALSE(QFile::exists(CoverPath()));
    EXPECT_TRUE(PendingOptionsChanges().SkinIconsChanged);
    EXPECT_TRUE(ViewsChanged);
}

TEST_F(SkinsOptionsPageGuiTest, TextsFitAndScreenshots)
{
    {
        CSkinsOptionsPage page;
        page.show();
        page.resize(page.minimumSize());
        EXPECT_EQ(ControlsTooSmall(page), QStringList());
        Screenshot(page, QStringLiteral("SkinsOptionsPage"));
    }
    const QList<int> numbers = {1351, 1352, 5010, 5011, 5075, 5088, 5241, 1001, 1047, 3246, 5669};
    UseTranslation(numbers);
    CSkinsOptionsPage page;
    page.show();
    ASSERT_TRUE(page.OnSetActive());
    EXPECT_EQ(page.GetDlgItem(1146)->property("text").toString(), QStringLiteral("T1047"));
    EXPECT_EQ(page.GetDlgItem(1125)->property("text").toString(), QStringLiteral("T5075"));
    Screenshot(page, QStringLiteral("SkinsOptionsPage-translated"));
}
