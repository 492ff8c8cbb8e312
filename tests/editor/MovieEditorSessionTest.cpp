// One run of the movie editor without its window: end codes, "Add and
// Continue", stepping, the already-stored question and the pictures.
#include "editor/model/EditorControlIds.h"
#include "editor/model/EditorPictureCommands.h"
#include "editor/model/MovieEditorSession.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "collection/RecordOperations.h"
#include "tests/collection/support/DatabaseTestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace {
using namespace EditorId;

// The default colour is an opaque blue. The image has 8 by 12 pixels, enough to be saved as a JPEG
// and loaded again.
Picture SmallPicture(QRgb colour = 0xFF2040A0)
{
    QImage image(8, 12, QImage::Format_RGB32);
    image.fill(colour);
    return Picture(image);
}

// Each test gets a fresh small store and drives a model and a session as the window's driver
// would: set the slot, mode and id on the model, open the session, change the model or the
// session's pictures, then end with Ok or Cancel. The tests read the returned end code first, then
// the store and the picture files, to tell what was really written from what changed only in
// memory.
class MovieEditorSessionTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        BuildSmallStore(); // slots: 0 "The Movie", 1 free, 2 and 3 plain titles
        // The view is set by hand, because Next and Previous walk its rows and not the slots. With
        // the rows 0, 2, 3 a step from movie 0 lands on 2 and passes over the free slot 1.
        Views().AllMovieRows.clear();
        for (int movie : {0, 2, 3})
            Views().AllMovieRows.append(movie);
    }

    // The driver's set-up for adding (mode 0).
    void OpenForAdding()
    {
        // All of this has to be on the model before Open, which reads it. The id is one above the
        // last one given out, so it belongs to no stored movie yet.
        model.SetMovieIndex(FindFreeMovieSlot());
        model.SetEditMode(0);
        model.EnableAddAndContinue();
        model.SetMovieId(LastMovieId + 1);
        model.SetCollectionId(-1);
        session.Open();
    }
    // The driver's set-up for editing (mode 1).
    void OpenForEditing(int movie)
    {
        model.SetEditMode(1);
        model.SetMovieId(Store().movieId.Signed(movie));
        model.SetMovieIndex(movie);
        // The controls are filled from the record before Open, so that an untouched OK right
        // afterwards counts as no change and ends with Nothing.
        model.RecordToControls(movie);
        session.Open();
    }
    // File names carry the movie id padded to six digits: id 18 gives "/000018.jpg" below the
    // covers folder.
    static QString CoverPath(int movieId) { return GetCoversFolder() + QString::asprintf("/%06d.jpg", movieId); }

    MovieEditorModel model;
    // The session is built on the model above it, so the order of these two members matters: the
    // model is constructed first and destroyed last.
    MovieEditorSession session{model};
    int questions = 0;
};

// Both passes work on the same store. The Cancel pass comes first and uses up the free slot 1,
// which is why the exact slot numbers are checked in that pass alone. The titles differ between
// the passes, because a title stored by the first would count as already stored in the second.
TEST_F(MovieEditorSessionTest, AddAndContinueTwiceThenCancelOrOk)
{
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        MovieEditorModel run;
        MovieEditorSession runSession(run);
        run.SetMovieIndex(FindFreeMovieSlot());
        run.SetEditMode(0);
        run.EnableAddAndContinue();
        run.SetMovieId(LastMovieId + 1);
        runSession.Open();
        // Taken before anything is stored. The first movie goes into the free slot and leaves the
        // count as it is, the second is appended, so the count grows by one and not by two.
        const int slotCount = Store().SlotCount();
        run.SetTitle(ok ? QStringLiteral("First OK") : QStringLiteral("First"));
        ASSERT_TRUE(runSession.AddAndContinue());
        EXPECT_TRUE(run.GetTitle().isEmpty()) << "a cleared record for the next movie";
        run.SetTitle(ok ? QStringLiteral("Second OK") : QStringLiteral("Second"));
        ASSERT_TRUE(runSession.AddAndContinue());
        ASSERT_EQ(run.GetAddedMovieCount(), 2);
        const int first = run.GetAddedMovie(0);
        const int second = run.GetAddedMovie(1);
        EXPECT_EQ(Store().title[first], ok ? QStringLiteral("First OK") : QStringLiteral("First"));
        EXPECT_EQ(Store().title[second], ok ? QStringLiteral("Second OK") : QStringLiteral("Second"));
        if (!ok) {
            EXPECT_EQ(first, 1) << "the free slot is filled first";
            // A reused slot is reported as 1 and an appended one as 0, matching the growth of the
            // store by a single slot.
            EXPECT_EQ(run.GetAddedMovieReusedSlot(0), 1);
            EXPECT_EQ(run.GetAddedMovieReusedSlot(1), 0);
            EXPECT_EQ(Store().SlotCount(), slotCount + 1);
            EXPECT_EQ(runSession.Cancel(), EditorEnd::CancelledAfterStoring);
            // Cancel drops only the cleared third record. The two stored movies stay, and the
            // index goes back to the last of them.
            EXPECT_EQ(run.GetMovieIndex(), second);
        } else {
            run.SetTitle(QStringLiteral("Third"));
            EXPECT_EQ(runSession.Ok(), EditorEnd::AddedAfterContinue);
            // Ok does not store the third movie itself. It leaves the index one past the last
            // slot, the place where an appended movie will go.
            EXPECT_EQ(run.GetMovieIndex(), Store().SlotCount()) << "the driver adds the third one";
        }
        // The id was set once for the run, so the session has to move on to a new one after each
        // stored movie.
        EXPECT_NE(Store().movieId[first], Store().movieId[second]);
    }
}

TEST_F(MovieEditorSessionTest, EditingEndCodes)
{
    OpenForEditing(0);
    EXPECT_TRUE(model.EditingExisting());
    // Ok returns a code and leaves the session usable, so one test can call it again and again and
    // then go on stepping.
    EXPECT_EQ(session.Ok(), EditorEnd::Nothing);
    // A click on an actor is added on top of the normal end code and does not replace it.
    EXPECT_EQ(session.Ok(true), EditorEnd::Nothing + EditorEnd::ActorClicked);
    EXPECT_EQ(session.Cancel(), EditorEnd::Nothing);

    // A change, a step, then OK unchanged: 6; a change on the last one: 4.
    model.SetTitle(QStringLiteral("Changed"));
    // Stepping stores a changed record before it loads the next one. The step goes from row 0 to
    // row 1 of the view, which holds movie 2.
    ASSERT_TRUE(session.Next());
    EXPECT_EQ(Store().title[0], QStringLiteral("Changed"));
    EXPECT_EQ(model.GetMovieIndex(), 2);
    ASSERT_EQ(model.GetEditedMovieCount(), 1);
    EXPECT_EQ(model.GetEditedMovie(0), 0);
    EXPECT_EQ(session.Ok(), EditorEnd::SteppedOnly);
    // Nothing on movie 2 has changed, but the title of movie 0 is already in the store, and Cancel
    // cannot take that back. The code tells the caller so.
    EXPECT_EQ(session.Cancel(), EditorEnd::CancelledAfterStoring);
    ASSERT_TRUE(session.Next());
    EXPECT_EQ(model.GetEditedMovieCount(), 1) << "an unchanged record is not written";
    // At the end of the view Next returns false and leaves the index at 3, so the record on show
    // stays the current one.
    EXPECT_FALSE(session.Next()) << "the last row of the view";
    EXPECT_EQ(model.GetMovieIndex(), 3);
    model.SetYear(QStringLiteral("1999"));
    EXPECT_EQ(session.Ok(), EditorEnd::Changed);
    ASSERT_TRUE(session.Previous());
    EXPECT_EQ(model.GetMovieIndex(), 2);
    EXPECT_EQ(Store().year[3], QStringLiteral("1999"));
}

// No text field is touched, so the end code can come only from the picture flags. The test sets
// them by hand because it assigns the pictures directly, without the picture commands.
TEST_F(MovieEditorSessionTest, ACoverChangeAloneGivesFour)
{
    OpenForEditing(2);
    EditorPictures& pictures = session.Pictures();
    pictures.cover = SmallPicture();
    pictures.poster = SmallPicture();
    pictures.coverChanged = true;
    pictures.coverIsDefault = false;
    // With this setting on, the large poster is written to its own folder next to the cover.
    Settings().ImportPosters = 1;
    EXPECT_EQ(session.Ok(), EditorEnd::Changed);
    // Slot 2 of the small store holds movie id 18. Loading the file shows that it is a readable
    // picture and not just an existing name.
    EXPECT_TRUE(Picture().Load(CoverPath(18)));
    EXPECT_TRUE(Picture().Load(GetPostersFolder() + QStringLiteral("/000018.jpg")));
}

TEST_F(MovieEditorSessionTest, RemovedPicturesGoOnlyWhenStored)
{
    OpenForEditing(2);
    CreateFolderTree(GetCoversFolder());
    CreateFolderTree(GetBackdropsFolder());
    ASSERT_TRUE(SmallPicture().SaveJpeg(CoverPath(18)));
    const QString backdrop = GetBackdropsFolder() + QStringLiteral("/000018.jpg");
    ASSERT_TRUE(SmallPicture().SaveJpeg(backdrop));
    // The files were written after the session was opened, so the pictures have to be read again
    // before the session knows about them.
    session.LoadStoredPictures();
    EXPECT_FALSE(session.Pictures().coverIsDefault);
    EXPECT_FALSE(session.Pictures().noBackdrop);

    // Remove both, then Cancel: the files stay.
    auto removeBoth = [this] {
        // A removal takes three steps for each picture: empty it, mark it as absent, and mark it
        // as changed. The changed flag is what makes OK act on the removal.
        EditorPictures& p = session.Pictures();
        p.cover.Clear();
        p.coverIsDefault = true;
        p.coverChanged = true;
        p.backdrop.Clear();
        p.noBackdrop = true;
        p.backdropChanged = true;
    };
    removeBoth();
    EXPECT_EQ(session.Cancel(), EditorEnd::Nothing);
    EXPECT_TRUE(QFile::exists(CoverPath(18)));
    EXPECT_TRUE(QFile::exists(backdrop));
    // The same and OK: they go.
    removeBoth();
    EXPECT_EQ(session.Ok(), EditorEnd::Changed);
    EXPECT_FALSE(QFile::exists(CoverPath(18)));
    EXPECT_FALSE(QFile::exists(backdrop));
}

// First the answer No must leave store and folders untouched, then the matching rule is checked
// case by case, and at the end the answer Yes lets the same movie in.
TEST_F(MovieEditorSessionTest, AlreadyStoredQuestion)
{
    session.SetStoreAnywayQuestion([this] {
        ++questions;
        return false;
    });
    OpenForAdding();
    const int slotCount = Store().SlotCount();
    model.SetTitle(QStringLiteral("Another title"));
    // The title is not in the store, so it is the IMDb id that raises the question here.
    model.SetImdbId(QStringLiteral("1234567"));
    session.Pictures().cover = SmallPicture();
    session.Pictures().coverChanged = true;
    session.Pictures().coverIsDefault = false;
    // An empty result means that the editor does not end: the user said No and can go on editing.
    EXPECT_EQ(session.Ok(), std::nullopt);
    EXPECT_EQ(questions, 1);
    EXPECT_FALSE(QFile::exists(CoverPath(model.MovieId()))) << "No leaves no picture behind";
    EXPECT_FALSE(session.AddAndContinue());
    EXPECT_EQ(Store().SlotCount(), slotCount);

    struct Case
    {
        QString title, year, imdbId;
        bool stored;
    };
    // A title without a year matches, and so does one with the year 2003, but 2004 makes it
    // another movie. The title is compared with case: "the movie" is not "The Movie". An unknown
    // IMDb id with a new title matches nothing.
    for (const Case& c : {Case{QStringLiteral("The Movie"), QString(), QString(), true},
                          Case{QStringLiteral("The Movie"), QStringLiteral("2003"), QString(), true},
                          Case{QStringLiteral("The Movie"), QStringLiteral("2004"), QString(), false},
                          Case{QStringLiteral("the movie"), QString(), QString(), false},
                          Case{QStringLiteral("New"), QString(), QStringLiteral("7654321"), false}}) {
        model.SetTitle(c.title);
        model.SetYear(c.year);
        model.SetImdbId(c.imdbId);
        EXPECT_EQ(session.IsAlreadyStored(), c.stored) << c.title.toStdString() << " " << c.year.toStdString();
    }

    // A series counts as stored only in the same season.
    Store().genres[0] = QStringLiteral("D#");
    Store().season[0] = QStringLiteral("S1@0@0");
    model.SetTitle(QStringLiteral("The Movie"));
    model.SetYear(QString());
    model.SetChecked(TVSeries, true);
    model.SetSeasonInfo(QStringLiteral("S2@0@0"));
    EXPECT_FALSE(session.IsAlreadyStored());
    // S2 against the stored S1 is another season. Here "s1" matches "S1" although the numbers
    // behind it differ, so case does not count and neither does what follows the first "@".
    model.SetSeasonInfo(QStringLiteral("s1@1@10"));
    EXPECT_TRUE(session.IsAlreadyStored());

    // The model still holds the movie that matched just above, so Added can come only from the new
    // answer.
    session.SetStoreAnywayQuestion([] { return true; });
    EXPECT_EQ(session.Ok(), EditorEnd::Added);
}

// A folder left under the id that the new movie will get would show up as its own, so opening
// removes it. The folder of the following id and the parent folder guard against deleting too
// much.
TEST_F(MovieEditorSessionTest, OpeningANewMovieClearsOnlyItsOwnSeriesFolder)
{
    const int next = LastMovieId + 1;
    const QString own = GetTVSeriesFolder() + QString::asprintf("/%06d", next);
    const QString other = GetTVSeriesFolder() + QString::asprintf("/%06d", next + 1);
    // The subfolder makes the folder non-empty, so a plain removal of an empty folder would not be
    // enough.
    QDir().mkpath(own + QStringLiteral("/sub"));
    QDir().mkpath(other);
    Settings().UseAddMovieDefaults = 1;
    Settings().DefaultMedia = 5;
    OpenForAdding();
    EXPECT_FALSE(model.EditingExisting());
    EXPECT_FALSE(QFileInfo::exists(own));
    EXPECT_TRUE(QFileInfo::exists(other));
    EXPECT_TRUE(QFileInfo::exists(GetTVSeriesFolder()));
    EXPECT_EQ(model.GetMedium(), 5);
}

// The commands work on the session's pictures alone. Files follow only when OK is called, which
// the test checks after a failed load and again after a removal.
TEST_F(MovieEditorSessionTest, PictureCommandsChangeOnlyMemory)
{
    OpenForEditing(2);
    EditorPictures& p = session.Pictures();
    QImage tall(300, 600, QImage::Format_RGB32);
    tall.fill(Qt::white);
    tall.setPixel(0, 0, qRgb(255, 0, 0));
    TakeCover(p, Picture(tall), 0);
    // The poster keeps the full 300 by 600 picture, while the cover is scaled down to a height of
    // 250. Turning the cover makes that height its width, so 250 is expected below.
    EXPECT_EQ(p.poster.GetHeight(), 600);
    EXPECT_EQ(p.cover.GetHeight(), 250);
    EXPECT_TRUE(p.coverChanged);
    EXPECT_FALSE(p.coverIsDefault);
    RotateCover(p);
    EXPECT_EQ(p.cover.GetWidth(), 250);
    EXPECT_EQ(p.poster.GetWidth(), 300) << "the poster is not turned";

    // A backdrop file that cannot be loaded keeps the stored one.
    CreateFolderTree(GetBackdropsFolder());
    const QString stored = GetBackdropsFolder() + QStringLiteral("/000018.jpg");
    ASSERT_TRUE(Picture(tall).SaveJpeg(stored));
    // Reading the stored pictures also drops the cover change made above. Without that the OK
    // further down would end with Changed and not with Nothing.
    session.LoadStoredPictures();
    const QString broken = tree->path(QStringLiteral("broken.jpg"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    // The failed load must leave both flags as they were. If it marked the backdrop as absent and
    // changed, the next OK would delete the stored file.
    EXPECT_FALSE(LoadBackdropFile(p, broken));
    EXPECT_FALSE(p.noBackdrop);
    EXPECT_FALSE(p.backdropChanged);
    EXPECT_EQ(session.Ok(), EditorEnd::Nothing);
    EXPECT_TRUE(QFile::exists(stored));

    QImage wide(4, 2, QImage::Format_RGB32);
    wide.fill(Qt::black);
    wide.setPixel(0, 0, qRgb(0, 255, 0));
    ASSERT_TRUE(TakeBackdrop(p, Picture(wide)));
    MirrorBackdrop(p);
    // The picture is 4 pixels wide, so the green pixel at x = 0 moves to 4 - 1 - 0 = 3.
    EXPECT_EQ(p.backdrop.GetImage().pixel(3, 0), qRgb(0, 255, 0));
    RemoveBackdrop(p);
    EXPECT_TRUE(p.noBackdrop);
    EXPECT_TRUE(QFile::exists(stored)) << "deleted only when stored";
    RemoveCover(p);
    EXPECT_TRUE(p.coverIsDefault);
    EXPECT_EQ(session.Ok(), EditorEnd::Changed);
    EXPECT_FALSE(QFile::exists(stored));
}

// The video lies two folders down and has an upper-case extension, so the search has to go into
// subfolders and ignore case. The text file alone must give an empty result.
TEST_F(MovieEditorSessionTest, FirstVideoFileAtAnyDepth)
{
    const QString root = tree->path(QStringLiteral("disc"));
    QDir().mkpath(root + QStringLiteral("/VIDEO/deeper"));
    // The temporary QFile creates an empty file and closes it at the end of the statement. The
    // name is all that this test needs.
    QFile(root + QStringLiteral("/readme.txt")).open(QIODevice::WriteOnly);
    EXPECT_TRUE(FindFirstVideoFile(root).isEmpty());
    QFile(root + QStringLiteral("/VIDEO/deeper/film.MKV")).open(QIODevice::WriteOnly);
    EXPECT_EQ(FindFirstVideoFile(root), root + QStringLiteral("/VIDEO/deeper/film.MKV"));
}
} // namespace
