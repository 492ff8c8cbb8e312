// The person editor on a temporary Actors folder: id display of the key
// forms, typed ids, Browse and Clipboard writing the photo under a "c" key,
// Cancel restoring the opening photo, Clear, the duplicate question, and the
// IMDb search against the loopback IMDb people: by name with the picker, by
// id, and the photos it must refuse.
#include "editor/CEditActorDialog.h"

#include "collection/MovieStore.h"
#include "collection/PersonRenumbering.h"
#include "tests/collection/support/StoreTestSupport.h"
#include "ui/CCover.h"
#include "ui/FancyMessageBox.h"
#include "ui/WebLinks.h"
#include "app/AppSettings.h"
#include "tests/support/ScreenshotFolder.h"
#include "tests/scrapers/support/ImdbFixtureSite.h"
#include "tests/scrapers/support/ImdbPages.h"
#include "tests/scrapers/support/ScriptedPicker.h"
#include "tests/scrapers/support/WebTestEnvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The dialogs run for real on a store of three people. Message boxes go to a hook that notes the
// text and gives the prepared answer, so no test waits for a click. Person 0 has a plain IMDb key,
// person 1 a TMDb key, and person 2 has neither name nor key, which is how the tests stand in for
// a new person.
class PersonEditorTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // The hook captures this fixture, so TearDown has to put the old one back before the
        // fixture is destroyed.
        previous = SetFancyMessageBoxHook([this](const FancyMessageRequest& r) {
            asked.append(r.text);
            return answer;
        });
        Store().actorNames = {"Ann Lee", "Bob", ""};
        Store().actorKeys = {"123", "tmdb-9", ""};
    }
    void TearDown() override
    {
        SetFancyMessageBoxHook(previous);
        StoreTest::TearDown();
    }
    // JPEG data is written whatever the file name says, so "picked.png" in the tests below holds a
    // JPEG too. A failed save ends only this helper and marks the test as failed.
    static void WritePhoto(const QString& path, Qt::GlobalColor colour, int height = 40)
    {
        QImage image(30, height, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(path, "JPG"));
    }
    static QColor ColourOf(const QString& path)
    {
        // JPEG does not keep colours exactly, so the tests compare one channel of the middle pixel
        // with 200. A missing or broken file gives an invalid colour with all channels 0, and such
        // a check then fails as it should.
        const QImage image(path);
        return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
    }

    FancyMessageBoxHook previous;
    QStringList asked;
    int answer = FancyResultYes;
};

TEST_F(PersonEditorTest, IdDisplayOfKeyForms)
{
    CEditActorDialog tmdb;
    tmdb.SetPersonIndex(1);
    tmdb.show();
    // A key from TMDb is shown as it is stored, while the bare digits of an IMDb key get "nm" in
    // front.
    EXPECT_EQ(tmdb.IdEdit()->text(), "tmdb-9");
    // A widget counts as visible only when its window is shown, so the dialogs in this test are
    // shown first.
    EXPECT_TRUE(tmdb.LinkButton()->isVisible());
    EXPECT_EQ(tmdb.LinkButton()->text(), "TMDb");
    EXPECT_TRUE(tmdb.LinkButton()->toolTip().contains("TMDb"));

    CEditActorDialog imdb;
    imdb.SetPersonIndex(0);
    imdb.show();
    EXPECT_EQ(imdb.IdEdit()->text(), "nm123");
    Settings().ImdbSite = "https://imdb.example";
    QUrl opened;
    // The link would start a browser. This opener catches the address, and the old one is put back
    // right after the click because the lambda refers to a local variable.
    const WebOpener before = SetWebOpener([&](const QUrl& url) {
        opened = url;
        return true;
    });
    imdb.LinkButton()->click();
    SetWebOpener(before);
    EXPECT_EQ(opened.toString(), "https://imdb.example/name/nm123");
    // Typing nm and digits for a person with a custom photo keeps the "c".
    Store().actorKeys[0] = "c123";
    CEditActorDialog custom;
    custom.SetPersonIndex(0);
    custom.show();
    custom.IdEdit()->clear();
    QTest::keyClicks(custom.IdEdit(), "nm0456");
    // The "nm" is dropped, the leading zero is kept and the "c" of the old key goes in front:
    // "nm0456" becomes "c0456".
    EXPECT_EQ(custom.Key(), "c0456");
    custom.accept();
    EXPECT_EQ(Store().actorKeys[0], "c0456");

    CEditActorDialog fresh;
    fresh.SetPersonIndex(2);
    fresh.show();
    // Without a key there is no page to link to, without a name or key OK (1) has nothing to
    // store, and without a photo the button 1539 has nothing to clear.
    EXPECT_FALSE(fresh.LinkButton()->isVisible());
    EXPECT_FALSE(fresh.Button(1)->isEnabled());
    EXPECT_FALSE(fresh.Button(1539)->isEnabled());
    EXPECT_EQ(fresh.NameEdit()->placeholderText(), "Enter name");
    fresh.grab().save(ScreenshotFolder() + QStringLiteral("/person_editor.png"));
}

// Browse changes the photo files at once, while the key in the store waits for OK. Cancel
// therefore has to undo real file changes and not just forget values.
TEST_F(PersonEditorTest, BrowseWritesACustomPhotoAndCancelRestoresTheOpeningOne)
{
    const QString opening = ActorPhotoPath("123");
    WritePhoto(opening, Qt::blue);
    const QString picked = tree->path("picked.png");
    WritePhoto(picked, Qt::red, 60);
    CEditActorDialog d;
    // The chooser replaces the file dialog, which would otherwise wait for the user.
    d.SetFileChooser([&](QWidget*) { return picked; });
    d.SetPersonIndex(0);
    EXPECT_TRUE(d.Button(1539)->isEnabled());
    d.OnBrowse();
    EXPECT_EQ(d.Key(), "c123");
    // The key has moved from "123" to "c123", and the photo's file name moves with it.
    EXPECT_FALSE(QFile::exists(opening));
    const QString custom = ActorPhotoPath("c123");
    EXPECT_GT(ColourOf(custom).red(), 200);
    d.show();
    d.grab().save(ScreenshotFolder() + QStringLiteral("/person_editor_photo.png"));
    d.reject();
    EXPECT_FALSE(QFile::exists(custom));
    // The opening file was deleted by Browse, so Cancel has to write it again. The check for blue
    // shows that the old picture is back, not just a file with its name.
    EXPECT_GT(ColourOf(opening).blue(), 200);
    EXPECT_EQ(Store().actorKeys[0], "123");
}

// The opening photo goes only once the new one is written: where the new
// one cannot be written (its name is taken by a folder, or by a link to a
// file elsewhere), the person's photo stays, and so does the linked file.
TEST_F(PersonEditorTest, PhotoThatCannotBeWrittenKeepsTheOpeningOne)
{
    const QString opening = ActorPhotoPath("123");
    const QString custom = ActorPhotoPath("c123");
    const QString picked = tree->path("picked.png");
    WritePhoto(picked, Qt::red, 60);
    const QString elsewhere = tree->path("elsewhere.jpg");
    // Each pass puts another obstacle at the name the new photo needs: first a folder, then a link
    // to a file elsewhere.
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "link" : "folder");
        WritePhoto(opening, Qt::blue);
        WritePhoto(elsewhere, Qt::green);
        ASSERT_TRUE(link ? QFile::link(elsewhere, custom) : QDir().mkpath(custom));
        CEditActorDialog d;
        d.SetFileChooser([&](QWidget*) { return picked; });
        d.SetPersonIndex(0);
        d.OnBrowse();
        EXPECT_GT(ColourOf(opening).blue(), 200);
        // Writing through the link would turn the green file red.
        EXPECT_GT(ColourOf(elsewhere).green(), 200);
        d.reject();
        EXPECT_GT(ColourOf(opening).blue(), 200);
        EXPECT_GT(ColourOf(elsewhere).green(), 200);
        // Cancel must not clear away the obstacle either, since the editor did not create it.
        EXPECT_TRUE(link ? QFileInfo(custom).isSymLink() : QFileInfo(custom).isDir());
        // Removing the link leaves its target alone, while a folder needs a call of its own. The
        // name has to be free again for the next pass.
        if (link)
            QFile::remove(custom);
        else
            QDir(custom).removeRecursively();
    }
}

TEST_F(PersonEditorTest, ClipboardGivesANewPersonALocalKeyAndCancelDeletesIt)
{
    QImage image(20, 30, QImage::Format_RGB32);
    image.fill(Qt::green);
    QApplication::clipboard()->setImage(image);
    CEditActorDialog d;
    d.SetPersonIndex(2);
    d.OnClipboard();
    // A person without an id still needs a file name for the photo, so a local key starting with
    // "x" is made up. The path below depends on it, so the test stops here if it is missing.
    ASSERT_TRUE(d.Key().startsWith("x")) << d.Key().toStdString();
    const QString path = ActorPhotoPath(d.Key());
    EXPECT_TRUE(QFile::exists(path));
    d.reject();
    // There was no opening photo to restore, so Cancel just deletes the new file, and the made-up
    // key never reaches the store.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(Store().actorKeys[2], "");

    // A clipboard without a picture changes nothing.
    QApplication::clipboard()->setText("text");
    CEditActorDialog empty;
    empty.SetPersonIndex(2);
    empty.OnClipboard();
    // A key is made up only once there is a picture to save. Otherwise the person would get a key
    // without a photo.
    EXPECT_EQ(empty.Key(), "");
}

// First Clear removes the person's own photo from disk at once. Then a typed id with path parts is
// given a clipboard picture, and no file may appear above the Actors folder.
TEST_F(PersonEditorTest, ClearAndUnsafeKeysTouchNoOtherFile)
{
    const QString photo = ActorPhotoPath("123");
    WritePhoto(photo, Qt::blue);
    CEditActorDialog d;
    d.SetPersonIndex(0);
    d.OnClear();
    EXPECT_FALSE(QFile::exists(photo));
    EXPECT_FALSE(d.Button(1539)->isEnabled());

    // A typed id that could leave the Actors folder names no photo file.
    const QString outside = QFileInfo(photo).absolutePath() + "/../c..jpg";
    QImage image(20, 30, QImage::Format_RGB32);
    image.fill(Qt::green);
    QApplication::clipboard()->setImage(image);
    CEditActorDialog bad;
    bad.SetPersonIndex(1);
    bad.IdEdit()->setText("../");
    // The last character is typed, because setText does not send textEdited while a key press
    // does.
    QTest::keyClicks(bad.IdEdit(), ".");
    bad.OnClipboard();
    EXPECT_EQ(bad.Key(), "c../.");
    EXPECT_FALSE(QFile::exists(outside));
    // The key stays as typed, but it gets an empty photo path, so there is no place to write to.
    EXPECT_TRUE(ActorPhotoPath(bad.Key()).isEmpty());
}

TEST_F(PersonEditorTest, OkAsksForADuplicateNameOrKey)
{
    CEditActorDialog d;
    d.SetPersonIndex(2);
    // The name differs from "Ann Lee" in case only, and still counts as a duplicate.
    QTest::keyClicks(d.NameEdit(), "ANN lee");
    answer = FancyResultNo;
    d.accept();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().contains("'ANN lee' is already in the database.")) << asked.first().toStdString();
    // After No the record is untouched and the dialog can be used again, so the second accept asks
    // once more and stores the name on Yes.
    EXPECT_EQ(Store().actorNames[2], "");
    answer = FancyResultYes;
    d.accept();
    EXPECT_EQ(Store().actorNames[2], "ANN lee");

    // The same IMDb person typed with "nm" is a duplicate of the digits.
    asked.clear();
    CEditActorDialog k;
    k.SetPersonIndex(1);
    k.IdEdit()->clear();
    QTest::keyClicks(k.IdEdit(), "nm123");
    k.accept();
    // Bob's name is unique, so the single question is about the key. The answer is still Yes, so
    // two people now share the key "123".
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(Store().actorKeys[1], "123");
}

// Adds a local web server with the pages and photos of a few people, and a picker that answers
// from a script in place of the result window. The tests can thus follow a search from the typed
// name to the stored person and count the requests it made.
class PersonSearchTest : public PersonEditorTest
{
protected:
    void SetUp() override
    {
        PersonEditorTest::SetUp();
        web = std::make_unique<WebTestEnvironment>();
        imdbpages::ServePersonSite(web->server());
        // The folder is made here because some tests list it without writing a photo first. The
        // key "1" serves only to derive the folder's path.
        QDir().mkpath(QFileInfo(ActorPhotoPath("1")).absolutePath());
    }
    void TearDown() override
    {
        web.reset();
        PersonEditorTest::TearDown();
    }
    // The end code says how the picker was closed, and the row says which result was selected at
    // that moment.
    std::shared_ptr<ScriptedPicker> Picker(int endCode, int row)
    {
        PickerAnswer a;
        a.endCode = endCode;
        a.selectedRow = row;
        return std::make_shared<ScriptedPicker>(a);
    }
    // Targets are compared as a whole, so a request for the same page with a query added would not
    // be counted.
    size_t Requests(const std::string& target) const
    {
        size_t n = 0;
        for (const RecordedRequest& r : web->server().requests())
            n += r.target == target ? 1 : 0;
        return n;
    }
    static QStringList ActorFiles()
    {
        // Hidden files are listed as well, so that a half-written download left under a hidden
        // name would be noticed.
        return QDir(QFileInfo(ActorPhotoPath("1")).absolutePath()).entryList(QDir::Files | QDir::Hidden);
    }

    std::unique_ptr<WebTestEnvironment> web;
};

TEST_F(PersonSearchTest, SearchByNameTakesThePickedPersonAndTheirPhoto)
{
    auto picker = Picker(PickerChosen, 0);
    CEditActorDialog d;
    d.SetResultPicker(picker);
    d.SetPersonIndex(2);
    d.show();
    EXPECT_TRUE(d.Button(1513)->isEnabled());
    QTest::keyClicks(d.NameEdit(), "Keanu");
    // The click returns only when the search is over, so the results can be checked straight away.
    d.Button(1513)->click();

    // One picker for two matches. The test stops if it was not shown, because the next lines read
    // what it was given.
    ASSERT_EQ(picker->shown, 1);
    EXPECT_TRUE(picker->last.person);
    ASSERT_EQ(picker->last.rows.size(), 2u);
    EXPECT_EQ(picker->last.rows[1].title, "Keanu Other");
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(d.NameEdit()->text(), "Keanu Reeves");
    EXPECT_EQ(d.IdEdit()->text(), "nm0000206");
    EXPECT_EQ(d.Key(), "0000206"); // a photo from IMDb is not the user's own
    const QString photo = ActorPhotoPath("0000206");
    EXPECT_GT(ColourOf(photo).blue(), 200);
    EXPECT_EQ(d.Photo()->GetImage().GetSize(), QSize(29, 40));
    EXPECT_TRUE(d.Button(1539)->isEnabled());
    EXPECT_TRUE(d.Button(1)->isEnabled());
    EXPECT_TRUE(d.Button(2)->isEnabled());
    EXPECT_TRUE(d.Button(1513)->isEnabled());
    EXPECT_EQ(d.Button(1513)->text(), "Update from IMDb");
    EXPECT_TRUE(d.LinkButton()->isVisible());
    // The busy cursor set for the look-up must be taken off again, or it would stay for the whole
    // application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    d.grab().save(QDir(qEnvironmentVariable("KIVO_BUILD_DIR", ".")).filePath("person_editor_search.png"));

    // Cancel takes the downloaded photo away again and stores nothing.
    d.reject();
    EXPECT_FALSE(QFile::exists(photo));
    // Name and id were only in the dialog's fields. They reach the store with OK, as the second
    // dialog shows.
    EXPECT_EQ(Store().actorNames[2], "");
    EXPECT_EQ(Store().actorKeys[2], "");

    // The other row has no photo; OK stores the person with the digits.
    CEditActorDialog other;
    other.SetResultPicker(Picker(PickerChosen, 1));
    other.SetPersonIndex(2);
    QTest::keyClicks(other.NameEdit(), "Keanu");
    other.OnSearch();
    EXPECT_EQ(other.Key(), "0000207");
    // The person has no photo, so there is nothing to clear, but the id and name are taken all the
    // same.
    EXPECT_FALSE(other.Button(1539)->isEnabled());
    other.accept();
    EXPECT_EQ(Store().actorNames[2], "Keanu Other");
    EXPECT_EQ(Store().actorKeys[2], "0000207");
}

// Each way to end without a person must leave name, key and folder alone, and the buttons must
// work again. Only the search without any result shows a message.
TEST_F(PersonSearchTest, NoMatchOrNoPickChangesNothing)
{
    struct Case {
        const char* name;
        int endCode;
        int messages;
    } cases[] = {
        {"Nobody", PickerChosen, 1},    // no result: "No matches found."
        {"Keanu", PickerCancelled, 0},  // several, none picked: ends quietly
        {"Keanu", 3, 0},                // a new search text is no pick either
    };
    for (const Case& c : cases) {
        asked.clear();
        auto picker = Picker(c.endCode, 0);
        CEditActorDialog d;
        d.SetResultPicker(picker);
        d.SetPersonIndex(2);
        QTest::keyClicks(d.NameEdit(), c.name);
        d.OnSearch();
        EXPECT_EQ(asked.size(), c.messages) << c.name << c.endCode;
        if (c.messages > 0) {
            EXPECT_EQ(asked.first(), "No matches found.");
        }
        EXPECT_EQ(d.NameEdit()->text(), c.name);
        EXPECT_EQ(d.Key(), "");
        EXPECT_TRUE(d.Button(2)->isEnabled());
        EXPECT_TRUE(d.Button(1513)->isEnabled());
    }
    EXPECT_TRUE(ActorFiles().isEmpty()) << ActorFiles().join(",").toStdString();

    // An IMDb id that has no page: the message, and no search by name.
    asked.clear();
    Store().actorKeys[0] = "0000001";
    CEditActorDialog byId;
    byId.SetPersonIndex(0);
    byId.OnSearch();
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(byId.Key(), "0000001");
    EXPECT_EQ(byId.NameEdit()->text(), "Ann Lee");
    // Exactly one request shows that the page was asked for and not tried again. The dialog has no
    // scripted picker, as no search by name may follow.
    EXPECT_EQ(Requests("/name/nm0000001"), 1u);
}

TEST_F(PersonSearchTest, UpdateByIdReplacesThePhotoAndCancelRestoresIt)
{
    Store().actorKeys[0] = "0000206";
    const QString photo = ActorPhotoPath("0000206");
    WritePhoto(photo, Qt::red);
    auto picker = Picker(PickerChosen, 0);
    CEditActorDialog d;
    d.SetResultPicker(picker);
    d.SetPersonIndex(0);
    EXPECT_EQ(d.Button(1513)->text(), "Update from IMDb");
    d.OnSearch();
    // With an IMDb id there is nothing to choose, so the picker stays unused and the person's page
    // is fetched directly.
    EXPECT_EQ(picker->shown, 0);
    EXPECT_EQ(Requests("/name/nm0000206"), 1u);
    EXPECT_EQ(d.NameEdit()->text(), "Keanu Reeves");
    EXPECT_EQ(d.Key(), "0000206");
    // The new photo has the same file name as the old one and overwrites it. The editor has to
    // keep the old picture until the end, or Cancel could not bring the red one back.
    EXPECT_GT(ColourOf(photo).blue(), 200);
    d.reject();
    EXPECT_GT(ColourOf(photo).red(), 200);
    EXPECT_EQ(Store().actorNames[0], "Ann Lee");

    // A person with a local key and a photo of the user's own is searched by
    // name; the user's photo file stays where it is.
    Store().actorKeys[0] = "cx123456";
    const QString own = ActorPhotoPath("cx123456");
    WritePhoto(own, Qt::green);
    CEditActorDialog local;
    local.SetResultPicker(picker);
    local.SetPersonIndex(0);
    // The search uses the name in the field, and the stored "Ann Lee" is not the person the test
    // is after.
    local.NameEdit()->setText("Keanu");
    local.OnSearch();
    // The same picker object is used as above, so the count rises from 0 to 1.
    EXPECT_EQ(picker->shown, 1);
    EXPECT_EQ(local.Key(), "0000206");
    // The downloaded photo is saved under the IMDb id and needs no room from the user's own file.
    EXPECT_GT(ColourOf(own).green(), 200);
    local.accept();
    EXPECT_EQ(Store().actorKeys[0], "0000206");
}

TEST_F(PersonSearchTest, CancelEndsALookUpThatDripsAndTheWindowStays)
{
    // The person's page comes a piece every half second, for seconds.
    CannedReply drip = CannedReply::Text(std::string(400, ' ') + "<html></html>");
    drip.pieceSize = 40;
    drip.pauseMs = 500;
    web->server().reply("/name/nm0000206", drip);
    Store().actorKeys[0] = "0000206";
    CEditActorDialog d;
    d.SetResultPicker(Picker(PickerChosen, 0));
    d.SetPersonIndex(0);
    d.show();
    bool clicked = false;
    QTimer poll;
    poll.setInterval(20);
    // OnSearch does not return before the look-up ends, but it keeps handling events, so this
    // timer can press Cancel in the middle of it. It waits until the server has seen the request,
    // and it clicks once only: a second click would close the window.
    QObject::connect(&poll, &QTimer::timeout, &d, [&] {
        if (!clicked && Requests("/name/nm0000206") == 1) {
            clicked = true;
            d.Button(2)->click();
        }
    });
    poll.start();
    QElapsedTimer clock;
    clock.start();
    d.OnSearch();
    poll.stop();
    EXPECT_TRUE(clicked);
    EXPECT_LT(clock.elapsed(), 2500) << "Cancel ends the transfer at once";
    EXPECT_TRUE(d.isVisible()) << "the first Cancel ends the look-up, not the window";
    EXPECT_TRUE(asked.isEmpty()) << "a cancelled look-up is no failure to report";
    EXPECT_EQ(d.NameEdit()->text(), "Ann Lee");
    EXPECT_EQ(d.Key(), "0000206");
    EXPECT_TRUE(d.Button(1513)->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // With no look-up running, the same button closes the window.
    d.Button(2)->click();
    EXPECT_FALSE(d.isVisible());
}

// The look-up itself succeeds each time and only the photo is bad. Name and id must still be
// taken, and the red picture must survive in the file and in the dialog, before and after Cancel.
TEST_F(PersonSearchTest, RefusedPhotosKeepTheOldOne)
{
    // The data starts with a complete picture and goes on with 9 MB of filler, so it is the size
    // that has to lead to the refusal.
    const std::string huge = imdbpages::JpegBytes(29, 40, 0xff00ff00) + std::string(9 * 1024 * 1024, 'x');
    // The header promises a JPEG but the body is HTML, so trusting the content type would not be
    // enough.
    CannedReply notAPicture = CannedReply::Text("<html>sorry</html>", "image/jpeg");
    CannedReply tooLarge = CannedReply::Text(huge, "image/jpeg");
    CannedReply notFound = CannedReply::Text("gone", "text/html", 404);
    CannedReply cut = CannedReply::Text(imdbpages::JpegBytes(29, 40, 0xff00ff00), "image/jpeg");
    // A connection that ends after 100 bytes leaves the beginning of a real picture, which must
    // not replace the old one.
    cut.cutAfter = 100;
    struct Case {
        const char* what;
        CannedReply photo;
        QString address; // replaces the photo address of the person page
    } cases[] = {
        {"not a picture", notAPicture, {}},
        {"too large", tooLarge, {}},
        {"404", notFound, {}},
        {"cut", cut, {}},
        {"file address", {}, "file:///etc/hostname"},
        {"ftp address", {}, QString::fromStdString("ftp://" + web->server().hostAndPort().toStdString() + "/k._V1_.jpg")},
    };
    Store().actorKeys[0] = "0000206";
    const QString photo = ActorPhotoPath("0000206");
    for (const Case& c : cases) {
        WritePhoto(photo, Qt::red);
        // The requests are counted for each case alone, so those of the case before have to go.
        web->server().clearRequests();
        web->server().reply(imdbpages::PersonPhotoPath, c.photo);
        // The page is built anew each time, since the replacement below changes the photo address
        // in it.
        QString page = imdbpages::OnServer(imdbpages::PersonPage(), web->server());
        if (!c.address.isEmpty())
            page.replace(web->server().url(imdbpages::PersonPhotoPath, "imdb.localhost"), c.address);
        web->server().reply("/name/nm0000206", CannedReply::Text(page.toStdString()));
        CEditActorDialog d;
        d.SetPersonIndex(0);
        d.OnSearch();
        // Name and id are taken; the photo file and the control keep the old picture.
        EXPECT_EQ(d.NameEdit()->text(), "Keanu Reeves") << c.what;
        EXPECT_GT(ColourOf(photo).red(), 200) << c.what;
        EXPECT_GT(d.Photo()->GetImage().GetImage().pixelColor(15, 20).red(), 200) << c.what;
        // The exact list shows that a refused download leaves no partial or temporary file next to
        // the photo.
        EXPECT_EQ(ActorFiles(), QStringList{"0000206.jpg"}) << c.what;
        if (!c.address.isEmpty()) {
            // An address that is not a web address is turned down before anything is fetched, so
            // the server must see no request for the photo.
            EXPECT_EQ(Requests(imdbpages::PersonPhotoPath), 0u) << c.what;
        }
        d.reject();
        EXPECT_GT(ColourOf(photo).red(), 200) << c.what;
    }
}

} // namespace
