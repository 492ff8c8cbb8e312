// The Adult Content page of the options sheet offscreen: the criteria and
// the additional certification round trip into the settings and "kivo.cfg"
// (when the user leaves the page and when the sheet closes), every criterion
// off stored as an empty text, the filter applied again after a sheet in
// which the page was opened, text that fits, and screenshots.
#include "options/CAdultContentOptionsPage.h"

#include "app/AppSettings.h"
#include "options/OptionsChanges.h"
#include "tests/options/support/PageInSheet.h"
#include "tests/options/support/PageLayoutFit.h"
#include "tests/options/support/PageRoundTripSupport.h"
#include "ui/CFancyImage.h"

#include <QCheckBox>

namespace {

using Page = CAdultContentOptionsPage;

class AdultContentOptionsPageGuiTest : public PageRoundTripTest
{
protected:
    void Open()
    {
        page = shown.Show();
        ASSERT_TRUE(page->IsInitialized());
    }
    bool Checked(int id) const { return Item<QCheckBox>(*page, id)->isChecked(); }

    PageInSheet<Page> shown;
    Page* page = nullptr;
};

TEST_F(AdultContentOptionsPageGuiTest, NeverShownStoresNothingAndFiltersNothing)
{
    Settings().HideAdultContent = 1;
    ExpectNeverShownPageStoresNothing([] { return std::make_unique<Page>(); });
    EXPECT_FALSE(PendingOptionsChanges().ReapplyFilter);
}

TEST_F(AdultContentOptionsPageGuiTest, CriteriaRoundTripThroughTheControls)
{
    // The stored default "G18XDZ".
    EXPECT_EQ(SavedSetting(QStringLiteral("AdultCriteria")), "G18XDZ");
    Open();
    EXPECT_TRUE(PendingOptionsChanges().ReapplyFilter);
    EXPECT_FALSE(Checked(Page::IdHideAdult));
    for (const int id : {Page::IdGenreAdult, Page::IdCert18, Page::IdCertX, Page::IdCertD, Page::IdCertZ})
        EXPECT_TRUE(Checked(id)) << id;
    for (const int id : {Page::IdCert16, Page::IdCert17, Page::IdCertR, Page::IdCertTVMA})
        EXPECT_FALSE(Checked(id)) << id;

    Click(*page, Page::IdHideAdult);
    Click(*page, Page::IdCertR);
    Click(*page, Page::IdCertTVMA);
    Click(*page, Page::IdCertX);
    Type(*page, Page::IdCertification, QStringLiteral("NC-17"));
    // Reaches the settings when the user leaves the page.
    EXPECT_EQ(Settings().HideAdultContent, 0);
    EXPECT_TRUE(page->OnKillActive());
    EXPECT_EQ(Settings().HideAdultContent, 1);
    EXPECT_EQ(SavedSetting(QStringLiteral("AdultCriteria")), "G18RDZT");
    EXPECT_EQ(SavedSetting(QStringLiteral("AdultCertification")), "NC-17");
    EXPECT_EQ(SavedSetting(QStringLiteral("HideAdultContent")), "1");

    // And when the sheet closes.
    Click(*page, Page::IdCert16);
    page->StoreSettings();
    EXPECT_EQ(SavedSetting(QStringLiteral("AdultCriteria")), "G1618RDZT");
}

TEST_F(AdultContentOptionsPageGuiTest, EveryCriterionOffIsStoredEmpty)
{
    Open();
    for (const int id : {Page::IdGenreAdult, Page::IdCert18, Page::IdCertX, Page::IdCertD, Page::IdCertZ})
        Click(*page, id);
    page->StoreSettings();
    EXPECT_EQ(SavedSetting(QStringLiteral("AdultCriteria")), "");
    for (const bool on : Settings().AdultCriteria)
        EXPECT_FALSE(on);
}

TEST_F(AdultContentOptionsPageGuiTest, TextsFitTheirControls)
{
    ExpectTextsFit(QStringLiteral("adult-content"), [] { return std::make_unique<Page>(); });
    // The three rating pictures beside the criteria.
    ExpectLayoutFitsNowAndInEnglish(QStringLiteral("adult-content"), [] {
        auto page = std::make_unique<Page>();
        for (const int id : {Page::IdPictureR, Page::IdPictureM, Page::IdPictureTVMA})
            EXPECT_FALSE(Item<CFancyImage>(*page, id)->GetImage().GetImage().isNull()) << id;
        return page;
    });
}

} // namespace
