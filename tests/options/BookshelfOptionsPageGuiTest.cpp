// The Bookshelf page of the options sheet offscreen: the settings round trip
// into the settings and "kivo.cfg"; settings the user left alone keep their
// stored values, the Blu-ray and 4K bits and the values the page does not
// offer included; the background, glow, spacing and zoom that act at once;
// the background folders; the tooltip controls; text that fits; and
// screenshots.
#include "options/CBookshelfOptionsPage.h"

#include "app/AppSettings.h"
#include "collection/BookshelfBackground.h"
#include "app/LanguageTable.h"
#include "collection/MovieViews.h"
#include "tests/options/support/GermanPageTexts.h"
#include "tests/options/support/PageRoundTripSupport.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

namespace {

using Page = CBookshelfOptionsPage;

class BookshelfOptionsPageGuiTest : public PageRoundTripTest
{
protected:
    void Open()
    {
        page = new Page(&sheet);
        sheet.show();
        page->show();
        ASSERT_TRUE(page->IsInitialized());
    }
    bool Checked(int id) const { return Item<QCheckBox>(*page, id)->isChecked(); }
    bool Enabled(int id) const { return page->GetDlgItem(id)->isEnabled(); }
    QComboBox* Combo(int id) const { return Item<QComboBox>(*page, id); }
    QString LabelText(int id) const { return Item<QLabel>(*page, id)->text(); }
    QStringList BackgroundItems() const
    {
        QStringList items;
        for (int i = 0; i < Combo(Page::IdBackground)->count(); ++i)
            items << Combo(Page::IdBackground)->itemText(i);
        return items;
    }
    // A background folder in the data folder, with its picture or without.
    void AddBackground(const QString& name, bool withPicture)
    {
        const QString folder = QStringLiteral("data/Backgrounds/") + name + QLatin1Char('/');
        QByteArray jpeg;
        if (withPicture) {
            QImage picture(32, 16, QImage::Format_RGB32);
            picture.fill(Qt::darkRed);
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            ASSERT_TRUE(picture.save(&buffer, "JPG"));
            tree->writeFile(folder + name + QStringLiteral(".jpg"), jpeg);
        }
        tree->writeFile(folder + name + QStringLiteral(".ini"), "LabelOffset=4\r\n");
    }
    // Moves the slider one step as the arrow keys do.
    void Step(int id, Qt::Key key) const
    {
        auto* slider = Item<QSlider>(*page, id);
        slider->setFocus();
        QTest::keyClick(slider, key);
    }

    QDialog sheet;
    Page* page = nullptr;
};

TEST_F(BookshelfOptionsPageGuiTest, NeverShownStoresNothing)
{
    Settings().Show4KBoxes = 11;
    Settings().CoverAspectMode = 0;
    ExpectNeverShownPageStoresNothing([] { return std::make_unique<Page>(); });
}

// Opening and closing the page stores the bits it read; a box the user
// changes sets its bit or clears the bits it stands for. The 4K resolution
// box stands for bit 2 and bit 4, either of which the bookshelf tests.
TEST_F(BookshelfOptionsPageGuiTest, CaseRulesKeepTheBitsThePageRead)
{
    struct Case
    {
        const char* name;
        int uhd;
        int bluRay;
        std::initializer_list<int> clicks;
        int expectedUhd;
        int expectedBluRay;
    };
    const Case cases[] = {
        {"defaults, nothing changed", 11, 7, {}, 11, 7},
        {"resolution by bit 2 alone", 2, 7, {}, 2, 7},
        {"resolution unchecked", 11, 7, {Page::IdUhdResolution}, 9, 7},
        {"resolution checked", 9, 7, {Page::IdUhdResolution}, 13, 7},
        {"4K medium unchecked", 11, 7, {Page::IdUhdMedium}, 10, 7},
        {"4K case checked twice", 11, 7, {Page::IdUhdCase, Page::IdUhdCase}, 11, 7},
        {"Blu-ray codec unchecked, unknown bit kept", 11, 15, {Page::IdBluRayCodec}, 11, 13},
        {"Blu-ray medium checked", 11, 6, {Page::IdBluRayMedium}, 11, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings().Show4KBoxes = c.uhd;
        Settings().ShowBluRayBoxes = c.bluRay;
        delete page;
        Open();
        EXPECT_EQ(Checked(Page::IdUhdResolution), (c.uhd & 6) != 0);
        for (int id : c.clicks)
            Click(*page, id);
        page->StoreSettings();
        EXPECT_EQ(Settings().Show4KBoxes, c.expectedUhd);
        EXPECT_EQ(Settings().ShowBluRayBoxes, c.expectedBluRay);
    }
}

TEST_F(BookshelfOptionsPageGuiTest, ValuesThePageDoesNotOfferStayUntilChanged)
{
    AppSettings& s = Settings();
    s.CoverAspectMode = 0;
    s.ShowToolTipsInBookShelf = 2;
    s.BookshelfShowNumbers = 1;
    s.BookshelfShowTitles = 1;
    Open();
    EXPECT_FALSE(Checked(Page::IdKeepAspect));
    EXPECT_FALSE(Checked(Page::IdShowTooltips));
    EXPECT_EQ(Combo(Page::IdShelfLabel)->currentIndex(), 0);
    page->StoreSettings();
    EXPECT_EQ(s.CoverAspectMode, 0);
    EXPECT_EQ(s.ShowToolTipsInBookShelf, 2);
    EXPECT_EQ(s.BookshelfShowNumbers, 1);
    EXPECT_EQ(s.BookshelfShowTitles, 1);

    Click(*page, Page::IdKeepAspect);
    Click(*page, Page::IdShowTooltips);
    ChooseItem(Combo(Page::IdShelfLabel), 1);
    ChooseItem(Combo(Page::IdShelfLabel), 0);
    page->StoreSettings();
    EXPECT_EQ(s.CoverAspectMode, 2);
    EXPECT_EQ(s.ShowToolTipsInBookShelf, 1);
    EXPECT_EQ(s.BookshelfShowNumbers, 1);
    EXPECT_EQ(s.BookshelfShowTitles, 1) << "the label choice is back where it was";
}

TEST_F(BookshelfOptionsPageGuiTest, SettingsRoundTripThroughTheControls)
{
    AppSettings& s = Settings();
    Open();
    // The defaults as shown.
    EXPECT_EQ(Combo(Page::IdBackground)->currentText(), "iOS");
    EXPECT_EQ(Combo(Page::IdShelfLabel)->currentText(), "Show Movie Title as label");
    EXPECT_EQ(Combo(Page::IdGlowColor)->currentIndex(), 0);
    EXPECT_EQ(Combo(Page::IdGlowColor)->count(), 6);
    EXPECT_EQ(LabelText(Page::IdSpacingValue), "6");
    EXPECT_EQ(LabelText(Page::IdZoomValue), "100%");
    EXPECT_EQ(Item<QLineEdit>(*page, Page::IdDelay)->text(), "500");
    EXPECT_FALSE(Checked(Page::IdKeepAspect));
    EXPECT_TRUE(Checked(Page::IdShowTooltips));

    ChooseItem(Combo(Page::IdShelfLabel), 2);
    for (int id : {Page::IdShowLoaned, Page::IdShowSeen, Page::IdShowSeasons, Page::IdShowFavorite, Page::IdShowVHS,
                   Page::IdShowTVSeries, Page::IdFixedGlowColors, Page::IdKeepAspect, Page::IdTooltipSelectedOnly,
                   Page::IdSimpleTooltips})
        Click(*page, id);
    Type(*page, Page::IdDelay, QStringLiteral("750"));
    EXPECT_TRUE(ViewsChanged);
    EXPECT_EQ(s.BookshelfShowLoaned, 1) << "stored only when the sheet closes";

    page->StoreSettings();
    const std::pair<const char*, const char*> keys[] = {
        {"BookshelfShowNumbers", "0"}, {"BookshelfShowTitles", "0"},     {"BookshelfShowLoaned", "0"},
        {"BookshelfShowSeen", "0"},    {"BookshelfShowSeasonsLabel", "0"}, {"BookshelfShowFavoriteIcon", "0"},
        {"ShowVHSBoxes", "0"},         {"ShowTVSeriesBoxes", "0"},       {"UseFixedGlowColors", "0"},
        {"CoverAspectMode", "2"},      {"ToolTipOnSelectedOnly", "0"},   {"SimpleToolTips", "0"},
        {"ToolTipDelay", "750"},       {"ShowToolTipsInBookShelf", "1"}, {"ToolTipOnRightClick", "0"},
        {"Show4KBoxes", "11"},         {"ShowBluRayBoxes", "7"},         {"BookShelfStyle", "3"},
        {"Glow Color", "0"},           {"DVDBOX_MARGIN", "6"},           {"ZoomFactor", "100"},
    };
    for (const auto& [key, value] : keys)
        EXPECT_EQ(SavedSetting(QString::fromLatin1(key)), QString::fromLatin1(value)) << key;
}

TEST_F(BookshelfOptionsPageGuiTest, BackgroundFoldersFollowTheBuiltInStyles)
{
    AddBackground(QStringLiteral("Black"), true);
    AddBackground(QStringLiteral("Worn Wood"), true);
    AddBackground(QStringLiteral("Attic"), false);
    AddBackground(QStringLiteral("Mine"), true);
    Settings().BookShelfStyle = 5;
    Settings().CustomBackground = QStringLiteral("Gone");
    Open();
    EXPECT_EQ(BackgroundItems(), (QStringList{"Dark Wood", "Light Wood", "Modern", "iOS", "Attic", "Black",
                                              "Mine", "Worn Wood"}));
    EXPECT_EQ(Combo(Page::IdBackground)->currentIndex(), -1) << "the stored background is gone";

    // Each activation translates the names the program ships.
    SelectTranslation(3, QStringLiteral("German"), GermanPageTexts());
    Combo(Page::IdBackground)->setCurrentIndex(6);
    ASSERT_TRUE(page->OnSetActive());
    EXPECT_EQ(BackgroundItems(), (QStringList{"Dunkles Holz", "Helles Holz", "Modern", "iOS", "Attic", "Schwarz",
                                              "Mine", "Abgenutztes Holz"}));
    EXPECT_EQ(Combo(Page::IdBackground)->currentIndex(), 6);
    LanguageTable::Instance().SelectLanguage(0);
    ASSERT_TRUE(page->OnSetActive());
    Combo(Page::IdBackground)->setCurrentIndex(-1);

    // A background acts at once.
    ChooseItem(Combo(Page::IdBackground), 6);
    EXPECT_EQ(Settings().BookShelfStyle, 6);
    EXPECT_EQ(Settings().CustomBackground, "Mine");
    EXPECT_EQ(Settings().CustomBackgroundOffset, 4);
    EXPECT_EQ(TheBookshelfBackground().picture.GetImage().width(), 32);
    EXPECT_TRUE(ViewsChanged);

    // A folder without its picture gives the dark wood style.
    ChooseItem(Combo(Page::IdBackground), 4);
    EXPECT_EQ(Settings().BookShelfStyle, 0);
    EXPECT_EQ(Combo(Page::IdBackground)->currentIndex(), 0);

    ChooseItem(Combo(Page::IdBackground), 2);
    EXPECT_EQ(Settings().BookShelfStyle, 2);
    EXPECT_EQ(Settings().CustomBackground, "Attic");

    // A stored folder is selected by its name.
    delete page;
    Settings().BookShelfStyle = 4;
    Settings().CustomBackground = QStringLiteral("Worn Wood");
    Open();
    EXPECT_EQ(Combo(Page::IdBackground)->currentIndex(), 7);
}

TEST_F(BookshelfOptionsPageGuiTest, GlowSpacingAndZoomActAtOnce)
{
    Settings().ZoomFactor = 155;
    Settings().DVDBOX_MARGIN = 20;
    Open();
    EXPECT_EQ(Item<QSlider>(*page, Page::IdZoom)->value(), 10);
    EXPECT_EQ(LabelText(Page::IdZoomValue), "155%");
    EXPECT_FALSE(ViewsChanged);

    // Moving the spacing leaves a zoom between the slider's steps alone.
    Step(Page::IdSpacing, Qt::Key_Right);
    EXPECT_EQ(Settings().DVDBOX_MARGIN, 21);
    EXPECT_EQ(LabelText(Page::IdSpacingValue), "21");
    EXPECT_EQ(Settings().ZoomFactor, 155);
    EXPECT_TRUE(ViewsChanged);

    Step(Page::IdZoom, Qt::Key_Right);
    EXPECT_EQ(Settings().ZoomFactor, 160);
    EXPECT_EQ(LabelText(Page::IdZoomValue), "160%");
    Step(Page::IdZoom, Qt::Key_End);
    EXPECT_EQ(Settings().ZoomFactor, 400);
    Step(Page::IdSpacing, Qt::Key_Home);
    EXPECT_EQ(Settings().DVDBOX_MARGIN, 2);

    ViewsChanged = false;
    ChooseItem(Combo(Page::IdGlowColor), 4);
    EXPECT_EQ(Settings().GlowColor, 4);
    EXPECT_TRUE(ViewsChanged);

    // Closing the sheet keeps what acted at once.
    page->StoreSettings();
    EXPECT_EQ(SavedSetting(QStringLiteral("Glow Color")), "4");
    EXPECT_EQ(SavedSetting(QStringLiteral("ZoomFactor")), "400");
    EXPECT_EQ(SavedSetting(QStringLiteral("DVDBOX_MARGIN")), "2");
}

TEST_F(BookshelfOptionsPageGuiTest, TooltipOptionsFollowTheirBoxes)
{
    Open();
    const int options[] = {Page::IdTooltipSelectedOnly, Page::IdTooltipRightClick, Page::IdSimpleTooltips};
    const int delay[] = {Page::IdDelay, Page::IdDelayLabel, Page::IdMilliseconds};
    for (int id : options)
        EXPECT_TRUE(Enabled(id)) << id;
    for (int id : delay)
        EXPECT_TRUE(Enabled(id)) << id;
    Click(*page, Page::IdTooltipRightClick);
    for (int id : options)
        EXPECT_TRUE(Enabled(id)) << id;
    for (int id : delay)
        EXPECT_FALSE(Enabled(id)) << id;
    Click(*page, Page::IdTooltipRightClick);
    Click(*page, Page::IdShowTooltips);
    for (int id : options)
        EXPECT_FALSE(Enabled(id)) << id;
    for (int id : delay)
        EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(BookshelfOptionsPageGuiTest, TooltipDelayIsTheNumberTheTextStartsWith)
{
    const std::pair<const char*, int> cases[] = {{"abc", 0}, {"250ms", 250}, {"", 0}, {"99999999999", INT_MAX}};
    for (const auto& [typed, stored] : cases) {
        SCOPED_TRACE(typed);
        Settings().ToolTipDelay = 500;
        delete page;
        Open();
        Type(*page, Page::IdDelay, QString::fromLatin1(typed));
        page->StoreSettings();
        EXPECT_EQ(Settings().ToolTipDelay, stored);
    }
}

TEST_F(BookshelfOptionsPageGuiTest, TextsFitTheirControlsAndScreenshots)
{
    AddBackground(QStringLiteral("Worn Wood"), true);
    ExpectTextsFit(QStringLiteral("bookshelf"), [] { return std::make_unique<Page>(); });
}

} // namespace
