// The playlist editor offscreen: building a playlist from a single video,
// relative entries, editing an existing playlist, the buttons' states, Add
// Folder, Cancel, a failed write, and a screenshot.
#include "media/widgets/CPlayListEditor.h"

#include "app/AppMessageBox.h"
#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "tests/support/TempTree.h"
#include "tests/support/ScreenshotFolder.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Runs the dialog without anyone at the screen: message boxes and file choosers are replaced by
// functions that record what they were given and answer at once. A real modal box would block the
// test.
class PlayListEditorGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tests compare English texts such as "No Media Files found...", so the built-in
        // language has to be loaded first.
        LanguageTable::Instance().LoadBuiltInTexts();
        // The handler captures this fixture, so it must be swapped back in TearDown() before the
        // fixture is destroyed.
        m_previousHandler = SetAppMessageBoxHandler([this](const QString& text, unsigned) {
            messages.append(text);
            return 1;
        });
        Relative(false);
    }
    void TearDown() override
    {
        SetAppMessageBoxHandler(m_previousHandler);
        Relative(false);
        // Adding files stores the chosen folder in the shared settings, where a later test would
        // find it.
        UpdateSettings([](AppSettings& settings) { settings.BrowseHD.clear(); });
    }

    static void Relative(bool on)
    {
        UpdateSettings([on](AppSettings& settings) { settings.UseRelativePathsForPlayingMovies = on ? 1 : 0; });
    }

    // Answers the next file dialog with these files and records the folder
    // it opened in.
    void Choose(CPlayListEditor& editor, const QStringList& files)
    {
        // The file list is copied into the chooser, so the caller's temporary list may go away.
        // The same answer is given each time until another chooser is set.
        editor.SetFileChooser([this, files](QWidget*, const QString& folder, const QString& filter) {
            openedIn = folder;
            offeredFilter = filter;
            return files;
        });
    }

    // The assertion leaves only this helper, so a test goes on after a missing button, with the
    // failure recorded.
    static void Click(CPlayListEditor& editor, int id)
    {
        QPushButton* button = editor.Button(id);
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // The exact bytes expected of a saved playlist: UTF-8, CRLF after every entry including the
    // last, and no #EXTM3U header.
    static QByteArray Lines(const QStringList& lines)
    {
        QByteArray bytes;
        for (const QString& line : lines)
            bytes += line.toUtf8() + "\r\n";
        return bytes;
    }

    QStringList messages;
    QString openedIn;
    QString offeredFilter;

private:
    AppMessageBoxHandler m_previousHandler;
};

TEST_F(PlayListEditorGuiTest, SingleVideoBecomesAPlaylist)
{
    TempTree tree;
    tree.writeFile("M/Film-cd1.avi", "1");
    tree.writeFile("M/Film-cd2.avi", "2");
    const QString first = tree.path("M/Film-cd1.avi");
    const QString second = tree.path("M/Film-cd2.avi");

    CPlayListEditor editor(first);
    EXPECT_EQ(editor.Rows(), QStringList{first});
    Choose(editor, {second});
    Click(editor, CPlayListEditor::IdAdd);
    EXPECT_EQ(openedIn, tree.path("M"));                 // the first row's folder, kept as BrowseHD
    EXPECT_EQ(SettingsSnapshot().BrowseHD, tree.path("M"));
    EXPECT_TRUE(offeredFilter.startsWith("All Supported Files (*.avi *.mpg"));
    EXPECT_TRUE(offeredFilter.contains(";;All files (*.*)"));
    EXPECT_EQ(editor.Rows(), (QStringList{first, second}));
    EXPECT_EQ(editor.List()->currentRow(), 1);

    Click(editor, CPlayListEditor::IdOk);
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    // The playlist takes the name of the video with the extension replaced, and becomes the
    // movie's new media path.
    EXPECT_EQ(editor.MediaPath(), tree.path("M/Film-cd1.m3u"));
    EXPECT_EQ(tree.readFile("M/Film-cd1.m3u"), Lines({first, second}));
    // The video the playlist was named after must survive the save unchanged.
    EXPECT_EQ(tree.readFile("M/Film-cd1.avi"), QByteArray("1"));
}

TEST_F(PlayListEditorGuiTest, RelativeEntries)
{
    // This must come before the editor is built, because the row for the given video is already
    // relative when the constructor returns.
    Relative(true);
    TempTree tree;
    tree.writeFile("M/Film-cd1.avi", "1");
    tree.writeFile("M/Sub/Film-cd2.avi", "2");
    tree.writeFile("Other/Film-cd3.avi", "3");

    CPlayListEditor editor(tree.path("M/Film-cd1.avi"));
    EXPECT_EQ(editor.Rows(), QStringList{"Film-cd1.avi"});
    Choose(editor, {tree.path("M/Sub/Film-cd2.avi"), tree.path("Other/Film-cd3.avi")});
    Click(editor, CPlayListEditor::IdAdd);
    EXPECT_EQ(editor.PlaylistFolder(), tree.path("M"));
    // Inside the playlist's folder relative, outside it absolute.
    EXPECT_EQ(editor.Rows(), (QStringList{"Film-cd1.avi", "Sub/Film-cd2.avi", tree.path("Other/Film-cd3.avi")}));
    Click(editor, CPlayListEditor::IdOk);
    EXPECT_EQ(editor.MediaPath(), tree.path("M/Film-cd1.m3u"));
    EXPECT_EQ(tree.readFile("M/Film-cd1.m3u"),
              Lines({"Film-cd1.avi", "Sub/Film-cd2.avi", tree.path("Other/Film-cd3.avi")}));
}

TEST_F(PlayListEditorGuiTest, ExistingPlaylistAndButtons)
{
    TempTree tree;
    tree.writeFile("M/x.m3u", "#EXTM3U\r\na.avi\r\n\r\n#EXTINF:1,b\r\nb.avi\r\nc.avi\r\n");
    CPlayListEditor editor(tree.path("M/x.m3u"));
    // Blank lines and lines starting with # are not shown as rows, so six lines in the file give
    // three entries.
    EXPECT_EQ(editor.Rows(), (QStringList{"a.avi", "b.avi", "c.avi"}));
    QPushButton* up = editor.Button(CPlayListEditor::IdUp);
    QPushButton* down = editor.Button(CPlayListEditor::IdDown);
    QPushButton* remove = editor.Button(CPlayListEditor::IdRemove);
    // The first row starts out selected. Up is off on the first row and Down on the last, so the
    // selection alone decides what a click may do.
    EXPECT_EQ(editor.List()->currentRow(), 0);
    EXPECT_FALSE(up->isEnabled());
    EXPECT_TRUE(down->isEnabled());
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_TRUE(editor.Button(CPlayListEditor::IdAdd)->isEnabled());

    // A move swaps the entry with its neighbour and the selection follows it. Starting from a, b,
    // c, two clicks carry a.avi from row 0 to row 2, where Down switches itself off.
    Click(editor, CPlayListEditor::IdDown);
    EXPECT_EQ(editor.Rows(), (QStringList{"b.avi", "a.avi", "c.avi"}));
    EXPECT_EQ(editor.List()->currentRow(), 1);
    Click(editor, CPlayListEditor::IdDown);
    EXPECT_EQ(editor.List()->currentRow(), 2);
    EXPECT_FALSE(down->isEnabled());
    EXPECT_TRUE(up->isEnabled());
    EXPECT_EQ(editor.Rows(), (QStringList{"b.avi", "c.avi", "a.avi"}));
    Click(editor, CPlayListEditor::IdUp);
    EXPECT_EQ(editor.Rows(), (QStringList{"b.avi", "a.avi", "c.avi"}));
    EXPECT_EQ(editor.List()->currentRow(), 1);

    editor.List()->setCurrentRow(2);
    Click(editor, CPlayListEditor::IdRemove);        // the last row: the new last row is selected
    EXPECT_EQ(editor.Rows(), (QStringList{"b.avi", "a.avi"}));
    EXPECT_EQ(editor.List()->currentRow(), 1);
    // Removing a row that is not the last keeps the row number, so the entry that moves up is
    // selected. With one entry left it is both first and last, and neither move is possible.
    editor.List()->setCurrentRow(0);
    Click(editor, CPlayListEditor::IdRemove);
    EXPECT_EQ(editor.Rows(), QStringList{"a.avi"});
    EXPECT_EQ(editor.List()->currentRow(), 0);
    EXPECT_FALSE(up->isEnabled());
    EXPECT_FALSE(down->isEnabled());

    Click(editor, CPlayListEditor::IdOk);            // only the shown lines are written back
    EXPECT_EQ(editor.MediaPath(), tree.path("M/x.m3u"));
    EXPECT_EQ(tree.readFile("M/x.m3u"), Lines({"a.avi"}));
}

TEST_F(PlayListEditorGuiTest, AddFolderCancelAndFailures)
{
    TempTree tree;
    tree.writeFile("OnlyLists/a.m3u", "x\r\n");
    QDir().mkpath(tree.path("OnlyLists/Sub"));
    // The second part is created first, so the order of creation cannot produce the sorted rows
    // expected below.
    tree.writeFile("Parts/b-cd2.mkv", "2");
    tree.writeFile("Parts/a-cd1.mkv", "1");
    tree.writeFile("Parts/notes.txt", "n");
    tree.writeFile("Parts/list.m3u", "x\r\n");

    // Braces are needed here: with parentheses the line would declare a function instead of an
    // editor.
    CPlayListEditor editor{QString()};
    EXPECT_TRUE(editor.Rows().isEmpty());
    EXPECT_FALSE(editor.Button(CPlayListEditor::IdRemove)->isEnabled());
    // This folder holds just a playlist and an empty subfolder. Playlists do not count as media
    // for Add Folder, so the user gets a message and the list stays empty.
    editor.SetFolderChooser([&tree](QWidget*, const QString&) { return tree.path("OnlyLists"); });
    Click(editor, CPlayListEditor::IdAddFolder);
    EXPECT_EQ(messages, QStringList{"No Media Files found..."});
    EXPECT_TRUE(editor.Rows().isEmpty());

    editor.SetFolderChooser([&tree](QWidget*, const QString&) { return tree.path("Parts"); });
    Click(editor, CPlayListEditor::IdAddFolder);
    // The text file and the playlist are left out, and the parts come in name order. The message
    // count stays at 1, so this second folder raised no complaint.
    EXPECT_EQ(editor.Rows(), (QStringList{tree.path("Parts/a-cd1.mkv"), tree.path("Parts/b-cd2.mkv")}));
    EXPECT_EQ(messages.size(), 1);
    // A movie without a path gets the playlist beside its first part.
    Click(editor, CPlayListEditor::IdOk);
    EXPECT_EQ(editor.MediaPath(), tree.path("Parts/a-cd1.m3u"));
    EXPECT_EQ(tree.readFile("Parts/a-cd1.m3u"), Lines({tree.path("Parts/a-cd1.mkv"), tree.path("Parts/b-cd2.mkv")}));

    // Cancel hands back the path it was given.
    tree.writeFile("M/Film.avi", "f");
    CPlayListEditor cancelled(tree.path("M/Film.avi"));
    Choose(cancelled, {tree.path("Parts/a-cd1.mkv")});
    Click(cancelled, CPlayListEditor::IdAdd);
    // Rejecting after a change must discard the added row, write no playlist and keep the original
    // path.
    cancelled.reject();
    EXPECT_EQ(cancelled.MediaPath(), tree.path("M/Film.avi"));
    EXPECT_FALSE(QFile::exists(tree.path("M/Film.m3u")));

    // OK with an empty list changes nothing.
    CPlayListEditor empty(tree.path("M/Film.avi"));
    // The rows are cleared directly on the widget, so OK has to look at the list as it stands when
    // clicked.
    empty.List()->clear();
    Click(empty, CPlayListEditor::IdOk);
    EXPECT_EQ(empty.result(), QDialog::Accepted);
    EXPECT_EQ(empty.MediaPath(), tree.path("M/Film.avi"));

    // A playlist that cannot be written does not become the movie's path.
    messages.clear();
    // The folder does not exist, so saving has to fail. The row still appears, which shows that
    // the constructor does not require the video to be there.
    CPlayListEditor failing(tree.path("Gone/Film.avi"));
    EXPECT_EQ(failing.Rows(), QStringList{tree.path("Gone/Film.avi")});
    Click(failing, CPlayListEditor::IdOk);
    // The failure is reported once and the dialog is not accepted, so a caller that tests the
    // result will not take over a playlist that was not written.
    EXPECT_EQ(messages.size(), 1);
    EXPECT_NE(failing.result(), QDialog::Accepted);
    EXPECT_EQ(failing.MediaPath(), tree.path("Gone/Film.avi"));
}

TEST_F(PlayListEditorGuiTest, Screenshot)
{
    TempTree tree;
    // The entries need not exist on disk, since the editor shows the lines as they are written in
    // the playlist.
    tree.writeFile("M/x.m3u", "/films/Heat/Heat-cd1.avi\r\n/films/Heat/Heat-cd2.avi\r\n/films/Heat/Heat-cd3.avi\r\n");
    CPlayListEditor editor(tree.path("M/x.m3u"));
    // The middle row leaves both Up and Down enabled in the picture.
    editor.List()->setCurrentRow(1);
    editor.show();
    // Waits until the window is really shown, so that the layout is done before the picture is
    // taken.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    const QImage shot = editor.grab().toImage();
    // A rough check that the dialog was laid out at a usable width. The saved image is for looking
    // at and is not compared with anything.
    EXPECT_GT(shot.width(), 300);
    EXPECT_TRUE(shot.save(ScreenshotFolder() + QStringLiteral("/PlayListEditor.png")));
}

} // namespace
