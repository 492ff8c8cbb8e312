// The Title Sorting page of the options sheet offscreen: the prefix rewrite
// over titles with and without prefixes (in both directions, with the box
// as shown on the page), the prefix list's commands changing the settings
// and the store at once, which buttons are usable, the settings round trip
// into the settings and "kivo.cfg", text that fits, and screenshots.
#include "options/CTitleSortingOptionsPage.h"

#include "app/AppSettings.h"
#include "app/ProgramOwnTexts.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/TitleTexts.h"
#include "tests/options/support/PageInSheet.h"
#include "tests/options/support/PageRoundTripSupport.h"
#include "tests/ui/support/AnsweredMessageBoxes.h"

#include <QCheckBox>
#include <QListWidget>
#include <QTest>

namespace {

using Page = CTitleSortingOptionsPage;

class TitleSortingOptionsPageGuiTest : public PageRoundTripTest
{
protected:
    void SetUp() override
    {
        PageRoundTripTest::SetUp();
        SetTitlePrefixes({QStringLiteral("The"), QStringLiteral("A"), QStringLiteral("De"),
                                QStringLiteral("Het")});
    }
    void Open()
    {
        page = shown.Show();
        ASSERT_TRUE(page->IsInitialized());
    }
    QStringList Rows() const
    {
        QStringList rows;
        auto* list = Item<QListWidget>(*page, Page::IdPrefixList);
        for (int row = 0; row < list->count(); ++row)
            rows << list->item(row)->text();
        return rows;
    }
    int SelectedRow() const
    {
        auto* list = Item<QListWidget>(*page, Page::IdPrefixList);
        const auto selected = list->selectedItems();
        return selected.isEmpty() ? -1 : list->row(selected.first());
    }
    static QStringList StorePrefixes()
    {
        QStringList prefixes;
        for (const QString& prefix : Store().titlePrefixes)
            prefixes << prefix;
        return prefixes;
    }
    bool Enabled(int id) const { return page->GetDlgItem(id)->isEnabled(); }

    PageInSheet<Page> shown;
    Page* page = nullptr;
    AnsweredMessageBoxes boxes;
    QStringList& messages = boxes.texts;
};

TEST_F(TitleSortingOptionsPageGuiTest, PrefixRewriteOverTitlesWithAndWithoutPrefixes)
{
    struct Case
    {
        const char* title;
        const char* moved;    // with the box checked
        const char* restored; // the moved title with the box unchecked
    };
    const Case cases[] = {
        {"The Sea", "Sea, The", "The Sea"},
        {"A Beautiful Mind", "Beautiful Mind, A", "A Beautiful Mind"},
        {"Het Meisje", "Meisje, Het", "Het Meisje"},
        // The first prefix of the list that matches wins.
        {"The A Team", "A Team, The", "The A Team"},
        // Exact case, and a blank after the prefix.
        {"the Sea", "the Sea", "the Sea"},
        {"Theory of Everything", "Theory of Everything", "Theory of Everything"},
        {"Alien", "Alien", "Alien"},
        {"Sea, The", "Sea, The", "The Sea"},
        // An empty slot stays empty.
        {"", "", ""},
    };
    for (const Case& c : cases)
        AddMovie(QString::fromUtf8(c.title));
    Open();
    DatabaseModified = 0;

    Click(*page, Page::IdFixPrefix); // checked on the page only, not stored
    EXPECT_EQ(Settings().FixTitlePrefix, 0);
    Click(*page, Page::IdUpdateAll);
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(Store().title[i], QString::fromUtf8(cases[i].moved)) << cases[i].title;
    // The count is shown whatever it is.
    EXPECT_EQ(messages, QStringList{"Titles changed: 4."});
    EXPECT_EQ(DatabaseModified, 1);
    EXPECT_TRUE(ViewsChanged);

    messages.clear();
    Click(*page, Page::IdFixPrefix);
    Click(*page, Page::IdUpdateAll);
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(Store().title[i], QString::fromUtf8(cases[i].restored)) << cases[i].title;
    EXPECT_EQ(messages, QStringList{"Titles changed: 5."});

    // Nothing left to change: the count 0, and nothing is marked.
    messages.clear();
    DatabaseModified = 0;
    ViewsChanged = false;
    Click(*page, Page::IdUpdateAll);
    EXPECT_EQ(messages, QStringList{"Titles changed: 0."});
    EXPECT_EQ(DatabaseModified, 0);
    EXPECT_FALSE(ViewsChanged);
}

TEST_F(TitleSortingOptionsPageGuiTest, PrefixListChangesAtOnce)
{
    Open();
    EXPECT_EQ(Rows(), (QStringList{"The", "A", "De", "Het"}));
    EXPECT_EQ(SelectedRow(), 0);
    EXPECT_FALSE(Enabled(Page::IdAdd));
    EXPECT_TRUE(Enabled(Page::IdRemove));

    // Taken as typed, even twice.
    for (int i = 0; i < 2; ++i) {
        Type(*page, Page::IdPrefixEdit, QStringLiteral("L' "));
        EXPECT_TRUE(Enabled(Page::IdAdd));
        Click(*page, Page::IdAdd);
    }
    const QStringList added{"The", "A", "De", "Het", "L' ", "L' "};
    EXPECT_EQ(Rows(), added);
    EXPECT_EQ(Settings().Prefixes, added);
    EXPECT_EQ(StorePrefixes(), added);
    EXPECT_EQ(SelectedRow(), 5);
    EXPECT_FALSE(Enabled(Page::IdAdd));
    EXPECT_EQ(SavedSetting(QStringLiteral("Prefixes")), "The,A,De,Het,L' ,L' ");

    // Removing the last row selects the one before; a middle row keeps its place.
    Click(*page, Page::IdRemove);
    EXPECT_EQ(SelectedRow(), 4);
    Item<QListWidget>(*page, Page::IdPrefixList)->setCurrentRow(1);
    Click(*page, Page::IdRemove);
    EXPECT_EQ(Rows(), (QStringList{"The", "De", "Het", "L' "}));
    EXPECT_EQ(StorePrefixes(), Rows());
    EXPECT_EQ(SelectedRow(), 1);

    // Removing the only row leaves nothing selected and Remove disabled.
    SetTitlePrefixes({QStringLiteral("Der")});
    Click(*page, Page::IdDefault);
    EXPECT_EQ(Rows(), (QStringList{"The", "A", "De", "Het"}));
    for (int i = 0; i < 4; ++i)
        Click(*page, Page::IdRemove);
    EXPECT_EQ(Rows(), QStringList());
    EXPECT_EQ(SelectedRow(), -1);
    EXPECT_FALSE(Enabled(Page::IdRemove));
    EXPECT_EQ(StorePrefixes(), QStringList());
    Click(*page, Page::IdDefault);
    EXPECT_EQ(Settings().Prefixes, (QStringList{"The", "A", "De", "Het"}));
    EXPECT_EQ(SelectedRow(), 0);
}

TEST_F(TitleSortingOptionsPageGuiTest, SettingsRoundTripThroughTheControls)
{
    Settings().IgnorePrefixOnTitleSort = 1;
    Settings().FixTitlePrefix = 0;
    Open();
    EXPECT_TRUE(Item<QCheckBox>(*page, Page::IdIgnorePrefix)->isChecked());
    Click(*page, Page::IdIgnorePrefix);
    Click(*page, Page::IdFixPrefix);
    EXPECT_EQ(Settings().IgnorePrefixOnTitleSort, 1);
    page->StoreSettings();
    EXPECT_EQ(Settings().IgnorePrefixOnTitleSort, 0);
    EXPECT_EQ(Settings().FixTitlePrefix, 1);
    EXPECT_EQ(SavedSetting(QStringLiteral("IgnorePrefixOnTitleSort")), "0");
    EXPECT_EQ(SavedSetting(QStringLiteral("FixTitlePrefix")), "1");
}

TEST_F(TitleSortingOptionsPageGuiTest, NeverShownStoresNothing)
{
    Settings().IgnorePrefixOnTitleSort = 0;
    Settings().FixTitlePrefix = 1;
    ExpectNeverShownPageStoresNothing([] { return std::make_unique<Page>(); });
}

TEST_F(TitleSortingOptionsPageGuiTest, TextsFitTheirControls)
{
    ExpectTextsFit(QStringLiteral("title-sorting"), [] { return std::make_unique<Page>(); });
}

} // namespace
