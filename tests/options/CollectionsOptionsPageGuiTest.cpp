// The Collections page of the options sheet offscreen: the sorted list,
// adding with unused names, typing names and sort strings, removing a
// collection only after the user agreed (its movies left without one, its
// pictures deleted), pictures from a file and from the clipboard on both
// tabs and their removal, which buttons are usable, "Show collections."
// into the settings and "kivo.cfg", text that fits, and screenshots.
#include "options/CCollectionsOptionsPage.h"

#include "app/AppSettings.h"
#include "app/ProgramOwnTexts.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "platform/picture/Picture.h"
#include "tests/options/support/PageInSheet.h"
#include "tests/options/support/PageRoundTripSupport.h"
#include "tests/ui/support/AnsweredMessageBoxes.h"
#include "ui/CFancyTab.h"

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

using Page = CCollectionsOptionsPage;

class CollectionsOptionsPageGuiTest : public PageRoundTripTest
{
protected:
    void Open()
    {
        shown.Make()->SetPictureChooser([this](QWidget*) { return chosenFile; });
        page = shown.Show();
        ASSERT_TRUE(page->IsInitialized());
    }
    QStringList Rows() const
    {
        QStringList rows;
        auto* list = Item<QListWidget>(*page, Page::IdList);
        for (int row = 0; row < list->count(); ++row)
            rows << list->item(row)->text();
        return rows;
    }
    QString Selected() const
    {
        const auto selected = Item<QListWidget>(*page, Page::IdList)->selectedItems();
        return selected.isEmpty() ? QString() : selected.first()->text();
    }
    void Select(const QString& name)
    {
        auto* list = Item<QListWidget>(*page, Page::IdList);
        const auto found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        list->setCurrentItem(found.first());
    }
    QString Edit(int id) const { return Item<QLineEdit>(*page, id)->text(); }
    bool Enabled(int id) const { return page->GetDlgItem(id)->isEnabled(); }
    void ClickTab(int tab)
    {
        auto* strip = Item<CFancyTab>(*page, Page::IdTabStrip);
        const auto spans = strip->TabSpans();
        ASSERT_LT(tab, spans.size());
        QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(spans[tab].first + spans[tab].second / 2, 8));
        ASSERT_EQ(strip->GetCurSel(), tab);
    }
    QString WritePicture(const QString& name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(200, 40, 40));
        const QString path = tree->path(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    PageInSheet<Page> shown;
    Page* page = nullptr;
    AnsweredMessageBoxes boxes{FancyResultYes};
    QStringList& messages = boxes.texts;
    int& answer = boxes.answer;
    QString chosenFile;
};

TEST_F(CollectionsOptionsPageGuiTest, NeverShownStoresNothing)
{
    Settings().ShowCollections = 0;
    ExpectNeverShownPageStoresNothing([] { return std::make_unique<Page>(); });
}

TEST_F(CollectionsOptionsPageGuiTest, NoCollections)
{
    Open();
    EXPECT_EQ(Rows(), QStringList());
    EXPECT_EQ(Edit(Page::IdName), "");
    for (const int id : {Page::IdRemove, Page::IdBrowse, Page::IdClipboard, Page::IdRemovePicture})
        EXPECT_FALSE(Enabled(id)) << id;
    // The backdrop preview shows the small stand-in cover.
    const QPixmap standIn = Item<QLabel>(*page, Page::IdBackdrop)->pixmap();
    ASSERT_FALSE(standIn.isNull());
    EXPECT_EQ(standIn.toImage().pixelColor(standIn.width() / 2, 1), QColor(0x60, 0x60, 0x68));
    // Browse without a selection loads nothing.
    chosenFile = WritePicture(QStringLiteral("cover.png"), 20, 30);
    page->OnBrowse();
    EXPECT_EQ(Store().collectionNames.size(), 0);
}

TEST_F(CollectionsOptionsPageGuiTest, AddingNamingAndSortStrings)
{
    AddCollection(QStringLiteral("Star Wars"), 999999, QStringLiteral("Wars 1"));
    Open();
    EXPECT_EQ(Selected(), "Star Wars");
    EXPECT_EQ(Edit(Page::IdSort), "Wars 1");
    EXPECT_EQ(Edit(Page::IdId), "999999");
    EXPECT_TRUE(Enabled(Page::IdRemove));
    DatabaseModified = 0;

    // Filling the edits changes nothing.
    Select(QStringLiteral("Star Wars"));
    EXPECT_EQ(DatabaseModified, 0);

    for (int i = 0; i < 3; ++i)
        Click(*page, Page::IdAdd);
    EXPECT_EQ(Rows(), (QStringList{"New collection", "New collection (1)", "New collection (2)", "Star Wars"}));
    EXPECT_EQ(Selected(), "New collection (2)");
    EXPECT_EQ(Edit(Page::IdId), "999996");
    EXPECT_EQ(Store().collectionNames[0], "Star Wars");
    EXPECT_EQ(Store().collectionSortNames[0], "Wars 1");
    EXPECT_EQ(DatabaseModified, 1);

    // A typed name is also the sort string, until one is typed.
    Select(QStringLiteral("New collection (1)"));
    Type(*page, Page::IdName, QStringLiteral("Alien"));
    EXPECT_EQ(Edit(Page::IdSort), "Alien");
    Type(*page, Page::IdSort, QStringLiteral("Alien 1979"));
    EXPECT_EQ(Rows(), (QStringList{"Alien", "New collection", "New collection (2)", "Star Wars"}));
    Select(QStringLiteral("Star Wars"));
    EXPECT_EQ(Edit(Page::IdSort), "Wars 1");
    Select(QStringLiteral("Alien"));
    EXPECT_EQ(Edit(Page::IdSort), "Alien 1979");
    EXPECT_EQ(Store().collectionNames[2], "Alien");
    EXPECT_EQ(Store().collectionSortNames[2], "Alien 1979");
}

TEST_F(CollectionsOptionsPageGuiTest, RemovingACollectionAsksFirst)
{
    const int alien = AddMovie(QStringLiteral("Alien"));
    const int aliens = AddMovie(QStringLiteral("Aliens"));
    const int other = AddMovie(QStringLiteral("Heat"));
    AddCollection(QStringLiteral("Alien"), 999999);
    AddCollection(QStringLiteral("Heat"), 999998);
    Store().collectionId[alien] = 999999;
    Store().collectionId[aliens] = 999999;
    Store().collectionId[other] = 999998;
    for (const QString& file : {Page::ThumbnailFile(999999), Page::PosterFile(999999), Page::BackdropFile(999999)})
        ASSERT_TRUE(Picture(QImage(8, 8, QImage::Format_RGB32)).SaveJpeg(file));
    Open();
    Select(QStringLiteral("Alien"));
    DatabaseModified = 0;

    answer = FancyResultNo;
    Click(*page, Page::IdRemove);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("Alien"));
    EXPECT_EQ(Rows(), (QStringList{"Alien", "Heat"}));
    EXPECT_EQ(Store().collectionId[alien], 999999u);
    EXPECT_TRUE(QFile::exists(Page::PosterFile(999999)));
    EXPECT_EQ(DatabaseModified, 0);

    answer = FancyResultYes;
    Click(*page, Page::IdRemove);
    EXPECT_EQ(Rows(), QStringList{"Heat"});
    EXPECT_EQ(Selected(), "Heat");
    EXPECT_EQ(Edit(Page::IdId), "999998");
    EXPECT_EQ(Store().collectionId.Signed(alien), -1);
    EXPECT_EQ(Store().collectionId.Signed(aliens), -1);
    EXPECT_EQ(Store().collectionId[other], 999998u);
    EXPECT_EQ(Store().collectionIds.size(), 1);
    EXPECT_EQ(Store().collectionSortNames.size(), 1);
    EXPECT_EQ(Store().collectionWatchedCache.size(), 1);
    for (const QString& file : {Page::ThumbnailFile(999999), Page::PosterFile(999999), Page::BackdropFile(999999)})
        EXPECT_FALSE(QFile::exists(file)) << file.toStdString();
    EXPECT_EQ(DatabaseModified, 1);

    Click(*page, Page::IdRemove);
    EXPECT_EQ(Rows(), QStringList());
    EXPECT_FALSE(Enabled(Page::IdRemove));
}

TEST_F(CollectionsOptionsPageGuiTest, PicturesFromAFileAndTheClipboard)
{
    Settings().ThumbnailQuality = 0; // 250 pixels high
    AddCollection(QStringLiteral("Alien"), 999999);
    Open();
    EXPECT_FALSE(Enabled(Page::IdRemovePicture));

    // Thumbnail tab: the poster as it came, the thumbnail reduced.
    chosenFile = WritePicture(QStringLiteral("poster.png"), 400, 600);
    Click(*page, Page::IdBrowse);
    QImage poster(Page::PosterFile(999999));
    QImage thumbnail(Page::ThumbnailFile(999999));
    EXPECT_EQ(poster.size(), QSize(400, 600));
    EXPECT_EQ(thumbnail.height(), 250);
    EXPECT_TRUE(Enabled(Page::IdRemovePicture));
    EXPECT_FALSE(QFile::exists(Page::BackdropFile(999999)));

    // Backdrop tab from the clipboard; its picture Remove follows its file.
    ClickTab(Page::BackdropTab);
    EXPECT_FALSE(Enabled(Page::IdRemovePicture));
    QImage backdrop(64, 36, QImage::Format_RGB32);
    backdrop.fill(Qt::blue);
    QApplication::clipboard()->setImage(backdrop);
    Click(*page, Page::IdClipboard);
    EXPECT_EQ(QImage(Page::BackdropFile(999999)).size(), QSize(64, 36));
    EXPECT_TRUE(Enabled(Page::IdRemovePicture));

    Click(*page, Page::IdRemovePicture);
    EXPECT_FALSE(QFile::exists(Page::BackdropFile(999999)));
    EXPECT_TRUE(QFile::exists(Page::PosterFile(999999)));
    EXPECT_FALSE(Enabled(Page::IdRemovePicture));
    ClickTab(Page::ThumbnailTab);
    Click(*page, Page::IdRemovePicture);
    EXPECT_FALSE(QFile::exists(Page::PosterFile(999999)));
    EXPECT_FALSE(QFile::exists(Page::ThumbnailFile(999999)));

    // A file that is no picture saves nothing.
    tree->writeFile(QStringLiteral("notes.png"), "not a picture");
    chosenFile = tree->path(QStringLiteral("notes.png"));
    Click(*page, Page::IdBrowse);
    EXPECT_FALSE(QFile::exists(Page::PosterFile(999999)));
}

TEST_F(CollectionsOptionsPageGuiTest, RemovingAPictureAsksFirst)
{
    AddCollection(QStringLiteral("Alien"), 999999);
    for (const QString& file : {Page::ThumbnailFile(999999), Page::PosterFile(999999), Page::BackdropFile(999999)})
        ASSERT_TRUE(Picture(QImage(8, 8, QImage::Format_RGB32)).SaveJpeg(file));
    Open();
    for (const int tab : {int(Page::ThumbnailTab), int(Page::BackdropTab)}) {
        SCOPED_TRACE(tab);
        const QStringList files = tab == Page::ThumbnailTab
                                      ? QStringList{Page::ThumbnailFile(999999), Page::PosterFile(999999)}
                                      : QStringList{Page::BackdropFile(999999)};
        ClickTab(tab);
        messages.clear();
        answer = FancyResultNo;
        Click(*page, Page::IdRemovePicture);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QStringLiteral("\"Alien\""))) << messages[0].toStdString();
        for (const QString& file : files)
            EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
        EXPECT_TRUE(Enabled(Page::IdRemovePicture));

        answer = FancyResultYes;
        Click(*page, Page::IdRemovePicture);
        EXPECT_EQ(messages.size(), 2);
        for (const QString& file : files)
            EXPECT_FALSE(QFile::exists(file)) << file.toStdString();
        EXPECT_FALSE(Enabled(Page::IdRemovePicture));
    }
}

TEST_F(CollectionsOptionsPageGuiTest, AFailedPictureWriteIsReportedAndKeepsTheOldPicture)
{
    AddCollection(QStringLiteral("Alien"), 999999);
    QImage old(40, 60, QImage::Format_RGB32);
    old.fill(Qt::green);
    ASSERT_TRUE(Picture(old).SaveJpeg(Page::PosterFile(999999)));
    const QByteArray oldPoster = FileBytes(Page::PosterFile(999999));
    // Folders where the thumbnail and the backdrop belong: neither can be written.
    ASSERT_TRUE(QDir().mkpath(Page::ThumbnailFile(999999)));
    ASSERT_TRUE(QDir().mkpath(Page::BackdropFile(999999)));
    Open();

    chosenFile = WritePicture(QStringLiteral("new.png"), 400, 600);
    messages.clear();
    Click(*page, Page::IdBrowse);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(Page::ThumbnailFile(999999))) << messages[0].toStdString();
    EXPECT_EQ(FileBytes(Page::PosterFile(999999)), oldPoster) << "the poster stays the old one";

    ClickTab(Page::BackdropTab);
    messages.clear();
    Click(*page, Page::IdBrowse);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(Page::BackdropFile(999999))) << messages[0].toStdString();
    EXPECT_TRUE(QFileInfo(Page::BackdropFile(999999)).isDir());

    // A collection without a poster before: a failed thumbnail leaves none.
    ASSERT_TRUE(QFile::remove(Page::PosterFile(999999)));
    ClickTab(Page::ThumbnailTab);
    Click(*page, Page::IdBrowse);
    EXPECT_FALSE(QFile::exists(Page::PosterFile(999999)));
}

TEST_F(CollectionsOptionsPageGuiTest, ShowCollectionsRoundTrip)
{
    Settings().ShowCollections = 1;
    Open();
    EXPECT_TRUE(Item<QCheckBox>(*page, Page::IdShowCollections)->isChecked());
    Click(*page, Page::IdShowCollections);
    EXPECT_EQ(Settings().ShowCollections, 0);
    EXPECT_EQ(SavedSetting(QStringLiteral("ShowCollections")), "0");
}

TEST_F(CollectionsOptionsPageGuiTest, TextsFitTheirControls)
{
    AddCollection(QStringLiteral("Alien"), 999999);
    AddCollection(QStringLiteral("The Lord of the Rings"), 999998);
    ExpectTextsFit(
        QStringLiteral("collections"), [] { return std::make_unique<Page>(); }, 2,
        [](CPropertyPage& page, int tab) { static_cast<Page&>(page).SelectTab(tab); });
}

} // namespace
