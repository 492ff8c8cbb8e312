// The Initial Values page offscreen: a page never opened stores nothing,
// opening and closing it stores what it read (also values its boxes do not
// list), the values set in its controls reach the settings and "kivo.cfg",
// the enable rule, the service box of the streaming source with the custom
// services, the language and stream dialogs that change their settings at
// once, and screenshots in English and a translation.
#include "options/CInitialValuesOptionsPage.h"
#include "tests/options/support/OptionsPageTest.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "vocabulary/MediaTables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using Page = CInitialValuesOptionsPage;

class InitialValuesOptionsPageGuiTest : public OptionsPageTest
{
protected:
    static void Select(const Page& page, int id, const QString& text)
    {
        auto* combo = Item<QComboBox>(page, id);
        const int item = combo->findText(text);
        ASSERT_GE(item, 0) << text.toStdString();
        combo->setCurrentIndex(item);
    }
};

} // namespace

TEST_F(InitialValuesOptionsPageGuiTest, StoresOnlyWhenOpenedAndKeepsWhatItRead)
{
    AppSettings& s = Settings();
    {
        Page page;
        Item<QCheckBox>(page, Page::IdSeen)->setChecked(true);
        page.StoreSettings();
        EXPECT_EQ(s.DefaultSeenOwnWishList, 0);
    }
    // Values the boxes do not list, and flag bits the page does not show.
    s.DefaultContainer = 250;
    s.DefaultService = 4;          // custom service #3, unnamed
    s.DefaultCodec = 40;
    s.DefaultMedia = 99;
    s.DefaultSeenOwnWishList = 16 | 1;
    s.DefaultFeatures = 4 | 2;
    s.DefaultResolution = QStringLiteral("1920×1080 (Full HD)");
    const AppSettings before = s;
    Page page;
    page.show();
    ASSERT_TRUE(page.OnSetActive());
    EXPECT_EQ(Item<QComboBox>(page, Page::IdContainer)->currentIndex(), -1);
    EXPECT_EQ(Item<QComboBox>(page, Page::IdService)->currentIndex(), -1);
    EXPECT_TRUE(Item<QCheckBox>(page, Page::IdSeen)->isChecked());
    EXPECT_TRUE(Item<QCheckBox>(page, Page::IdExtras)->isChecked());
    page.StoreSettings();
    EXPECT_EQ(s, before);
    EXPECT_EQ(SavedValue(QStringLiteral("Defaults"), QStringLiteral("Container")), QStringLiteral("250"));
    EXPECT_EQ(SavedValue(QStringLiteral("Defaults"), QStringLiteral("SeenOwnWishList")), QStringLiteral("17"));
}

TEST_F(InitialValuesOptionsPageGuiTest, ControlsReachTheSettingsAndTheFile)
{
    Page page;
    page.show();
    Select(page, Page::IdMedium, QStringLiteral("Bluray"));
    Select(page, Page::IdAspectRatio, QStringLiteral("2.35:1"));
    Select(page, Page::IdCodec, QStringLiteral("H.265 HEVC"));
    Select(page, Page::IdContainer, QStringLiteral("Matroska (MKV)"));
    Select(page, Page::IdSource, QStringLiteral("Streaming"));
    Select(page, Page::IdService, QStringLiteral("Netflix"));
    Select(page, Page::IdRegion, QStringLiteral("2:Europe; Middle East; South Africa"));
    Select(page, Page::IdSystem, QStringLiteral("NTSC"));
    Select(page, Page::IdCase, QStringLiteral("Bluray Steelbook"));
    Item<QComboBox>(page, Page::IdResolution)->setCurrentText(QStringLiteral("1440×1080 (own)"));
    QTest::keyClicks(Item<QLineEdit>(page, Page::IdLocation), QStringLiteral("Shelf 3"));
    for (const int id : {Page::IdWishList, Page::IdShortList, Page::IdFavourite, Page::IdMenus})
        QTest::mouseClick(Item<QCheckBox>(page, id), Qt::LeftButton, {}, QPoint(4, 4));
    page.StoreSettings();

    const AppSettings& s = Settings();
    EXPECT_EQ(s.DefaultMedia, 8);
    EXPECT_EQ(s.DefaultRegion, 2);
    EXPECT_EQ(s.DefaultCase, 5);
    EXPECT_EQ(s.DefaultSystem, Item<QComboBox>(page, Page::IdSystem)->currentIndex());
    EXPECT_EQ(s.DefaultAspectRatio, Item<QComboBox>(page, Page::IdAspectRatio)->currentIndex());
    EXPECT_EQ(s.DefaultCodec, 13);
    EXPECT_EQ(s.DefaultSource, 13);
    EXPECT_EQ(s.DefaultService, 1);
    EXPECT_EQ(s.DefaultResolution, QStringLiteral("1440×1080 (own)"));
    EXPECT_EQ(s.DefaultLocation, QStringLiteral("Shelf 3"));
    EXPECT_EQ(s.DefaultSeenOwnWishList, 2 | 8 | 32);
    EXPECT_EQ(s.DefaultFeatures, 1);
    EXPECT_EQ(s.DefaultContainer, 100);
    EXPECT_EQ(SavedValue(QStringLiteral("Defaults"), QStringLiteral("Codec")), QStringLiteral("13"));
    EXPECT_EQ(SavedValue(QStringLiteral("Defaults"), QStringLiteral("Resolution")), QStringLiteral("1440×1080 (own)"));
    EXPECT_EQ(SavedValue(QStringLiteral("Defaults"), QStringLiteral("Location")), QStringLiteral("Shelf 3"));
    EXPECT_EQ(SavedValue(QStringLiteral("Defaults"), QStringLiteral("SeenOwnWishList")), QStringLiteral("42"));
    EXPECT_EQ(SavedValue(QStringLiteral("Defaults"), QStringLiteral("Service")), QStringLiteral("1"));
    EXPECT_EQ(SavedValue(QStringLiteral("Defaults"), QStringLiteral("Container")),
              QString::number(s.DefaultContainer));

    // Unchecking the use box disables everything else; values are still stored.
    QTest::mouseClick(Item<QCheckBox>(page, Page::IdUseValues), Qt::LeftButton, {}, QPoint(4, 4));
    for (const int id : {int(Page::IdMedium), int(Page::IdLocation), int(Page::IdSeen), int(Page::IdSpokenButton),
                         1097, int(Page::IdStreamsText)})
        EXPECT_FALSE(page.GetDlgItem(id)->isEnabled()) << id;
    Select(page, Page::IdCase, QStringLiteral("<Not specified>"));
    page.StoreSettings();
    EXPECT_EQ(s.UseAddMovieDefaults, 0);
    EXPECT_EQ(s.DefaultCase, 0);
    EXPECT_EQ(SavedValue(QStringLiteral("Settings"), QStringLiteral("UseAddMovieDefaults")), QStringLiteral("0"));
}

TEST_F(InitialValuesOptionsPageGuiTest, ServiceBoxAndCustomServices)
{
    LanguageTable::Instance().SetEnglishText(CustomServiceTextNumber(2), QStringLiteral("Arthouse Club"));
    Settings().DefaultService = 3; // custom service 2
    Page page;
    page.show();
    auto* services = Item<QComboBox>(page, Page::IdService);
    EXPECT_FALSE(services->isVisible());
    EXPECT_EQ(services->currentText(), QStringLiteral("Arthouse Club"));
    // Sorted, the unnamed custom slots left out.
    QStringList texts;
    for (int i = 0; i < services->count(); ++i)
        texts.append(services->itemText(i));
    EXPECT_EQ(texts.filter(QStringLiteral("#")), QStringList());
    EXPECT_LT(texts.indexOf(QStringLiteral("Apple TV+")), texts.indexOf(QStringLiteral("Arthouse Club")));
    EXPECT_LT(texts.indexOf(QStringLiteral("Arthouse Club")), texts.indexOf(QStringLiteral("Disney+")));

    Select(page, Page::IdSource, QStringLiteral("Streaming"));
    EXPECT_TRUE(services->isVisible());
    EXPECT_TRUE(page.GetDlgItem(Page::IdServiceLabel)->isVisible());
    Select(page, Page::IdService, QStringLiteral("Hulu"));
    Select(page, Page::IdSource, QStringLiteral("DVD"));
    EXPECT_FALSE(services->isVisible());
    page.StoreSettings();
    EXPECT_EQ(Settings().DefaultService, 7); // hidden, still stored
    LanguageTable::Instance().SetEnglishText(CustomServiceTextNumber(2), QStringLiteral("#2"));
}

TEST_F(InitialValuesOptionsPageGuiTest, LanguageAndStreamDialogsChangeTheirSettingsAtOnce)
{
    Settings().DefaultLanguages = QStringLiteral("E");
    Page page;
    QStringList asked;
    QString answer = QStringLiteral("ED");
    page.SetLanguageChooser([&](QWidget*, const QString& codes, bool spoken) {
        asked.append(codes + (spoken ? QStringLiteral("/spoken") : QStringLiteral("/subtitles")));
        return answer;
    });
    bool accept = false;
    page.SetStreamEditor([&](QWidget*, QString& formats, QString& languages) {
        formats += QStringLiteral("b");
        languages += QStringLiteral("E");
        return accept;
    });
    page.show();
    const QString spokenBefore = Item<QLabel>(page, Page::IdSpokenText)->text();
    QTest::mouseClick(Item<QPushButton>(page, Page::IdSpokenButton), Qt::LeftButton);
    EXPECT_EQ(Settings().DefaultLanguages, QStringLiteral("ED"));
    EXPECT_NE(Item<QLabel>(page, Page::IdSpokenText)->text(), spokenBefore);
    answer = QStringLiteral("F");
    QTest::mouseClick(Item<QPushButton>(page, Page::IdSubtitlesButton), Qt::LeftButton);
    EXPECT_EQ(Settings().DefaultSubtitleLanguages, QStringLiteral("F"));
    EXPECT_EQ(asked, (QStringList{QStringLiteral("E/spoken"), QStringLiteral("/subtitles")}));
    EXPECT_FALSE(Item<QLabel>(page, Page::IdSubtitlesText)->text().isEmpty());

    QTest::mouseClick(Item<QPushButton>(page, Page::IdStreamsButton), Qt::LeftButton);
    EXPECT_EQ(Settings().DefaultSoundTypes, QString());
    accept = true;
    QTest::mouseClick(Item<QPushButton>(page, Page::IdStreamsButton), Qt::LeftButton);
    EXPECT_EQ(Settings().DefaultSoundTypes, QStringLiteral("b"));
    EXPECT_EQ(Settings().DefaultSoundLanguages, QStringLiteral("E"));
    EXPECT_EQ(SavedValue(QStringLiteral("Defaults"), QStringLiteral("SoundTypes")), QStringLiteral("b"));
    EXPECT_EQ(SavedValue(QStringLiteral("Defaults"), QStringLiteral("Languages")), QStringLiteral("ED"));
}

TEST_F(InitialValuesOptionsPageGuiTest, TextsFitAndScreenshots)
{
    Settings().DefaultSource = Page::StreamingSource;
    Settings().DefaultLanguages = QStringLiteral("ED");
    {
        Page page;
        page.show();
        page.resize(page.minimumSize());
        EXPECT_EQ(ControlsTooSmall(page), QStringList());
        Screenshot(page, QStringLiteral("InitialValuesOptionsPage"));
    }
    UseTranslation({1016, 1332, 1036, 1126, 2500, 1165});
    Page page;
    page.show();
    ASSERT_TRUE(page.OnSetActive());
    EXPECT_EQ(page.GetDlgItem(1097)->property("text").toString(), QStringLiteral("T1016"));
    EXPECT_EQ(page.GetDlgItem(Page::IdUseValues)->property("text").toString(), QStringLiteral("T1332"));
    EXPECT_EQ(page.GetDlgItem(Page::IdMenus)->property("text").toString(), QStringLiteral("T2500"));
    Screenshot(page, QStringLiteral("InitialValuesOptionsPage-translated"));
}
