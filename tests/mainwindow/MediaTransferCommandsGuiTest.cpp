// "Copy Media File To..." and "Move Media File To..." in the real main
// window over the fixture collection: the picked folder gets the selected
// movies' media and side files, a move re-points exactly the movies whose
// media moved (and saves them at once), a name at the target is
// asked about, nothing found gives its message, and Cancel does nothing.
#include "mainwindow/dialog/MainDialog.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "app/ProgramOwnTexts.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/editing/MediaTransferCommands.h"
#include "tests/collection/support/FixtureCollection.h"
#include "tests/mainwindow/support/MainWindowFixture.h"
#include "ui/CFancyButton.h"
#include "ui/FancyMessageBox.h"
#include "ui/ProgressWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QTest>

using namespace Fixture;

namespace {

// Fixture for transfer commands run without a user. SetUp() replaces the message box, the folder
// picker and the conflict question with lambdas that record what they were asked and return a
// preset answer. A test sets folderAnswer, conflictAnswer or messageAnswer, dispatches a command,
// then reads pickerTitles, asked and messages.
class MediaTransferCommandsTest : public FixtureWindowTest
{
protected:
    void SetUp() override
    {
        FixtureWindowTest::SetUp();
        // The lambda reads messageAnswer when a box appears, so a test can change the answer
        // between two commands in one run.
        SetFancyMessageBoxHook([this](const FancyMessageRequest& request) {
            messages << request.text;
            return messageAnswer;
        });
        QDir().mkpath(tree.path(QStringLiteral("films")));
        QDir().mkpath(tree.path(QStringLiteral("target")));
        // The chooser's return value is the picked folder; an empty one counts as the picker's
        // Cancel.
        MediaTransferCommands::SetFolderChooser([this](QWidget*, const QString& title, const QString&) {
            pickerTitles << title;
            return folderAnswer;
        });
        // While this hook is set, the window's own question does not appear and nothing about
        // conflicts reaches messages. Tests that need the real question pass an empty function
        // instead.
        MediaTransferCommands::SetConflictQuestion([this](const QString& path, bool, bool) {
            asked << path;
            return conflictAnswer;
        });
    }
    // The hooks outlive a test unless cleared, and they capture this fixture or a test's locals,
    // so they must go before those objects do.
    void TearDown() override
    {
        MediaTransferCommands::SetFolderChooser({});
        MediaTransferCommands::SetConflictQuestion({});
        SetFancyMessageBoxHook({});
        FixtureWindowTest::TearDown();
    }

    QString film(const QString& name) const { return tree.path(QStringLiteral("films/") + name); }
    // Without a name this is the folder itself, with no trailing slash; with "Heat.mkv" it is
    // target/Heat.mkv.
    QString target(const QString& name = QString()) const
    {
        return tree.path(QStringLiteral("target") + (name.isEmpty() ? QString() : QStringLiteral("/") + name));
    }
    // Opening with WriteOnly empties an existing file first. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void write(const QString& path, const QByteArray& bytes) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A file that cannot be opened gives "<missing>", so it is never mistaken for an empty one.
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // The first movie goes through SelectRow(), then the loop adds whole rows with Select, which
    // keeps the rows already chosen. Movies are store indexes and must be turned into view rows.
    // The list must not be empty, since front() is read unconditionally.
    static void Select(MainDialog& dialog, const std::vector<int>& movies)
    {
        CollectionListView& list = *dialog.List();
        dialog.SelectRow(GetRowOfMovie(movies.front()));
        for (const int movie : movies)
            list.selectionModel()->select(list.model()->index(GetRowOfMovie(movie), 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    QString folderAnswer;
    QStringList pickerTitles;
    QStringList asked;
    // With Skip as the default, a file already at the target survives unless a test chooses
    // otherwise.
    TransferConflictAnswer conflictAnswer = TransferConflictAnswer::Skip;
};

// One move covers three outcomes: Alien travels with its side file, Heat meets a file of the same
// name and is skipped, and Amelie's media does not exist.
TEST_F(MediaTransferCommandsTest, AMoveRepointsTheMoviesWhoseMediaMoved)
{
    // The checks compare absolute paths, so locations must not be stored in relative form.
    Settings().UseRelativePathsForPlayingMovies = 0;
    run([&](MainDialog& dialog) {
        write(film(QStringLiteral("Alien.mkv")), "alien");
        write(film(QStringLiteral("Alien.nfo")), "alien nfo");
        write(film(QStringLiteral("Heat.mkv")), "heat");
        write(target(QStringLiteral("Heat.mkv")), "another heat");
        Store().location[Alien] = film(QStringLiteral("Alien.mkv"));
        Store().location[Heat] = film(QStringLiteral("Heat.mkv"));
        Store().location[Amelie] = film(QStringLiteral("Gone.mkv"));
        // Cleared after the direct store edits, so a change the move left unsaved would show as
        // non-zero below.
        DatabaseModified = 0;
        Select(dialog, {Alien, Heat, Amelie});

        folderAnswer = target();
        ASSERT_TRUE(dialog.Dispatch().Dispatch(MediaTransferCommands::MoveCommand));
        EXPECT_EQ(pickerTitles, QStringList{GetText(8051)});
        // Only Heat.mkv has a namesake at the target, so neither Alien file may raise a question.
        EXPECT_EQ(asked, QStringList{target(QStringLiteral("Heat.mkv"))});
        // One missing file among several gives no message here; the next test shows the message
        // for a selection where nothing is found.
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
        EXPECT_EQ(Store().location[Alien], target(QStringLiteral("Alien.mkv")));
        EXPECT_EQ(Store().location[Heat], film(QStringLiteral("Heat.mkv"))) << "skipped: it stays";
        EXPECT_EQ(Store().location[Amelie], film(QStringLiteral("Gone.mkv"))) << "not found: it stays";
        EXPECT_TRUE(QFileInfo::exists(target(QStringLiteral("Alien.nfo"))));
        EXPECT_TRUE(QFileInfo::exists(film(QStringLiteral("Heat.mkv"))));
        // The new place is saved at once, and the run's journal is gone.
        EXPECT_EQ(DatabaseModified, 0);
        // Reading the file itself proves the save, which the cleared flag alone could not.
        EXPECT_TRUE(Utf16FileText(FileBytes(dataPath(QStringLiteral("kivo.dat")))).contains(target(QStringLiteral("Alien.mkv"))));
        EXPECT_FALSE(QFileInfo::exists(dataPath(QStringLiteral("media-transfer.journal"))));
        EXPECT_TRUE(dialog.isEnabled());

        // A copy changes no record, and the folder picker's Cancel does nothing.
        DatabaseModified = 0;
        // Alien now lives in the target folder, so the copy starts from the place the move
        // recorded.
        Select(dialog, {Alien});
        folderAnswer = tree.path(QStringLiteral("copies"));
        QDir().mkpath(folderAnswer);
        ASSERT_TRUE(dialog.Dispatch().Dispatch(MediaTransferCommands::CopyCommand));
        EXPECT_TRUE(QFileInfo::exists(folderAnswer + QStringLiteral("/Alien.mkv")));
        EXPECT_TRUE(QFileInfo::exists(folderAnswer + QStringLiteral("/Alien.nfo")));
        // The record still names target/Alien.mkv, not the new file in copies.
        EXPECT_EQ(Store().location[Alien], target(QStringLiteral("Alien.mkv")));
        EXPECT_EQ(DatabaseModified, 0);
        folderAnswer.clear();
        ASSERT_TRUE(dialog.Dispatch().Dispatch(MediaTransferCommands::MoveCommand));
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_EQ(DatabaseModified, 0);
    });
}

TEST_F(MediaTransferCommandsTest, NothingOnDiskAndFailuresAreReported)
{
    run([&](MainDialog& dialog) {
        Store().location[Alien] = film(QStringLiteral("Gone.mkv"));
        Select(dialog, {Alien});
        folderAnswer = target();
        ASSERT_TRUE(dialog.Dispatch().Dispatch(MediaTransferCommands::MoveCommand));
        // Comparing the whole list also proves that the message came exactly once.
        EXPECT_EQ(messages, QStringList{GetText(4306)});

        // The target is no folder: the error names the file and the reason.
        messages.clear();
        write(film(QStringLiteral("Alien.mkv")), "alien");
        Store().location[Alien] = film(QStringLiteral("Alien.mkv"));
        // The picked "folder" is the path of a regular file, so nothing can be created inside it.
        folderAnswer = film(QStringLiteral("Alien.mkv"));
        ASSERT_TRUE(dialog.Dispatch().Dispatch(MediaTransferCommands::CopyCommand));
        ASSERT_EQ(messages.size(), 1);
        // Only the fixed beginning is compared, since the reason that follows can differ between
        // systems.
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Error while copying Media Files:|")))
            << messages[0].toStdString();
        EXPECT_EQ(Store().location[Alien], film(QStringLiteral("Alien.mkv")));

        // The window's own question for a name at the target: Yes replaces it.
        MediaTransferCommands::SetConflictQuestion({});
        messages.clear();
        // The two files have different bytes, "older" and "alien", so the content read later tells
        // which one won.
        write(target(QStringLiteral("Alien.mkv")), "older");
        folderAnswer = target();
        // The window's question is itself a message box, so it is answered through messageAnswer
        // and lands in messages.
        messageAnswer = FancyResultYes;
        ASSERT_TRUE(dialog.Dispatch().Dispatch(MediaTransferCommands::MoveCommand));
        // The single entry is the question; a successful move adds no message.
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(target(QStringLiteral("Alien.mkv")))) << messages[0].toStdString();
        QFile moved(target(QStringLiteral("Alien.mkv")));
        ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
        EXPECT_EQ(moved.readAll(), "alien");
        EXPECT_EQ(Store().location[Alien], target(QStringLiteral("Alien.mkv")));
    });
}

// The progress window's Abort button takes clicks while the main window
// waits: clicked at the first question, no further file travels.
TEST_F(MediaTransferCommandsTest, AbortInTheProgressWindowStopsTheRun)
{
    Settings().UseRelativePathsForPlayingMovies = 0;
    run([&](MainDialog& dialog) {
        // Both names exist at the target, so a run that is not aborted would ask twice.
        for (const QString& name : {QStringLiteral("Alien.mkv"), QStringLiteral("Heat.mkv")}) {
            write(film(name), "ours");
            write(target(name), "theirs");
        }
        Store().location[Alien] = film(QStringLiteral("Alien.mkv"));
        Store().location[Heat] = film(QStringLiteral("Heat.mkv"));
        Select(dialog, {Alien, Heat});
        bool abortUsable = false;
        // Replaces the fixture's hook with one that presses Abort from inside the question, while
        // the transfer is still under way.
        MediaTransferCommands::SetConflictQuestion([&](const QString& path, bool, bool) {
            asked << path;
            // The progress window is looked up as a child of the main window. If it is not found,
            // abortUsable stays false and the check below fails.
            ProgressWindow* progress = dialog.findChild<ProgressWindow*>();
            if (progress && progress->AbortButton()) {
                abortUsable = progress->AbortButton()->isEnabled();
                QTest::mouseClick(progress->AbortButton(), Qt::LeftButton);
            }
            return TransferConflictAnswer::Skip;
        });
        folderAnswer = target();
        ASSERT_TRUE(dialog.Dispatch().Dispatch(MediaTransferCommands::MoveCommand));
        EXPECT_TRUE(abortUsable);
        EXPECT_EQ(asked.size(), 1) << asked.join(u' ').toStdString();
        // Neither record may change: one movie was skipped by the answer, the other was never
        // reached.
        EXPECT_EQ(Store().location[Alien], film(QStringLiteral("Alien.mkv")));
        EXPECT_EQ(Store().location[Heat], film(QStringLiteral("Heat.mkv")));
        EXPECT_TRUE(QFileInfo::exists(film(QStringLiteral("Alien.mkv"))));
        EXPECT_TRUE(QFileInfo::exists(film(QStringLiteral("Heat.mkv"))));
        // The main window must be usable again after an aborted run too.
        EXPECT_TRUE(dialog.isEnabled());
    });
}

// A folder picked through a symbolic link (~/Videos -> /data/Videos) is the
// folder it leads to.
TEST_F(MediaTransferCommandsTest, APickedFolderReachedThroughALinkIsUsed)
{
    Settings().UseRelativePathsForPlayingMovies = 0;
    run([&](MainDialog& dialog) {
        write(film(QStringLiteral("Alien.mkv")), "alien");
        Store().location[Alien] = film(QStringLiteral("Alien.mkv"));
        Select(dialog, {Alien});
        const QString link = tree.path(QStringLiteral("Videos"));
        ASSERT_TRUE(QFile::link(target(), link));
        folderAnswer = link;
        ASSERT_TRUE(dialog.Dispatch().Dispatch(MediaTransferCommands::MoveCommand));
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
        // The expected path starts from the canonical target, because the temporary tree may
        // itself lie behind a link.
        const QString moved = QFileInfo(target()).canonicalFilePath() + QStringLiteral("/Alien.mkv");
        EXPECT_EQ(Store().location[Alien], moved);
        EXPECT_TRUE(QFileInfo(moved).isFile());
        EXPECT_FALSE(QFileInfo::exists(film(QStringLiteral("Alien.mkv"))));
    });
}

// The window's question for a side file says that only that file stays
// (the media has already travelled), unlike the one for the media.
TEST_F(MediaTransferCommandsTest, TheQuestionForASideFileSaysOnlyItStays)
{
    Settings().UseRelativePathsForPlayingMovies = 0;
    run([&](MainDialog& dialog) {
        // Brings back the window's own question, whose wording is under test.
        MediaTransferCommands::SetConflictQuestion({});
        write(film(QStringLiteral("Alien.mkv")), "alien");
        write(film(QStringLiteral("Alien.nfo")), "alien nfo");
        // Only the side file's name is taken, so the media moves without a question and the one
        // message must concern Alien.nfo.
        write(target(QStringLiteral("Alien.nfo")), "their nfo");
        Store().location[Alien] = film(QStringLiteral("Alien.mkv"));
        Select(dialog, {Alien});
        folderAnswer = target();
        messageAnswer = FancyResultNo;
        ASSERT_TRUE(dialog.Dispatch().Dispatch(MediaTransferCommands::MoveCommand));
        const QString quoted = QStringLiteral("\"%1\"").arg(target(QStringLiteral("Alien.nfo")));
        EXPECT_EQ(messages, QStringList{FormatText(ProgramText::SideFileAtTarget, QStringLiteral("%s"), quoted)});
        // If both texts were equal, the check above could not tell which question was asked.
        EXPECT_NE(GetText(ProgramText::SideFileAtTarget), GetText(ProgramText::MediaNameAtTarget));
        EXPECT_EQ(Store().location[Alien], target(QStringLiteral("Alien.mkv")));
        // After No both side files remain: theirs at the target and ours beside the old media
        // place.
        EXPECT_EQ(read(target(QStringLiteral("Alien.nfo"))), "their nfo");
        EXPECT_TRUE(QFileInfo::exists(film(QStringLiteral("Alien.nfo"))));
    });
}

} // namespace
