// The three media pages of the options sheet offscreen: what reaches the
// settings and when (never from a page that was not shown), the player
// controls' enabling, browsing, the MediaInfo program found on the PATH, the
// rename run behind the page's log with the database written afterwards,
// and screenshots.
#include "media/widgets/CMediaInfoOptionsPage.h"
#include "media/widgets/CMediaRenameOptionsPage.h"
#include "media/widgets/CPlayerOptionsPage.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/ProgramOwnTexts.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "tests/collection/support/StoreTestSupport.h"
#include "ui/CCover.h"
#include "ui/FancyMessageBox.h"
#include "tests/support/ScreenshotFolder.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <span>

namespace {

// Drives the three pages through real mouse and key events sent to controls that are looked up by
// id, then compares the global settings, store and files with what was expected. Each test fills
// Settings() before building a page, because the page reads its starting values from there.
// Message boxes are caught by a hook that records the text and answers OK, so no test waits for a
// user. The store, the views and the temporary folder come from StoreTest.
class MediaOptionPagesGuiTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // The hook captures this, so it must not outlive the fixture. SetFancyMessageBoxHook hands
        // back the hook that was in place, which TearDown needs.
        m_previousHook = SetFancyMessageBoxHook([this](const FancyMessageRequest& request) {
            messages.append(request.text);
            return int(FancyResultOk);
        });
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the hook goes first, while the fixture it writes
        // to is still whole.
        SetFancyMessageBoxHook(m_previousHook);
        StoreTest::TearDown();
    }

    // Finds a control by id and checks its type. The cast gives null both for an unknown id and
    // for a control of another class. EXPECT only records the failure and does not stop the test,
    // so a caller that uses the result directly relies on the id and type being right.
    template <typename Control>
    static Control* Item(const CPropertyPage& page, int id)
    {
        auto* control = qobject_cast<Control*>(page.GetDlgItem(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }

    static void Click(const CPropertyPage& page, int id)
    {
        // The click lands near the top left corner instead of the default centre. Qt check boxes
        // and radio buttons react only over their indicator and text, and the centre of a wide one
        // can lie to the right of both.
        QTest::mouseClick(page.GetDlgItem(id), Qt::LeftButton, {}, QPoint(4, 4));
    }

    static void Type(const CPropertyPage& page, int id, const QString& text)
    {
        auto* edit = Item<QLineEdit>(page, id);
        // keyClicks inserts at the cursor, so the old text has to go first. The field must be
        // enabled, since a disabled widget drops key events.
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    static void Screenshot(QWidget& page, const QString& name)
    {
        // The size is fixed first so that the picture does not depend on how the page was laid out
        // before. grab() renders the widget itself and needs no visible screen.
        page.resize(page.minimumSize());
        const QImage shot = page.grab().toImage();
        EXPECT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(ScreenshotFolder() + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

    // A movie with a media file in the tree, listed in the all-movies view.
    int Movie(const QString& title, const QString& file)
    {
        const int movie = AddMovie(title);
        tree->writeFile(file, "video");
        Store().location[movie] = tree->path(file);
        // The row is appended by hand, so a movie's row number in the view is the order of the
        // Movie() calls: the first call gives row 0.
        Views().AllMovieRows.append(movie);
        return movie;
    }

    // Gives one entry per log row, empty rows included, so the blank lines between movies can be
    // compared too.
    QStringList LogLines(const CMediaRenameOptionsPage& page) const
    {
        QStringList lines;
        for (int row = 0; row < page.Log()->count(); ++row)
            lines << page.Log()->item(row)->text();
        return lines;
    }

    // Texts of the boxes raised so far, oldest first. They add up over a test, so a test that
    // counts them twice has to clear the list in between.
    QStringList messages;

private:
    FancyMessageBoxHook m_previousHook;
};

// The player page.

TEST_F(MediaOptionPagesGuiTest, PlayerPageNeverShownStoresNothing)
{
    Settings().ExternalPlayerFilePath = QStringLiteral("/usr/bin/vlc");
    Settings().UseExternalPlayer = 1;
    // The copy is taken before the page exists, and the whole settings object is compared at the
    // end. A change to any compared setting fails the test, whether the constructor or
    // StoreSettings made it.
    const AppSettings before = Settings();
    CPlayerOptionsPage page;
    // The constructor alone already loads the settings into the page's members; showing the page
    // is not needed for that.
    EXPECT_EQ(page.playerPath, "/usr/bin/vlc");
    // The members are changed directly, without controls, so StoreSettings has different values at
    // hand and must still leave the settings alone because the page was not shown.
    page.playerPath = QStringLiteral("/elsewhere");
    page.useExternalPlayer = 0;
    page.useRelativePaths = 1;
    page.StoreSettings();
    EXPECT_TRUE(Settings() == before);
}

TEST_F(MediaOptionPagesGuiTest, PlayerPageStoresOnlyThroughStoreSettings)
{
    Settings().ExternalPlayerParameters = QStringLiteral("--fullscreen %FILEPATH%");
    Settings().MarkAsSeenWhenPlaying = 1;
    CPlayerOptionsPage page;
    page.show();
    EXPECT_EQ(Item<QLineEdit>(page, CPlayerOptionsPage::IdParameters)->text(), "--fullscreen %FILEPATH%");
    EXPECT_TRUE(Item<QCheckBox>(page, CPlayerOptionsPage::IdMarkAsSeen)->isChecked());

    // The box starts unticked here, and the path and parameter fields are disabled until it is
    // ticked. This click therefore has to come before the typing.
    Click(page, CPlayerOptionsPage::IdUseExternalPlayer);
    Type(page, CPlayerOptionsPage::IdPlayerPath, QStringLiteral("/opt/player/play"));
    Type(page, CPlayerOptionsPage::IdParameters, QStringLiteral("--once %FILEPATH%"));
    Click(page, CPlayerOptionsPage::IdRelativePaths);
    EXPECT_EQ(Settings().UseExternalPlayer, 0);
    EXPECT_TRUE(Settings().ExternalPlayerFilePath.isEmpty());
    EXPECT_EQ(Settings().ExternalPlayerParameters, "--fullscreen %FILEPATH%");
    EXPECT_EQ(Settings().UseRelativePathsForPlayingMovies, 0);

    page.StoreSettings();
    EXPECT_EQ(Settings().UseExternalPlayer, 1);
    EXPECT_EQ(Settings().ExternalPlayerFilePath, "/opt/player/play");
    EXPECT_EQ(Settings().ExternalPlayerParameters, "--once %FILEPATH%");
    EXPECT_EQ(Settings().UseRelativePathsForPlayingMovies, 1);
    // This box was not touched, so its value of 1 must come through the store unchanged.
    EXPECT_EQ(Settings().MarkAsSeenWhenPlaying, 1);
}

TEST_F(MediaOptionPagesGuiTest, PlayerBoxEnablesThePlayerControls)
{
    Settings().ExternalPlayerFilePath = QStringLiteral("/usr/bin/mpv");
    CPlayerOptionsPage page;
    page.show();
    // Everything that depends on the external player box, the labels and the hint included. The
    // relative paths box is left out because it stays enabled either way.
    const int playerControls[] = {CPlayerOptionsPage::IdPlayerPath,      CPlayerOptionsPage::IdPathLabel,
                                  CPlayerOptionsPage::IdBrowse,          CPlayerOptionsPage::IdParameters,
                                  CPlayerOptionsPage::IdParametersLabel, CPlayerOptionsPage::IdHint};
    for (int id : playerControls)
        EXPECT_FALSE(page.GetDlgItem(id)->isEnabled()) << id;
    EXPECT_TRUE(page.GetDlgItem(CPlayerOptionsPage::IdRelativePaths)->isEnabled());

    Click(page, CPlayerOptionsPage::IdUseExternalPlayer);
    for (int id : playerControls)
        EXPECT_TRUE(page.GetDlgItem(id)->isEnabled()) << id;
    Click(page, CPlayerOptionsPage::IdUseExternalPlayer);
    for (int id : playerControls)
        EXPECT_FALSE(page.GetDlgItem(id)->isEnabled()) << id;
    // Turning the player off only disables the field. The path stays in it, so ticking the box
    // again brings back the same player.
    EXPECT_EQ(Item<QLineEdit>(page, CPlayerOptionsPage::IdPlayerPath)->text(), "/usr/bin/mpv");
}

TEST_F(MediaOptionPagesGuiTest, MarkAsSeenFollowsTheExchangedData)
{
    Settings().MarkAsSeenWhenPlaying = 1;
    CPlayerOptionsPage page;
    page.show();
    // The click changes only the control. The setting moves from 1 to 0 when OnKillActive
    // exchanges the data, without any call of StoreSettings.
    Click(page, CPlayerOptionsPage::IdMarkAsSeen);
    EXPECT_EQ(Settings().MarkAsSeenWhenPlaying, 1);
    ASSERT_TRUE(page.OnKillActive());
    EXPECT_EQ(Settings().MarkAsSeenWhenPlaying, 0);

    Click(page, CPlayerOptionsPage::IdMarkAsSeen);
    // Clicking the player box exchanges the page's data as well, and that carries the mark-as-seen
    // tick of the line before into the settings, from 0 to 1. The player box's own value still
    // waits for StoreSettings, so UseExternalPlayer stays 0.
    Click(page, CPlayerOptionsPage::IdUseExternalPlayer);
    EXPECT_EQ(Settings().MarkAsSeenWhenPlaying, 1);
    EXPECT_EQ(Settings().UseExternalPlayer, 0);
}

TEST_F(MediaOptionPagesGuiTest, PlayerBrowseFillsThePathOnly)
{
    Settings().ExternalPlayerFilePath = QStringLiteral("/usr/bin/mpv");
    CPlayerOptionsPage page;
    QString offered;
    QString answer = QStringLiteral("/opt/vlc/vlc");
    // Stands in for the file dialog. Both variables are captured by reference, so clearing answer
    // further down changes what the next click on Browse receives.
    page.SetFileChooser([&](QWidget*, const QString& start) {
        offered = start;
        return answer;
    });
    page.show();
    Click(page, CPlayerOptionsPage::IdUseExternalPlayer);
    Type(page, CPlayerOptionsPage::IdParameters, QStringLiteral("-f"));
    Click(page, CPlayerOptionsPage::IdBrowse);
    EXPECT_EQ(offered, "/usr/bin/mpv");
    EXPECT_EQ(Item<QLineEdit>(page, CPlayerOptionsPage::IdPlayerPath)->text(), "/opt/vlc/vlc");
    EXPECT_EQ(Item<QLineEdit>(page, CPlayerOptionsPage::IdParameters)->text(), "-f");
    // The chosen file is only in the edit field so far; the setting keeps the old player until
    // StoreSettings.
    EXPECT_EQ(Settings().ExternalPlayerFilePath, "/usr/bin/mpv");

    // An empty answer stands for a cancelled dialog and must not wipe the path chosen before.
    answer.clear();
    Click(page, CPlayerOptionsPage::IdBrowse);
    EXPECT_EQ(Item<QLineEdit>(page, CPlayerOptionsPage::IdPlayerPath)->text(), "/opt/vlc/vlc");
    page.StoreSettings();
    EXPECT_EQ(Settings().ExternalPlayerFilePath, "/opt/vlc/vlc");
}

// The MediaInfo page.

class PathOverride
{
public:
    // Replaces the PATH of the whole process for the lifetime of the object. The old value is
    // saved by the initialiser, which runs before the body overwrites it.
    explicit PathOverride(const QString& path) : m_saved(qgetenv("PATH")) { qputenv("PATH", path.toLocal8Bit()); }
    ~PathOverride() { qputenv("PATH", m_saved); }

private:
    QByteArray m_saved;
};

TEST_F(MediaOptionPagesGuiTest, MediaInfoPageStoresOnlyWhenShown)
{
    Settings().MediaInfoPath = QStringLiteral("/usr/bin/mediainfo");
    {
        // This page is built and stored without being shown. It lives in its own block so that it
        // is gone before the second page is made.
        CMediaInfoOptionsPage page;
        page.StoreSettings();
    }
    EXPECT_EQ(Settings().MediaInfoPath, "/usr/bin/mediainfo");

    CMediaInfoOptionsPage page;
    page.show();
    EXPECT_EQ(Item<QLineEdit>(page, CMediaInfoOptionsPage::IdPath)->text(), "/usr/bin/mediainfo");
    Type(page, CMediaInfoOptionsPage::IdPath, QStringLiteral("/opt/mi/mediainfo"));
    EXPECT_EQ(Settings().MediaInfoPath, "/usr/bin/mediainfo");
    page.StoreSettings();
    EXPECT_EQ(Settings().MediaInfoPath, "/opt/mi/mediainfo");
    EXPECT_TRUE(page.Picture()->GetImage().IsValid());
    EXPECT_EQ(GetText(4153), "Download");

    // Made active by the sheet before it is shown: initialised as well.
    CMediaInfoOptionsPage active;
    EXPECT_FALSE(active.IsInitialized());
    // OnSetActive is enough to initialise the page, and OnApply then stores the typed path
    // although show() was not called.
    EXPECT_TRUE(active.OnSetActive());
    EXPECT_TRUE(active.IsInitialized());
    Type(active, CMediaInfoOptionsPage::IdPath, QStringLiteral("/srv/mediainfo"));
    EXPECT_TRUE(active.OnApply());
    EXPECT_EQ(Settings().MediaInfoPath, "/srv/mediainfo");
}

TEST_F(MediaOptionPagesGuiTest, MediaInfoBrowseSetsThePathAtOnce)
{
    Settings().MediaInfoPath = QStringLiteral("/usr/local/bin/mediainfo");
    CMediaInfoOptionsPage page;
    QString start;
    QString folder;
    // This chooser also receives the folder to start in, which is the current path without its
    // file name: "/usr/local/bin/mediainfo" gives "/usr/local/bin".
    page.SetFileChooser([&](QWidget*, const QString& path, const QString& in) {
        start = path;
        folder = in;
        return QStringLiteral("/opt/mi/mediainfo");
    });
    page.show();
    Click(page, CMediaInfoOptionsPage::IdBrowse);
    EXPECT_EQ(start, "/usr/local/bin/mediainfo");
    EXPECT_EQ(folder, "/usr/local/bin");
    // Unlike the browse button of the player page, this one writes the setting straight away, and
    // the field follows.
    EXPECT_EQ(Settings().MediaInfoPath, "/opt/mi/mediainfo");
    EXPECT_EQ(Item<QLineEdit>(page, CMediaInfoOptionsPage::IdPath)->text(), "/opt/mi/mediainfo");
}

TEST_F(MediaOptionPagesGuiTest, DownloadFillsInTheProgramOnThePath)
{
    const QString bin = tree->path(QStringLiteral("bin"));
    tree->writeFile(QStringLiteral("bin/mediainfo"), "#!/bin/sh\n");
    // The file needs the execute permission to count as a program when the PATH is searched.
    QFile::setPermissions(tree->path(QStringLiteral("bin/mediainfo")), QFile::ReadOwner | QFile::ExeOwner);
    Settings().MediaInfoPath = QStringLiteral("/old/mediainfo");

    CMediaInfoOptionsPage page;
    page.show();
    {
        // The "empty" folder is not created and stands first, so the search has to pass over a
        // missing folder before it reaches bin. The override ends with the block, right after the
        // click.
        const PathOverride path(tree->path(QStringLiteral("empty")) + QLatin1Char(':') + bin);
        Click(page, CMediaInfoOptionsPage::IdDownload);
    }
    // Nothing is fetched: the page says that the system's program is used.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], FormatText(ProgramText::SystemMediaInfoUsed, QStringLiteral("%s"), tree->path("bin/mediainfo")));
    // The expected text above is built with the same FormatText call, so it would also match if
    // the path were dropped on both sides. This line checks that the path is really in the
    // message.
    EXPECT_TRUE(messages[0].contains(tree->path("bin/mediainfo")));
    messages.clear();
    EXPECT_EQ(Item<QLineEdit>(page, CMediaInfoOptionsPage::IdPath)->text(), tree->path("bin/mediainfo"));
    // The button fills in the field only; the old setting stays until StoreSettings.
    EXPECT_EQ(Settings().MediaInfoPath, "/old/mediainfo");
    page.StoreSettings();
    EXPECT_EQ(Settings().MediaInfoPath, tree->path("bin/mediainfo"));

    // Nothing on the PATH: the page says what to install and keeps the path.
    {
        const PathOverride path(tree->path(QStringLiteral("empty")));
        Click(page, CMediaInfoOptionsPage::IdDownload);
    }
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("\"mediainfo\" package")));
    EXPECT_EQ(Item<QLineEdit>(page, CMediaInfoOptionsPage::IdPath)->text(), tree->path("bin/mediainfo"));
}

// The rename page.

TEST_F(MediaOptionPagesGuiTest, RenamePageScopeAndSettings)
{
    Settings().RenameMediaAll = 1;
    Settings().RenameMediaFormat = QStringLiteral("%T (%Y)");
    {
        CMediaRenameOptionsPage page;
        // RenameMediaAll is 1, which the page turns into the "all" scope. The other two scopes are
        // both stored as 0.
        EXPECT_EQ(page.renameScope, CMediaRenameOptionsPage::ScopeAll);
        page.renameFormat = QStringLiteral("changed");
        page.renameScope = CMediaRenameOptionsPage::ScopeSelected;
        page.StoreSettings();
        EXPECT_EQ(Settings().RenameMediaFormat, "%T (%Y)");
        EXPECT_EQ(Settings().RenameMediaAll, 1);
    }

    CMediaRenameOptionsPage page;
    page.show();
    EXPECT_TRUE(Item<QRadioButton>(page, CMediaRenameOptionsPage::IdScopeAll)->isChecked());
    // No search results are shown yet, so that scope cannot be chosen.
    EXPECT_FALSE(page.GetDlgItem(CMediaRenameOptionsPage::IdScopeResults)->isEnabled());
    EXPECT_EQ(Item<QLineEdit>(page, CMediaRenameOptionsPage::IdFormat)->text(), "%T (%Y)");
    Type(page, CMediaRenameOptionsPage::IdFormat, QStringLiteral("%T"));
    Click(page, CMediaRenameOptionsPage::IdScopeSelected);
    EXPECT_EQ(Settings().RenameMediaFormat, "%T (%Y)");
    page.StoreSettings();
    EXPECT_EQ(Settings().RenameMediaFormat, "%T");
    EXPECT_EQ(Settings().RenameMediaAll, 0);

    // Search results shown: the third scope is offered, and kept as
    // "Selected Movies.".
    Views().ShowResultRows = true;
    Settings().RenameMediaAll = 0;
    CMediaRenameOptionsPage results;
    results.show();
    EXPECT_TRUE(Item<QRadioButton>(results, CMediaRenameOptionsPage::IdScopeSelected)->isChecked());
    ASSERT_TRUE(results.GetDlgItem(CMediaRenameOptionsPage::IdScopeResults)->isEnabled());
    // The setting is 0 at this point, the same value that the results scope stores. Storing "all"
    // first moves it to 1, so the 0 checked at the end can only come from the second store.
    Click(results, CMediaRenameOptionsPage::IdScopeAll);
    results.StoreSettings();
    EXPECT_EQ(Settings().RenameMediaAll, 1);
    Click(results, CMediaRenameOptionsPage::IdScopeResults);
    results.StoreSettings();
    EXPECT_EQ(Settings().RenameMediaAll, 0);
}

TEST_F(MediaOptionPagesGuiTest, RenameRunsBehindTheLogAndWritesTheDatabase)
{
    const int first = Movie(QStringLiteral("Alpha"), QStringLiteral("M/a.avi"));
    const int second = Movie(QStringLiteral("Beta"), QStringLiteral("M/b.avi"));
    // A subtitle with the same base name as b.avi. It has to follow its movie and become Beta.srt.
    tree->writeFile(QStringLiteral("M/b.srt"), "subtitles");
    const int third = Movie(QStringLiteral("Gamma"), QStringLiteral("M/c.avi"));
    Views().ResultRows.append(third);
    const QString database = DataFolder() + QStringLiteral("/kivo.dat");

    // The selected rows 1 and 2 of the list (all movies shown).
    CMediaRenameOptionsPage page({1, 2});
    page.show();
    Type(page, CMediaRenameOptionsPage::IdFormat, QStringLiteral("%T"));
    // The scopes give movie indexes in the order of the view's rows, whichever scope is ticked on
    // the page.
    EXPECT_EQ(page.MoviesOfScope(CMediaRenameOptionsPage::ScopeAll), QVector<int>({first, second, third}));
    EXPECT_EQ(page.MoviesOfScope(CMediaRenameOptionsPage::ScopeResults), QVector<int>({third}));
    Click(page, CMediaRenameOptionsPage::IdRename);

    // The checks follow the click without waiting, so the run must be finished when the click
    // returns. Each movie takes two rows, its message and an empty one, and "Done." closes the
    // log: 2 * 2 + 1 = 5 rows.
    EXPECT_EQ(LogLines(page), QStringList({QStringLiteral("Renamed %1 to Beta.avi...").arg(tree->path("M/b.avi")),
                                           QString(),
                                           QStringLiteral("Renamed %1 to Gamma.avi...").arg(tree->path("M/c.avi")),
                                           QString(), QStringLiteral("Done.")}));
    // Sorting by name is case-sensitive here, so "a.avi" comes after the names with capitals. It
    // keeps its name because row 0 was not selected.
    EXPECT_EQ(QDir(tree->path("M")).entryList(QDir::Files, QDir::Name),
              QStringList({"Beta.avi", "Beta.srt", "Gamma.avi", "a.avi"}));
    EXPECT_EQ(Store().location[second], tree->path("M/Beta.avi"));
    EXPECT_EQ(Store().location[first], tree->path("M/a.avi"));
    EXPECT_TRUE(QFile::exists(database));
    EXPECT_EQ(DatabaseModified, 0);
    EXPECT_TRUE(page.GetDlgItem(CMediaRenameOptionsPage::IdRename)->isEnabled());

    // Nothing to do the second time: the log says so and the file is not
    // written again.
    QFile::remove(database);
    // With all movies in scope this run still has work to do: Alpha was not selected before. It
    // renames one file, skips two and writes the database; only the click after it finds nothing
    // to rename.
    Click(page, CMediaRenameOptionsPage::IdScopeAll);
    Click(page, CMediaRenameOptionsPage::IdRename);
    // Three movies with two rows each plus the last line make 7. The 5 rows of the first run are
    // not counted in, so each run starts with an empty log.
    EXPECT_EQ(page.Log()->count(), 7);
    EXPECT_EQ(LogLines(page).value(0), QStringLiteral("Renamed %1 to Alpha.avi...").arg(tree->path("M/a.avi")));
    EXPECT_TRUE(LogLines(page).value(2).endsWith(QStringLiteral("Beta.avi is already fine: Skipping...")));
    EXPECT_TRUE(QFile::exists(database));
    // The file is removed so that its absence after the next click proves that nothing was
    // written.
    QFile::remove(database);
    Click(page, CMediaRenameOptionsPage::IdRename);
    EXPECT_FALSE(QFile::exists(database));

    // A database file that cannot be written is reported in the log, and
    // the changes stay marked as unsaved.
    QDir().mkpath(database);
    // Without a new title all files would be fine already and the run would not try to write. The
    // change forces a rename from Alpha.avi to Delta.avi, and with it a save.
    Store().title[first] = QStringLiteral("Delta");
    Click(page, CMediaRenameOptionsPage::IdRename);
    EXPECT_EQ(LogLines(page).value(0), QStringLiteral("Renamed %1 to Delta.avi...").arg(tree->path("M/Alpha.avi")));
    // The error takes the place of "Done." as the last row. The file on disk has been renamed all
    // the same.
    EXPECT_EQ(LogLines(page).last(), QStringLiteral("Unable to write database ") + database);
    EXPECT_EQ(DatabaseModified, 1);
}

// Pairs the id of a control on a page with the number of the language text it must show.
struct NumberedControl
{
    int control;
    int text;
};
// The ids are unique only within a page: 1440 is in this table with text 5304 and in the next one
// with text 4153. Each table is therefore valid only for its own page.
const NumberedControl kPlayerTexts[] = {{1481, 5302}, {1483, 5303}, {1440, 5304},
                                        {1482, 5305}, {1113, 5058}, {1115, 5625}};
const NumberedControl kMediaInfoTexts[] = {{1443, 4151}, {1439, 4152}, {1440, 4153}, {1441, 4154}};
const NumberedControl kRenameTexts[] = {
    {1290, 5111}, {1236, 5112}, {1282, 5113}, {1293, 5508}, {1285, 5114}, {1292, 5132}, {1294, 5674}, {1283, 5115},
    {1286, 5116}, {1295, 5151}, {1301, 5295}, {1284, 5117}, {1287, 5118}, {1296, 5152}, {1300, 5269}, {1288, 5119},
    {1289, 5120}, {1297, 5153}, {1299, 5571}, {1281, 5121}, {1280, 5124}, {1478, 5262}, {1039, 5263}, {1040, 5264},
};

TEST_F(MediaOptionPagesGuiTest, ControlsTakeTheirNumberedTexts)
{
    // The order must match that of the pages array below, since both are read with the same index.
    const std::span<const NumberedControl> tables[] = {kPlayerTexts, kMediaInfoTexts, kRenameTexts};
    QByteArray file;
    for (const auto& table : tables) {
        // Each text names its own number, for example "5302=T5302". A control that took the wrong
        // number then shows it in the failure message.
        for (const NumberedControl& pair : table)
            file += QByteArray::number(pair.text) + "=T" + QByteArray::number(pair.text) + "\r\n";
    }
    tree->writeFile(QStringLiteral("languages/German.lng"), file);
    LanguageTable& language = LanguageTable::Instance();
    // The folder is set before the language is chosen, so that the selection finds the German.lng
    // written above. The pages are built after both.
    language.SetLanguagesFolder(tree->path(QStringLiteral("languages")));
    language.SelectLanguage(3);
    ASSERT_TRUE(language.IsNotEnglish());

    CPlayerOptionsPage player;
    CMediaInfoOptionsPage mediaInfo;
    CMediaRenameOptionsPage rename;
    COptionsPage* const pages[] = {&player, &mediaInfo, &rename};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(pages[i]->OnSetActive());
        for (const NumberedControl& pair : tables[i]) {
            QWidget* control = pages[i]->GetDlgItem(pair.control);
            // A group box keeps its caption as a title and has no "text" property. The other
            // controls are read through that property, whatever their class.
            auto* box = qobject_cast<QGroupBox*>(control);
            EXPECT_EQ(box ? box->title() : control->property("text").toString(), QStringLiteral("T%1").arg(pair.text))
                << pair.control;
        }
    }
    // The language table is one object for the whole process, so the language is put back for the
    // tests that run later.
    language.SelectLanguage(0);
}

TEST_F(MediaOptionPagesGuiTest, Screenshots)
{
    Settings().ExternalPlayerFilePath = QStringLiteral("/usr/bin/mpv");
    Settings().ExternalPlayerParameters = QStringLiteral("--fs %FILEPATH%");
    Settings().UseExternalPlayer = 1;
    Settings().MediaInfoPath = QStringLiteral("/usr/bin/mediainfo");
    CPlayerOptionsPage player;
    player.show();
    Screenshot(player, QStringLiteral("MediaPlayerOptionsPage"));
    CMediaInfoOptionsPage mediaInfo;
    mediaInfo.show();
    Screenshot(mediaInfo, QStringLiteral("MediaInfoOptionsPage"));

    const int movie = Movie(QStringLiteral("Alpha"), QStringLiteral("M/a.avi"));
    Store().year[movie] = QStringLiteral("2009");
    Store().country[movie] = QStringLiteral("USA");
    // Same title and folder as the first movie but without a year or country, so the log in the
    // picture covers two records that differ in what they have filled in.
    Movie(QStringLiteral("Alpha"), QStringLiteral("M/b.avi"));
    CMediaRenameOptionsPage rename;
    rename.show();
    // The page was built without selected rows, so the "all" scope is what brings both movies into
    // the run.
    Click(rename, CMediaRenameOptionsPage::IdScopeAll);
    Click(rename, CMediaRenameOptionsPage::IdRename);
    Screenshot(rename, QStringLiteral("MediaRenameOptionsPage"));
}

} // namespace
