// The General page of the options sheet offscreen: the settings round trip
// through the controls into the settings and "kivo.cfg", what marks the
// views for a rebuild, the delete options, the two tabs, the language switch
// at once (with a translation file the test writes), text that fits its
// control, and screenshots.
#include "options/CGeneralOptionsPage.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "collection/MovieViews.h"
#include "tests/options/support/GermanPageTexts.h"
#include "tests/options/support/PageRoundTripSupport.h"
#include "ui/CCBPropertySheet.h"
#include "ui/CFancyTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

namespace {

using Page = CGeneralOptionsPage;
constexpr int German = 3;

class GeneralOptionsPageGuiTest : public PageRoundTripTest
{
protected:
    static bool Checked(const Page& page, int id)
    {
        return Item<QAbstractButton>(page, id)->isChecked();
    }
    static QComboBox* Combo(const Page& page, int id) { return Item<QComboBox>(page, id); }

    // Clicks the tab of the page's tab strip.
    static void ClickTab(const Page& page, int tab)
    {
        auto* strip = Item<CFancyTab>(page, Page::IdTabStrip);
        const auto spans = strip->TabSpans();
        ASSERT_LT(tab, spans.size());
        QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(spans[tab].first + spans[tab].second / 2, 8));
        ASSERT_EQ(strip->GetCurSel(), tab);
    }
};

TEST_F(GeneralOptionsPageGuiTest, NeverShownStoresNothing)
{
    Settings().ShowSeenMode = 2;
    Settings().ShowRatings = 3;
    ExpectNeverShownPageStoresNothing([] { return std::make_unique<Page>(); });
}

TEST_F(GeneralOptionsPageGuiTest, SettingsRoundTripThroughTheControls)
{
    AppSettings& s = Settings();
    s.EnableDelete = 0;
    s.Renumber = 0;
    s.ShowSeenMode = 1;
    s.PosterMode = 1;
    s.NumberDisplayMode = 2;
    s.ShowRatings = 2;
    s.DoubleClickMode = 3;
    s.DoubleClickThumbnailMode = 1;
    s.ShowCharacters = 1;
    s.SearchOnSearch = 1;
    s.ShowDurationInHoursMinutes = 0;
    QDialog sheet;
    auto* page = new Page(&sheet);
    sheet.show();
    ASSERT_TRUE(page->IsInitialized());

    // The page shows what it read.
    EXPECT_FALSE(Checked(*page, Page::IdEnableDelete));
    EXPECT_TRUE(Checked(*page, Page::IdKeepNumbering));
    EXPECT_TRUE(Checked(*page, Page::IdSeenYesNo));
    EXPECT_TRUE(Checked(*page, Page::IdShowAsPoster));
    EXPECT_TRUE(Checked(*page, Page::IdNumbersCustom));
    EXPECT_EQ(Combo(*page, Page::IdRatingsCombo)->currentIndex(), 2);
    EXPECT_EQ(Combo(*page, Page::IdDoubleClickCombo)->currentText(), "Show Poster");
    EXPECT_EQ(Combo(*page, Page::IdThumbnailClickCombo)->currentIndex(), 1);
    EXPECT_EQ(Combo(*page, Page::IdLanguage)->currentIndex(), 0);
    EXPECT_EQ(Combo(*page, Page::IdLanguage)->count(), 35);

    // The user changes every kind of control on both tabs.
    Click(*page, Page::IdEnableDelete);
    Click(*page, Page::IdRenumber);
    Click(*page, Page::IdDeleteMediaFiles);
    Click(*page, Page::IdSeenX);
    Click(*page, Page::IdShowAsInsert);
    Click(*page, Page::IdNumbersListOrder);
    ChooseItem(Combo(*page, Page::IdRatingsCombo), 3);
    ChooseItem(Combo(*page, Page::IdDoubleClickCombo), 4);
    ChooseItem(Combo(*page, Page::IdThumbnailClickCombo), 0);
    Click(*page, Page::IdShowNumberOfVotes);
    Click(*page, Page::IdExpandDetailsForRandom);
    ClickTab(*page, 1);
    Click(*page, Page::IdShowCharacters);
    Click(*page, Page::IdSearchOnSearch);
    Click(*page, Page::IdDurationHoursMinutes);

    // Nothing reaches the settings before the sheet closes.
    EXPECT_EQ(s.EnableDelete, 0);
    EXPECT_EQ(s.ShowSeenMode, 1);
    EXPECT_EQ(s.ShowRatings, 2);
    EXPECT_FALSE(ViewsChanged);

    page->StoreSettings();
    EXPECT_EQ(s.EnableDelete, 1);
    EXPECT_EQ(s.Renumber, 1);
    EXPECT_EQ(s.DeleteMediaFiles, 1);
    EXPECT_EQ(s.ShowSeenMode, 2);
    EXPECT_EQ(s.PosterMode, 0);
    EXPECT_EQ(s.NumberDisplayMode, 1);
    EXPECT_EQ(s.ShowRatings, 3);
    EXPECT_EQ(s.DoubleClickMode, 4);
    EXPECT_EQ(s.DoubleClickThumbnailMode, 0);
    EXPECT_EQ(s.ShowNumberOfVotes, 0);
    EXPECT_EQ(s.ExpandMovieDetailsPanelForRandomMovie, 1);
    EXPECT_EQ(s.ShowCharacters, 0);
    EXPECT_EQ(s.SearchOnSearch, 0);
    EXPECT_EQ(s.ShowDurationInHoursMinutes, 1);
    EXPECT_TRUE(ViewsChanged);

    // As written to "kivo.cfg".
    const std::pair<const char*, const char*> keys[] = {
        {"EnableDelete", "1"},          {"Renumber", "1"},
        {"DeleteMediaFiles", "1"},      {"ShowSeenMode", "2"},
        {"PosterMode", "0"},            {"NumberDisplayMode", "1"},
        {"ShowRatings", "3"},           {"DoubleClickMode", "4"},
        {"DoubleClickThumbnailMode", "0"}, {"ShowNumberOfVotes", "0"},
        {"ExpandMovieDetailsPanelForRandomMovie", "1"}, {"ShowCharacters", "0"},
        {"SearchOnSearch", "0"},        {"ShowDurationInHoursMinutes", "1"},
        {"ShowReservedPositions", "1"}, {"OnlyUnseenRandom", "1"},
    };
    for (const auto& [key, value] : keys)
        EXPECT_EQ(SavedSetting(QString::fromLatin1(key)), QString::fromLatin1(value)) << key;
}

// Which changes mark the views for a rebuild: the six settings the views
// draw do; the ratings box, the poster mode and the gaps of removed movies
// do not (the main window handles the last two itself).
TEST_F(GeneralOptionsPageGuiTest, OnlyWhatTheViewsDrawMarksThemChanged)
{
    struct Case
    {
        int control;
        bool marksViews;
    };
    const Case cases[] = {
        {Page::IdSeenX, true},           {Page::IdNumbersListOrder, true},   {Page::IdShowNumberOfVotes, true},
        {Page::IdShowSeasonInfo, true},  {Page::IdShowCharacters, true},     {Page::IdDurationHoursMinutes, true},
        {Page::IdShowAsInsert, false},   {Page::IdShowReservedPositions, false}, {Page::IdShowMetaScore, false},
        {Page::IdEnableDelete, false},   {Page::IdSearchOnSearch, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        ViewsChanged = false;
        Page page;
        page.show();
        if (c.control == Page::IdShowCharacters || c.control == Page::IdDurationHoursMinutes ||
            c.control == Page::IdSearchOnSearch)
            ClickTab(page, 1);
        Click(page, c.control);
        page.StoreSettings();
        EXPECT_EQ(ViewsChanged, c.marksViews);
    }
    ViewsChanged = false;
    Page page;
    page.show();
    ChooseItem(Combo(page, Page::IdRatingsCombo), 1);
    page.StoreSettings();
    EXPECT_EQ(Settings().ShowRatings, 1);
    EXPECT_FALSE(ViewsChanged);
}

TEST_F(GeneralOptionsPageGuiTest, RenumberChoiceIsDisabledWithoutDeletionAndStoredAllTheSame)
{
    Settings().EnableDelete = 0;
    Settings().Renumber = 1;
    Page page;
    page.show();
    EXPECT_TRUE(Checked(page, Page::IdRenumber));
    EXPECT_FALSE(page.GetDlgItem(Page::IdKeepNumbering)->isEnabled());
    EXPECT_FALSE(page.GetDlgItem(Page::IdRenumber)->isEnabled());
    Click(page, Page::IdEnableDelete);
    EXPECT_TRUE(page.GetDlgItem(Page::IdKeepNumbering)->isEnabled());
    Click(page, Page::IdKeepNumbering);
    Click(page, Page::IdEnableDelete);
    EXPECT_FALSE(page.GetDlgItem(Page::IdRenumber)->isEnabled());
    page.StoreSettings();
    EXPECT_EQ(Settings().EnableDelete, 0);
    EXPECT_EQ(Settings().Renumber, 0);
}

TEST_F(GeneralOptionsPageGuiTest, SecondTabShowsItsGroupsWhereTheFirstTabStarts)
{
    Page page;
    page.show();
    QWidget* language = page.GetDlgItem(Page::IdLanguageGroup);
    const int top = language->y();
    for (int id : {Page::IdCharactersGroup, Page::IdSearchGroup, Page::IdDurationGroup})
        EXPECT_FALSE(page.GetDlgItem(id)->isVisible()) << id;
    ClickTab(page, 1);
    EXPECT_FALSE(language->isVisible());
    EXPECT_FALSE(page.GetDlgItem(Page::IdDeleteGroup)->isVisible());
    EXPECT_EQ(page.GetDlgItem(Page::IdCharactersGroup)->y(), top);
    for (int id : {Page::IdCharactersGroup, Page::IdShowCharacters, Page::IdSearchGroup, Page::IdSearchOnSearch,
                   Page::IdDurationGroup, Page::IdDurationHoursMinutes}) {
        QWidget* control = page.GetDlgItem(id);
        EXPECT_TRUE(control->isVisible()) << id;
        EXPECT_LE(control->geometry().bottom(), page.minimumHeight()) << id;
    }
    ClickTab(page, 0);
    EXPECT_TRUE(language->isVisible());
    EXPECT_EQ(language->y(), top);
}

// A stand-in for the options sheet's caption handling: its caption, its OK
// button and its page list in the current language.
class CaptionedSheet : public CCBPropertySheet
{
public:
    CaptionedSheet() : CCBPropertySheet(QStringLiteral("Options"))
    {
        page = new Page;
        AddPage(page);
        connect(page, &Page::languageChanged, this, [this] { SetCaptions(); });
    }
    void SetCaptions()
    {
        setWindowTitle(GetText(1300));
        page->SetCaption(GetText(1301));
        if (QPushButton* ok = findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok))
            LanguageTable::Instance().TranslateControl(ok, 1050);
    }
    Page* page;
};

TEST_F(GeneralOptionsPageGuiTest, ChoosingALanguageSwitchesAtOnceWhileTheSheetStaysOpen)
{
    QVector<std::pair<int, QString>> german = GermanPageTexts();
    german.append({1050, QStringLiteral("Übernehmen")});
    SelectTranslation(German, QStringLiteral("German"), german);
    LanguageTable::Instance().SelectLanguage(0);
    Settings().ShowRatings = 1;
    Settings().DoubleClickMode = 2;

    CaptionedSheet sheet;
    Page& page = *sheet.page;
    sheet.show();
    ASSERT_TRUE(page.IsInitialized());
    ChooseItem(Combo(page, Page::IdThumbnailClickCombo), 1);
    const QSignalSpy changed(&page, &Page::languageChanged);

    ChooseItem(Combo(page, Page::IdLanguage), German);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(LanguageTable::Instance().GetCurrentLanguage(), German);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.windowTitle(), "Optionen");
    EXPECT_EQ(sheet.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->text(), "Übernehmen");
    EXPECT_EQ(page.GetCaption(), "Allgemein");
    EXPECT_EQ(Item<QGroupBox>(page, Page::IdLanguageGroup)->title(), "Sprache:");
    EXPECT_EQ(Item<QCheckBox>(page, Page::IdEnableDelete)->text(), "Löschen eines Films erlauben");
    // The boxes keep their choices, now in German.
    EXPECT_EQ(Combo(page, Page::IdRatingsCombo)->currentText(), "Eigene Bewertung anzeigen");
    EXPECT_EQ(Combo(page, Page::IdDoubleClickCombo)->currentText(), "Ansehen (Bearbeiten-Fenster schreibgeschützt)");
    EXPECT_EQ(Combo(page, Page::IdThumbnailClickCombo)->currentText(), "Poster anzeigen");
    EXPECT_EQ(Combo(page, Page::IdLanguage)->currentIndex(), German);
    EXPECT_TRUE(ViewsChanged);
    // The language reaches "kivo.cfg" from the text table, not from the page.
    EXPECT_EQ(SavedSetting(QStringLiteral("Language")), "3");

    // A language without its file leaves German current.
    ChooseItem(Combo(page, Page::IdLanguage), 4);
    EXPECT_EQ(LanguageTable::Instance().GetCurrentLanguage(), German);
    EXPECT_EQ(Combo(page, Page::IdLanguage)->currentIndex(), German);
    EXPECT_EQ(Item<QGroupBox>(page, Page::IdLanguageGroup)->title(), "Sprache:");

    // Back to English.
    ChooseItem(Combo(page, Page::IdLanguage), 0);
    EXPECT_EQ(sheet.windowTitle(), "Options");
    EXPECT_EQ(Item<QCheckBox>(page, Page::IdEnableDelete)->text(), "Allow deletion of a movie");
    EXPECT_EQ(Combo(page, Page::IdRatingsCombo)->currentText(), "Show User rating");

    // The language is not one of the page's stored settings.
    page.StoreSettings();
    EXPECT_EQ(Settings().ShowRatings, 1);
}

TEST_F(GeneralOptionsPageGuiTest, TextsFitTheirControlsAndScreenshots)
{
    ExpectTextsFit(
        QStringLiteral("general"), [] { return std::make_unique<Page>(); }, 2,
        [](CPropertyPage& page, int tab) { static_cast<Page&>(page).ShowTabPage(tab); });
}

} // namespace
