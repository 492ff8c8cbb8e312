// The Custom Properties page offscreen: opening and leaving it marks
// nothing modified, a changed name (case included) marks the database
// modified and reaches the store, the service names reach the service texts,
// the custom field names and the drive-label box reach "kivo.cfg", the
// genre overrides with their dialog, the numbered labels, the tabs, and
// screenshots in English and a translation.
#include "options/CCustomPropertiesOptionsPage.h"
#include "options/COverrideGenreDialog.h"
#include "tests/options/support/OptionsPageTest.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/NameLookups.h"
#include "ui/CFancyTab.h"
#include "vocabulary/MediaTables.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

using Page = CCustomPropertiesOptionsPage;

class CustomPropertiesOptionsPageGuiTest : public OptionsPageTest
{
protected:
    void SetUp() override
    {
        OptionsPageTest::SetUp();
        Store().customGenres[0] = QStringLiteral("Anime");
        Store().customServices[2] = QStringLiteral("Arthouse Club");
        Settings().CustomField1 = QStringLiteral("Shelf");
        Settings().OverriddenGenres = QStringList(OverriddenGenreCount, QString());
        Settings().OverriddenGenres[4] = QStringLiteral("Science Fiction");
    }
    void TearDown() override
    {
        for (int k = 1; k <= CustomServiceCount; ++k)
            LanguageTable::Instance().SetEnglishText(CustomServiceTextNumber(k), QStringLiteral("#%1").arg(k));
        OptionsPageTest::TearDown();
    }

    static void Type(const Page& page, int id, const QString& text)
    {
        Item<QLineEdit>(page, id)->setText(text);
    }
    static QString LabelText(const Page& page, int id) { return page.GetDlgItem(id)->property("text").toString(); }
};

} // namespace

TEST_F(CustomPropertiesOptionsPageGuiTest, OpeningAndLeavingChangesNothing)
{
    {
        Page page;
        Type(page, Page::NameEdits[0][0], QStringLiteral("Changed"));
        page.StoreSettings();
        EXPECT_EQ(Store().customGenres[0], QStringLiteral("Anime"));
    }
    const AppSettings before = Settings();
    Page page;
    page.show();
    ASSERT_TRUE(page.OnSetActive());
    EXPECT_EQ(Item<QLineEdit>(page, Page::NameEdits[2][2])->text(), QStringLiteral("Arthouse Club"));
    EXPECT_EQ(Item<QLineEdit>(page, Page::IdField1)->text(), QStringLiteral("Shelf"));
    EXPECT_TRUE(page.OnKillActive());
    page.StoreSettings();
    EXPECT_EQ(DatabaseModified, 0);
    EXPECT_EQ(Settings(), before);
    EXPECT_FALSE(ViewsChanged);
}

TEST_F(CustomPropertiesOptionsPageGuiTest, NamesReachTheStoreAndTheFile)
{
    Page page;
    page.show();
    // Only the case changed: still a change.
    Type(page, Page::NameEdits[0][0], QStringLiteral("ANIME"));
    EXPECT_TRUE(page.OnKillActive()); // leaving the page stores
    EXPECT_EQ(Store().customGenres[0], QStringLiteral("ANIME"));
    EXPECT_EQ(DatabaseModified, 1);

    DatabaseModified = 0;
    Type(page, Page::NameEdits[1][9], QStringLiteral("Klingon"));
    Type(page, Page::NameEdits[3][4], QStringLiteral("Director's Cut"));
    Type(page, Page::NameEdits[4][0], QStringLiteral("Odeon"));
    Type(page, Page::NameEdits[2][2], QString());
    Type(page, Page::NameEdits[2][5], QStringLiteral("Kino Stream"));
    page.StoreSettings();
    EXPECT_EQ(DatabaseModified, 1);
    EXPECT_EQ(Store().customLanguages[9], QStringLiteral("Klingon"));
    EXPECT_EQ(Store().customVersions[4], QStringLiteral("Director's Cut"));
    EXPECT_EQ(Store().customTheaters[0], QStringLiteral("Odeon"));
    // Custom service 3 cleared: its text is empty, so the service lists
    // leave it out; custom service 6 is text 2575.
    EXPECT_EQ(GetText(2554), QString());
    EXPECT_EQ(GetText(2575), QStringLiteral("Kino Stream"));

    // The custom fields and the drive-label box are settings.
    DatabaseModified = 0;
    Type(page, Page::IdField2, QStringLiteral("Box"));
    QTest::mouseClick(Item<QCheckBox>(page, Page::IdDriveLabels), Qt::LeftButton, {}, QPoint(4, 4));
    page.StoreSettings();
    EXPECT_EQ(DatabaseModified, 1);
    EXPECT_EQ(SavedValue(QStringLiteral("Custom Settings"), QStringLiteral("CustomField2")), QStringLiteral("Box"));
    EXPECT_EQ(SavedValue(QStringLiteral("Custom Settings"), QStringLiteral("CustomField1")), QStringLiteral("Shelf"));
    EXPECT_EQ(SavedValue(QStringLiteral("Settings"), QStringLiteral("StoreDriveLabels")), QStringLiteral("0"));
}

TEST_F(CustomPropertiesOptionsPageGuiTest, GenreOverrides)
{
    Page page;
    QStringList asked;
    std::optional<QString> answer;
    page.SetOverrideAsker([&](QWidget*, const QString& name) {
        asked.append(name);
        return answer;
    });
    page.show();
    // The boxes show the built-in names, never the overrides; the label the override.
    auto* sciFi = Item<QCheckBox>(page, Page::OverrideBoxes[4]);
    EXPECT_EQ(sciFi->text(), QStringLiteral("Sci-Fi"));
    EXPECT_TRUE(sciFi->isChecked());
    EXPECT_EQ(LabelText(page, Page::OverrideLabels[4]), QStringLiteral("->  Science Fiction"));
    EXPECT_TRUE(page.GetDlgItem(Page::OverrideBoxes[Page::TvSeriesGenre])->isHidden());

    // Checked, then cancelled: unchecked, nothing overridden.
    auto* horror = Item<QCheckBox>(page, Page::OverrideBoxes[2]);
    QTest::mouseClick(horror, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(asked, QStringList{QStringLiteral("Horror")});
    EXPECT_FALSE(horror->isChecked());
    EXPECT_EQ(Settings().OverriddenGenres[2], QString());
    EXPECT_EQ(GetGenreName(2), QStringLiteral("Horror"));

    // Checked and named (a "|" would break the setting apart).
    answer = QStringLiteral("Scary|Stuff");
    QTest::mouseClick(horror, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_TRUE(horror->isChecked());
    EXPECT_EQ(Settings().OverriddenGenres[2], QStringLiteral("ScaryStuff"));
    EXPECT_EQ(LabelText(page, Page::OverrideLabels[2]), QStringLiteral("->  ScaryStuff"));
    EXPECT_EQ(GetGenreName(2), QStringLiteral("ScaryStuff"));
    EXPECT_EQ(horror->text(), QStringLiteral("Horror"));
    EXPECT_TRUE(ViewsChanged);

    // Unchecked: the override goes at once.
    QTest::mouseClick(sciFi, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(Settings().OverriddenGenres[4], QString());
    EXPECT_EQ(LabelText(page, Page::OverrideLabels[4]), QString());
    EXPECT_EQ(asked.size(), 2);
    const QStringList written = SavedValue(QStringLiteral("Settings"), QStringLiteral("OverriddenGenres"))->split(u'|');
    EXPECT_EQ(written.value(2), QStringLiteral("ScaryStuff"));
    EXPECT_EQ(written.value(4), QString());
}

TEST_F(CustomPropertiesOptionsPageGuiTest, OverrideDialogCaption)
{
    COverrideGenreDialog dialog;
    dialog.SetGenreName(QStringLiteral("Western"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Override default IMDb Genre 'Western'"));
    EXPECT_EQ(dialog.GetName(), QString());
}

TEST_F(CustomPropertiesOptionsPageGuiTest, TabsLabelsAndScreenshots)
{
    {
        Page page;
        page.show();
        page.resize(page.minimumSize());
        EXPECT_EQ(LabelText(page, 1378), QStringLiteral("Custom Genre 1:"));
        EXPECT_EQ(LabelText(page, 1389), QStringLiteral("Custom Genre 10:"));
        EXPECT_TRUE(page.GetDlgItem(Page::NameEdits[0][0])->isVisible());
        EXPECT_FALSE(page.GetDlgItem(Page::IdField1)->isVisible());
        EXPECT_EQ(ControlsTooSmall(page), QStringList());
        Screenshot(page, QStringLiteral("CustomPropertiesOptionsPage"));
        page.ShowTabPage(1);
        EXPECT_TRUE(page.GetDlgItem(Page::IdField1)->isVisible());
        EXPECT_FALSE(page.GetDlgItem(Page::OverrideBoxes[0])->isVisible());
        EXPECT_EQ(LabelText(page, 1384), QStringLiteral("Custom Field 2:"));
        EXPECT_EQ(ControlsTooSmall(page), QStringList());
        Screenshot(page, QStringLiteral("CustomPropertiesOptionsPage-fields"));
        page.ShowTabPage(3);
        EXPECT_EQ(LabelText(page, 1139), QStringLiteral("Custom Service 10:"));
        EXPECT_EQ(ControlsTooSmall(page), QStringList());
    }
    // A translation of "Custom Genre" that ends in " 1" loses it.
    tree->writeFile(QStringLiteral("languages/German.lng"), "1373=Eigenes Genre 1\r\n5085=T5085\r\n1370=T1370\r\n2104=Wissenschaft\r\n");
    LanguageTable& language = LanguageTable::Instance();
    language.SetLanguagesFolder(tree->path(QStringLiteral("languages")));
    language.SelectLanguage(3);
    Page page;
    page.show();
    ASSERT_TRUE(page.OnSetActive());
    EXPECT_EQ(LabelText(page, 1378), QStringLiteral("Eigenes Genre 1:"));
    EXPECT_EQ(LabelText(page, 1379), QStringLiteral("Eigenes Genre 2:"));
    EXPECT_EQ(LabelText(page, Page::IdOverrideTitle), QStringLiteral("T5085"));
    EXPECT_EQ(Item<QCheckBox>(page, Page::OverrideBoxes[4])->text(), QStringLiteral("Wissenschaft"));
    Screenshot(page, QStringLiteral("CustomPropertiesOptionsPage-translated"));
}
