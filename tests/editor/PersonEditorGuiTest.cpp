// The person editor on a temporary Actors folder: id display of the key
// forms, typed ids, Browse and Clipboard writing the photo under a "c" key,
// Cancel restoring the opening photo, Clear, and the duplicate question.
#include "editor/CEditActorDialog.h"

#include "collection/MovieStore.h"
#include "collection/PersonRenumbering.h"
#include "tests/collection/support/StoreTestSupport.h"
#include "ui/CCover.h"
#include "ui/FancyMessageBox.h"
#include "ui/WebLinks.h"
#include "app/AppSettings.h"
#include "tests/scraperviews/support/Screenshots.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class PersonEditorTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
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
    static void WritePhoto(const QString& path, Qt::GlobalColor colour, int height = 40)
    {
        QImage image(30, height, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(path, "JPG"));
    }
    static QColor ColourOf(const QString& path)
    {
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
    EXPECT_EQ(tmdb.IdEdit()->text(), "tmdb-9");
    EXPECT_TRUE(tmdb.LinkButton()->isVisible());
    EXPECT_EQ(tmdb.LinkButton()->text(), "TMDb");
    EXPECT_TRUE(tmdb.LinkButton()->toolTip().contains("TMDb"));

    CEditActorDialog imdb;
    imdb.SetPersonIndex(0);
    imdb.show();
    EXPECT_EQ(imdb.IdEdit()->text(), "nm123");
    Settings().ImdbSite = "https://imdb.example";
    QUrl opened;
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
    EXPECT_EQ(custom.Key(), "c0456");
    custom.accept();
    EXPECT_EQ(Store().actorKeys[0], "c0456");

    CEditActorDialog fresh;
    fresh.SetPersonIndex(2);
    fresh.show();
    EXPECT_FALSE(fresh.LinkButton()->isVisible());
    EXPECT_FALSE(fresh.Button(1)->isEnabled());
    EXPECT_FALSE(fresh.Button(1539)->isEnabled());
    EXPECT_EQ(fresh.NameEdit()->placeholderText(), "Enter name");
    fresh.grab().save(ScreenshotFolder() + QStringLiteral("/person_editor.png"));
}

TEST_F(PersonEditorTest, BrowseWritesACustomPhotoAndCancelRestoresTheOpeningOne)
{
    const QString opening = ActorPhotoPath("123");
    WritePhoto(opening, Qt::blue);
    const QString picked = tree->path("picked.png");
    WritePhoto(picked, Qt::red, 60);
    CEditActorDialog d;
    d.SetFileChooser([&](QWidget*) { return picked; });
    d.SetPersonIndex(0);
    EXPECT_TRUE(d.Button(1539)->isEnabled());
    d.OnBrowse();
    EXPECT_EQ(d.Key(), "c123");
    EXPECT_FALSE(QFile::exists(opening));
    const QString custom = ActorPhotoPath("c123");
    EXPECT_GT(ColourOf(custom).red(), 200);
    d.show();
    d.grab().save(ScreenshotFolder() + QStringLiteral("/person_editor_photo.png"));
    d.reject();
    EXPECT_FALSE(QFile::exists(custom));
    EXPECT_GT(ColourOf(opening).blue(), 200);
    EXPECT_EQ(Store().actorKeys[0], "123");
}

TEST_F(PersonEditorTest, ClipboardGivesANewPersonALocalKeyAndCancelDeletesIt)
{
    QImage image(20, 30, QImage::Format_RGB32);
    image.fill(Qt::green);
    QApplication::clipboard()->setImage(image);
    CEditActorDialog d;
    d.SetPersonIndex(2);
    d.OnClipboard();
    ASSERT_TRUE(d.Key().startsWith("x")) << d.Key().toStdString();
    const QString path = ActorPhotoPath(d.Key());
    EXPECT_TRUE(QFile::exists(path));
    d.reject();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(Store().actorKeys[2], "");

    // A clipboard without a picture changes nothing.
    QApplication::clipboard()->setText("text");
    CEditActorDialog empty;
    empty.SetPersonIndex(2);
    empty.OnClipboard();
    EXPECT_EQ(empty.Key(), "");
}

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
    QTest::keyClicks(bad.IdEdit(), ".");
    bad.OnClipboard();
    EXPECT_EQ(bad.Key(), "c../.");
    EXPECT_FALSE(QFile::exists(outside));
    EXPECT_TRUE(ActorPhotoPath(bad.Key()).isEmpty());
}

TEST_F(PersonEditorTest, OkAsksForADuplicateNameOrKey)
{
    CEditActorDialog d;
    d.SetPersonIndex(2);
    QTest::keyClicks(d.NameEdit(), "ANN lee");
    answer = FancyResultNo;
    d.accept();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().contains("'ANN lee' is already in the database.")) << asked.first().toStdString();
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
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(Store().actorKeys[1], "123");
}

} // namespace
