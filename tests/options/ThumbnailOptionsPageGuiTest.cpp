// The Thumbnails / Posters page of the options sheet offscreen: where the
// copy job puts each cover, the job over a media tree (modes, discs, series,
// missing covers, links and special files it must not write through or
// read, the question before replacing, Abort), the default thumbnail changed
// at once by Browse and Reset, the slideshow controls and their arrows, the
// round trip into the settings and "kivo.cfg", text that fits, and
// screenshots.
#include "options/CThumbnailOptionsPage.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/ProgramOwnTexts.h"
#include "collection/MovieFiles.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "options/COptionsSheet.h"
#include "tests/ui/support/AnsweredMessageBoxes.h"
#include "tests/options/support/PageInSheet.h"
#include "tests/options/support/PageLayoutFit.h"
#include "tests/options/support/PageRoundTripSupport.h"
#include "ui/CCover.h"
#include "ui/CSpinArrows.h"
#include "ui/CFancyButton.h"
#include "ui/ProgressWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <sys/stat.h>
#include <utility>

namespace {

using Page = CThumbnailOptionsPage;

TEST(CoverCopyTarget, WhereEachKindOfMediaGetsItsPicture)
{
    struct Case
    {
        const char* location;
        const char* target;
    };
    const Case cases[] = {
        {"/m/Film (2001).mkv", "/m/Film (2001).jpg"},
        {"/m/Film.MKV", "/m/Film.jpg"},
        {"/m/Heat/VIDEO_TS/VIDEO_TS.IFO", "/m/Heat/cover.jpg"},
        {"/m/Heat/BDMV/index.bdmv", "/m/Heat/cover.jpg"},
        // An IFO file directly in the movie's folder, and a disc folder
        // whose name is not written in capitals: the picture goes into
        // that folder.
        {"/m/Heat/VIDEO_TS.IFO", "/m/Heat/cover.jpg"},
        {"/m/Heat/video_ts/VIDEO_TS.IFO", "/m/Heat/video_ts/cover.jpg"},
        // The extension is the file name's: a dotted folder name is no
        // extension, and a file without one never names itself.
        {"/m/Dr. No/film", "/m/Dr. No/film.jpg"},
        {"/m/a.b/c", "/m/a.b/c.jpg"},
        {"D:\\Movies\\Heat\\VIDEO_TS\\VIDEO_TS.IFO", "D:\\Movies\\Heat\\cover.jpg"},
        {"D:\\Movies\\Film.avi", "D:\\Movies\\Film.jpg"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CoverCopyTarget(QString::fromUtf8(c.location)), QString::fromUtf8(c.target)) << c.location;
}

class ThumbnailOptionsPageGuiTest : public PageRoundTripTest
{
protected:
    void Open()
    {
        shown.Make()->SetPictureChooser([this](QWidget*, const QString& start) {
            browseStart = start;
            return chosenFile;
        });
        page = shown.Show();
        ASSERT_TRUE(page->IsInitialized());
    }
    QLineEdit* Edit(int id) const { return Item<QLineEdit>(*page, id); }
    bool Checked(int id) const { return Item<QAbstractButton>(*page, id)->isChecked(); }

    // A movie with its media file (created) and, when cover is set, a cover
    // file holding those bytes.
    int AddMedia(const QString& title, const QString& relative, const QByteArray& cover)
    {
        const int movie = AddMovie(title);
        Store().location[movie] = tree->path(relative);
        tree->writeFile(relative, "media");
        if (!cover.isEmpty()) {
            const QString path = GetThumbnailPath(movie, false);
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(cover);
        }
        return movie;
    }
    QByteArray Read(const QString& relative) const
    {
        return QFileInfo::exists(tree->path(relative)) ? tree->readFile(relative) : QByteArray("<none>");
    }
    void RunCopy(bool onlyMissing)
    {
        Click(*page, onlyMissing ? Page::IdOnlyMissing : Page::IdUpdateAll);
        QTest::mouseClick(Item<QPushButton>(*page, Page::IdCopy), Qt::LeftButton);
    }

    PageInSheet<Page> shown;
    Page* page = nullptr;
    QString chosenFile;
    QString browseStart;
};

TEST_F(ThumbnailOptionsPageGuiTest, CopyPutsEachCoverBesideItsMedia)
{
    AddMedia(QStringLiteral("Film"), QStringLiteral("media/Film.mkv"), "film-cover");
    AddMedia(QStringLiteral("Heat"), QStringLiteral("media/Heat/VIDEO_TS/VIDEO_TS.IFO"), "dvd-cover");
    AddMedia(QStringLiteral("Ran"), QStringLiteral("media/Ran/BDMV/index.bdmv"), "bd-cover");
    AddMedia(QStringLiteral("Lower"), QStringLiteral("media/Lower/video_ts/VIDEO_TS.IFO"), "lower-cover");
    AddMedia(QStringLiteral("Plain"), QStringLiteral("media/Dr. No/film"), "plain-cover");
    AddMedia(QStringLiteral("No cover"), QStringLiteral("media/Bare.avi"), QByteArray());
    const int series = AddMedia(QStringLiteral("Series"), QStringLiteral("media/Series.mkv"), "series-cover");
    Store().genres[series] = QStringLiteral("#");
    const int gone = AddMovie(QStringLiteral("Gone"));
    Store().location[gone] = tree->path(QStringLiteral("media/Gone.mkv"));

    Open();
    AnsweredMessageBoxes answers(FancyResultOk);
    RunCopy(false);
    EXPECT_EQ(Read(QStringLiteral("media/Film.jpg")), "film-cover");
    EXPECT_EQ(Read(QStringLiteral("media/Heat/cover.jpg")), "dvd-cover");
    EXPECT_EQ(Read(QStringLiteral("media/Ran/cover.jpg")), "bd-cover");
    EXPECT_EQ(Read(QStringLiteral("media/Lower/video_ts/cover.jpg")), "lower-cover");
    EXPECT_EQ(Read(QStringLiteral("media/Dr. No/film.jpg")), "plain-cover");
    EXPECT_EQ(Read(QStringLiteral("media/Dr. No/film")), "media") << "the media itself is never a target";
    EXPECT_EQ(Read(QStringLiteral("media/Bare.jpg")), "<none>");
    EXPECT_EQ(Read(QStringLiteral("media/Series.jpg")), "<none>");
    EXPECT_EQ(Read(QStringLiteral("media/Gone.jpg")), "<none>");
    EXPECT_EQ(page->LastCopy().copied, 5);
    EXPECT_EQ(page->LastCopy().failed, 0);
    // Nothing was there to replace, so nothing was asked; the user is told
    // what the job did.
    ASSERT_EQ(answers.texts.size(), 1);
    EXPECT_EQ(answers.texts[0], FormatText(ProgramText::CoversCopied, QStringLiteral("%d%d"), 5, 0));
    EXPECT_TRUE(page->isEnabled());
}

TEST_F(ThumbnailOptionsPageGuiTest, AnExistingPictureIsReplacedOnlyWhenTheUserSaysSo)
{
    AddMedia(QStringLiteral("Film"), QStringLiteral("media/Film.mkv"), "new-cover");
    AddMedia(QStringLiteral("Other"), QStringLiteral("media/Other.mkv"), "other-cover");
    tree->writeFile(QStringLiteral("media/Film.jpg"), "own picture");
    Open();
    {
        // "Only missing ones." asks nothing and leaves it.
        AnsweredMessageBoxes answers(FancyResultYes);
        RunCopy(true);
        EXPECT_EQ(Read(QStringLiteral("media/Film.jpg")), "own picture");
        EXPECT_EQ(Read(QStringLiteral("media/Other.jpg")), "other-cover");
        EXPECT_EQ(answers.texts.size(), 1);
    }
    {
        // "Update all." asks first; No keeps every picture that is there.
        AnsweredMessageBoxes answers(FancyResultNo);
        tree->writeFile(QStringLiteral("media/Other.jpg"), "own other");
        RunCopy(false);
        ASSERT_EQ(answers.texts.size(), 2);
        EXPECT_EQ(answers.texts[0],
                  FormatText(ProgramText::ReplaceCoversBesideMedia, QStringLiteral("%d"), 2));
        EXPECT_EQ(Read(QStringLiteral("media/Film.jpg")), "own picture");
        EXPECT_EQ(Read(QStringLiteral("media/Other.jpg")), "own other");
        EXPECT_TRUE(Checked(Page::IdUpdateAll)) << "the page keeps the user's choice";
    }
    {
        AnsweredMessageBoxes answers(FancyResultYes);
        RunCopy(false);
        EXPECT_EQ(Read(QStringLiteral("media/Film.jpg")), "new-cover");
        EXPECT_EQ(Read(QStringLiteral("media/Other.jpg")), "other-cover");
        EXPECT_EQ(page->LastCopy().copied, 2);
    }
}

TEST_F(ThumbnailOptionsPageGuiTest, LinksAndSpecialFilesAreNeitherWrittenThroughNorRead)
{
    AddMedia(QStringLiteral("Linked"), QStringLiteral("media/Linked.mkv"), "linked-cover");
    AddMedia(QStringLiteral("Fifo"), QStringLiteral("media/Fifo.mkv"), "fifo-cover");
    const int fifoCover = AddMedia(QStringLiteral("Fifo cover"), QStringLiteral("media/FifoCover.mkv"), QByteArray());
    AddMedia(QStringLiteral("Dangling"), QStringLiteral("media/Dangling.mkv"), "dangling-cover");
    tree->writeFile(QStringLiteral("outside/victim.txt"), "keep me");
    ASSERT_TRUE(QFile::link(tree->path(QStringLiteral("outside/victim.txt")),
                            tree->path(QStringLiteral("media/Linked.jpg"))));
    ASSERT_EQ(mkfifo(QFile::encodeName(tree->path(QStringLiteral("media/Fifo.jpg"))).constData(), 0600), 0);
    const QString cover = GetThumbnailPath(fifoCover, false);
    QDir().mkpath(QFileInfo(cover).path());
    ASSERT_EQ(mkfifo(QFile::encodeName(cover).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(tree->path(QStringLiteral("outside/absent.txt")),
                            tree->path(QStringLiteral("media/Dangling.jpg"))));

    const QVector<CoverCopyItem> items = CollectCoverCopyItems();
    ASSERT_EQ(items.size(), 4);
    // "Only missing ones." takes a dangling link for a picture that is there.
    CoverCopyOutcome outcome = CopyCoversBesideMedia(items, CoverCopyMode::OnlyMissing);
    EXPECT_EQ(outcome.copied, 0);
    EXPECT_FALSE(QFileInfo::exists(tree->path(QStringLiteral("outside/absent.txt"))));
    // "Update all." writes none of them: the link, the FIFO and the dangling
    // link are refused, and a FIFO as cover is not read (nor waited on).
    outcome = CopyCoversBesideMedia(items, CoverCopyMode::UpdateAll);
    EXPECT_EQ(outcome.copied, 0);
    EXPECT_EQ(outcome.failed, 3) << "the two links and the FIFO; the FIFO cover is no cover";
    EXPECT_EQ(tree->readFile(QStringLiteral("outside/victim.txt")), "keep me");
    EXPECT_TRUE(QFileInfo(tree->path(QStringLiteral("media/Linked.jpg"))).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(tree->path(QStringLiteral("outside/absent.txt"))));
    EXPECT_FALSE(QFileInfo(tree->path(QStringLiteral("media/Fifo.jpg"))).isFile());
    EXPECT_FALSE(QFileInfo::exists(tree->path(QStringLiteral("media/FifoCover.jpg"))));
}

TEST_F(ThumbnailOptionsPageGuiTest, AMovieOfACollectionGetsItsOwnCoverWhileCollectionsAreShown)
{
    Settings().ShowCollections = 1;
    const int alien = AddMedia(QStringLiteral("Alien"), QStringLiteral("media/Alien.mkv"), QByteArray());
    AddCollection(QStringLiteral("Alien"), 999999);
    Store().collectionId[alien] = 999999;
    // Its own cover, and the collection's picture that the list shows for it.
    const QString own = GetThumbnailPath(alien, true);
    const QString grouped = GetThumbnailPath(alien, false);
    ASSERT_NE(own, grouped);
    for (const auto& [path, bytes] : {std::pair{own, QByteArray("alien-cover")},
                                      std::pair{grouped, QByteArray("collection-cover")}}) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The user's own file beside the media and a link there stay as they are.
    tree->writeFile(QStringLiteral("media/notes.txt"), "mine");
    ASSERT_TRUE(QFile::link(tree->path(QStringLiteral("media/notes.txt")), tree->path(QStringLiteral("media/Link.jpg"))));

    Open();
    AnsweredMessageBoxes answers(FancyResultOk);
    RunCopy(false);
    EXPECT_EQ(Read(QStringLiteral("media/Alien.jpg")), "alien-cover");
    EXPECT_EQ(Read(QStringLiteral("media/notes.txt")), "mine");
    EXPECT_TRUE(QFileInfo(tree->path(QStringLiteral("media/Link.jpg"))).isSymLink());
    EXPECT_EQ(page->LastCopy().copied, 1);
}

// In the real sheet: while the job runs the sheet's OK and page tree wait
// and the sheet does not close;
// the progress window's Abort ends the job and says so.
TEST_F(ThumbnailOptionsPageGuiTest, TheJobHoldsTheSheetAndAbortEndsIt)
{
    AddMedia(QStringLiteral("Film"), QStringLiteral("media/Film.mkv"), "new-cover");
    AddMedia(QStringLiteral("Other"), QStringLiteral("media/Other.mkv"), "other-cover");
    tree->writeFile(QStringLiteral("media/Film.jpg"), "own picture");
    COptionsSheet sheet;
    sheet.show();
    ASSERT_TRUE(sheet.SetActivePage(ThumbnailsPage));
    auto* thumbnails = qobject_cast<Page*>(sheet.GetPage(ThumbnailsPage));
    ASSERT_NE(thumbnails, nullptr);

    QStringList texts;
    bool heldDuringTheQuestion = false;
    bool openDuringTheJob = false;
    const FancyMessageBoxHook previous = SetFancyMessageBoxHook([&](const FancyMessageRequest& request) {
        texts << request.text;
        if (texts.size() == 1) {
            heldDuringTheQuestion = !sheet.OkButton()->isEnabled() && !sheet.PageTree()->isEnabled();
            // Neither Escape nor the window's close button ends the sheet
            // under the running job.
            QTest::keyClick(&sheet, Qt::Key_Escape);
            sheet.close();
            openDuringTheJob = sheet.isVisible();
            // The user presses Abort in the progress window, then answers.
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* progress = qobject_cast<ProgressWindow*>(window); progress && progress->isVisible())
                    QTest::mouseClick(progress->AbortButton(), Qt::LeftButton);
        }
        return FancyResultYes;
    });
    QTest::mouseClick(Item<QPushButton>(*thumbnails, Page::IdCopy), Qt::LeftButton);
    SetFancyMessageBoxHook(previous);

    EXPECT_TRUE(heldDuringTheQuestion);
    EXPECT_TRUE(openDuringTheJob);
    EXPECT_TRUE(sheet.isVisible());
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(thumbnails->LastCopy().stopped);
    EXPECT_EQ(texts[1], FormatText(ProgramText::CoversCopyStopped, QStringLiteral("%d%d"), 0, 0));
    EXPECT_EQ(Read(QStringLiteral("media/Film.jpg")), "own picture");
    EXPECT_EQ(Read(QStringLiteral("media/Other.jpg")), "<none>");
    EXPECT_TRUE(sheet.OkButton()->isEnabled());
    EXPECT_TRUE(sheet.PageTree()->isEnabled());
    EXPECT_TRUE(thumbnails->isEnabled());
    QTest::mouseClick(sheet.OkButton(), Qt::LeftButton);
}

TEST_F(ThumbnailOptionsPageGuiTest, AStopFlagEndsTheJobBeforeTheNextMovie)
{
    for (int i = 0; i < 5; ++i)
        AddMedia(QStringLiteral("Film %1").arg(i), QStringLiteral("media/Film%1.mkv").arg(i), "cover");
    std::atomic<bool> stop{false};
    int calls = 0;
    const CoverCopyOutcome outcome =
        CopyCoversBesideMedia(CollectCoverCopyItems(), CoverCopyMode::UpdateAll, &stop, [&](int done, int total) {
            ++calls;
            EXPECT_EQ(total, 5);
            if (done == 2)
                stop = true;
        });
    EXPECT_TRUE(outcome.stopped);
    EXPECT_EQ(outcome.copied, 2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Read(QStringLiteral("media/Film2.jpg")), "<none>");
}

TEST_F(ThumbnailOptionsPageGuiTest, BrowseAndResetChangeTheDefaultThumbnailAtOnce)
{
    QImage red(40, 60, QImage::Format_RGB32);
    red.fill(QColor(220, 0, 0));
    const QString file = tree->path(QStringLiteral("red.png"));
    ASSERT_TRUE(red.save(file));
    Settings().DefaultThumbnail = QStringLiteral("/no/such/picture.jpg");
    Open();
    const QImage builtIn = page->Preview()->GetImage().GetImage();
    ASSERT_FALSE(builtIn.isNull());

    // Cancel changes nothing.
    QTest::mouseClick(Item<QPushButton>(*page, Page::IdBrowse), Qt::LeftButton);
    EXPECT_EQ(browseStart, QStringLiteral("/no/such/picture.jpg"));
    EXPECT_EQ(Settings().DefaultThumbnail, QStringLiteral("/no/such/picture.jpg"));
    EXPECT_FALSE(ViewsChanged);

    chosenFile = file;
    QTest::mouseClick(Item<QPushButton>(*page, Page::IdBrowse), Qt::LeftButton);
    EXPECT_EQ(Settings().DefaultThumbnail, file) << "before the sheet closes";
    EXPECT_TRUE(ViewsChanged);
    EXPECT_EQ(page->Preview()->GetImage().GetImage().pixelColor(20, 30), QColor(220, 0, 0));
    EXPECT_EQ(SavedSetting(QStringLiteral("DefaultThumbnail")), file);

    ViewsChanged = false;
    QTest::mouseClick(Item<QPushButton>(*page, Page::IdReset), Qt::LeftButton);
    EXPECT_EQ(Settings().DefaultThumbnail, QString());
    EXPECT_TRUE(ViewsChanged);
    EXPECT_EQ(page->Preview()->GetImage().GetImage(), builtIn);
}

TEST_F(ThumbnailOptionsPageGuiTest, SlideShowControlsAndTheirArrows)
{
    Settings().PosterSlideShow = 1;
    Settings().PosterSlideShowDelay = 2;
    Settings().PosterSlideShowInterval = 5;
    Open();
    EXPECT_EQ(Edit(Page::IdDelay)->text(), "2");
    auto* arrows = Item<CSpinArrows>(*page, Page::IdDelayArrows);
    QTest::mouseClick(arrows->DownButton(), Qt::LeftButton);
    EXPECT_EQ(Edit(Page::IdDelay)->text(), "1");
    // At 1 the down arrow beeps and keeps 1.
    QTest::mouseClick(arrows->DownButton(), Qt::LeftButton);
    EXPECT_EQ(Edit(Page::IdDelay)->text(), "1");
    QTest::mouseClick(Item<CSpinArrows>(*page, Page::IdIntervalArrows)->UpButton(), Qt::LeftButton);
    EXPECT_EQ(Edit(Page::IdInterval)->text(), "6");
    // A typed 0 is taken as 1.
    Type(*page, Page::IdInterval, QStringLiteral("0"));
    QTest::mouseClick(Item<CSpinArrows>(*page, Page::IdIntervalArrows)->UpButton(), Qt::LeftButton);
    EXPECT_EQ(Edit(Page::IdInterval)->text(), "2");

    for (const int id : {Page::IdDelay, Page::IdInterval, Page::IdDelayArrows, Page::IdIntervalLabel})
        EXPECT_TRUE(page->GetDlgItem(id)->isEnabled()) << id;
    Click(*page, Page::IdSlideShow);
    for (const int id : {Page::IdDelay, Page::IdInterval, Page::IdDelayArrows, Page::IdIntervalArrows,
                         Page::IdDelayLabel, Page::IdIntervalLabel})
        EXPECT_FALSE(page->GetDlgItem(id)->isEnabled()) << id;
    EXPECT_TRUE(page->GetDlgItem(Page::IdPosterSubtitles)->isEnabled());
}

TEST_F(ThumbnailOptionsPageGuiTest, SettingsRoundTripAndANeverShownPageStoresNothing)
{
    Settings().PosterSubtitles = 1;
    Settings().PosterSlideShow = 1;
    Settings().PosterSlideShowDelay = 30;
    Settings().PosterSlideShowInterval = 5;
    Settings().ThumbnailQuality = 1;
    ExpectNeverShownPageStoresNothing([] { return std::make_unique<Page>(); });

    Open();
    EXPECT_TRUE(Checked(Page::IdPosterSubtitles));
    EXPECT_TRUE(Checked(Page::IdUpdateAll));
    auto* quality = Item<QComboBox>(*page, Page::IdQuality);
    ASSERT_EQ(quality->count(), 3);
    EXPECT_EQ(quality->currentIndex(), 1);
    EXPECT_EQ(quality->itemText(2), QStringLiteral("Ultra HD (1000 pixels)"));
    Click(*page, Page::IdPosterSubtitles);
    Type(*page, Page::IdDelay, QStringLiteral("120"));
    Click(*page, Page::IdSlideShow);
    ChooseItem(quality, 2);
    page->StoreSettings();
    EXPECT_EQ(SavedSetting(QStringLiteral("PosterSubtitles")), "0");
    EXPECT_EQ(SavedSetting(QStringLiteral("PosterSlideShow")), "0");
    EXPECT_EQ(SavedSetting(QStringLiteral("PosterSlideShowDelay")), "120");
    EXPECT_EQ(SavedSetting(QStringLiteral("PosterSlideShowInterval")), "5");
    EXPECT_EQ(SavedSetting(QStringLiteral("ThumbnailQuality")), "2");
}

TEST_F(ThumbnailOptionsPageGuiTest, TextsFitTheirControls)
{
    ExpectTextsFit(QStringLiteral("thumbnails"), [] { return std::make_unique<Page>(); });
    // The German file is still selected.
    ExpectLayoutFitsNowAndInEnglish(QStringLiteral("thumbnails"), [] { return std::make_unique<Page>(); });
}

} // namespace
