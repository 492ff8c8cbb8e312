// The movie editor's person buttons: the directors picker takes its choice
// into the editor, and a cast editor that deleted a person and was then
// cancelled leaves the editor's cast on the right persons; every picker
// button of an editable record opens its dialog; a cast member's web page
// opens only for keys of the known forms; the cast strip pages along a long
// cast, and a cast member's photo ends the editor for that person's search.
#include "editor/CAddDialog.h"
#include "editor/CCastDialog.h"
#include "editor/CEditPersonsDialog.h"

#include "app/AppSettings.h"
#include "app/Folders.h"
#include "collection/MovieStore.h"
#include "editor/CAwardsDialog.h"
#include "editor/CCollectionsDialog.h"
#include "editor/CEditAudioStreamsDialog.h"
#include "editor/CGenresDialog.h"
#include "editor/CSubtitleLanguagesDialog.h"
#include "editor/model/EditorControlIds.h"
#include "editor/model/EditorSharedState.h"
#include "tests/collection/support/StoreTestSupport.h"
#include "tests/editor/EditorWindowSupport.h"
#include "tests/support/ScreenshotFolder.h"
#include "ui/CFancyScrollBar.h"
#include "ui/CIMDbButton.h"
#include "ui/FancyMessageBox.h"
#include "ui/WebLinks.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <functional>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QMouseEvent>
#include <QWheelEvent>

namespace {

// Opens a whole editor on one stored movie. The dialog is a member and so exists before SetUp
// fills the store; PrepareEditing is what loads the record into it.
class EditorPersonButtonsTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // Answers each message box with Yes, since nobody is there to close one and the test would
        // hang.
        SetFancyMessageBoxHook([](const FancyMessageRequest&) { return int(FancyResultYes); });
        MovieStore& s = Store();
        s.actorNames = {"Eve", "Dan", "Cat", "Bob"};
        s.actorKeys = {"1", "2", "3", "4"};
        s.directorNames = {"D0", "D1", "D2"};
        movie = AddMovie("Film");
        // The cast reads Bob, Dan and, as a voice, Cat: 10000001 is index 2 plus 9999999. The
        // characters below follow the same order.
        s.cast[movie] = "3,1,10000001";
        s.characters[movie] = "a|b|c";
        s.directors[movie] = "2";
        // Must come after the store is filled, because the editor takes its record from there.
        PrepareEditing(dialog, movie);
        dialog.show();
    }
    void TearDown() override
    {
        // The hook is global and would otherwise go on answering for later tests.
        SetFancyMessageBoxHook({});
        StoreTest::TearDown();
    }

    int movie = -1;
    CAddDialog dialog;
};

TEST_F(EditorPersonButtonsTest, DirectorsPickerChoiceIsTaken)
{
    // The runner is called in place of the modal loop: it gets the dialog that would have opened,
    // and its return value is taken as the dialog's result.
    dialog.SetDialogRunner([](QDialog& d) {
        auto& picker = static_cast<CEditPersonsDialog&>(d);
        d.show();
        // D2 is already chosen and so missing from the available list, which puts D0 at row 0.
        picker.SelectAvailable(0); // D0
        picker.OnAdd();
        return int(QDialog::Rejected); // Escape: the choice counts all the same
    });
    static_cast<QPushButton*>(dialog.GetDlgItem(1003))->click();
    // The added person goes to the end; the order of the directors is part of the record.
    EXPECT_EQ(dialog.Model().GetDirectors(), "2,0");
}

TEST_F(EditorPersonButtonsTest, CancelledCastEditorAfterADeleteKeepsTheRightPersons)
{
    dialog.SetDialogRunner([](QDialog& d) {
        auto& cast = static_cast<CCastDialog&>(d);
        d.show();
        QElapsedTimer timer;
        timer.start();
        // The list fills while events are processed. The limit of five seconds keeps a list that
        // never finishes from hanging the test; the next check then fails.
        while (cast.IsPopulating() && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Bob, Dan and Cat are in the cast, the last as a voice, so Eve alone is left to add.
        EXPECT_EQ(cast.AvailableTexts(), (QStringList{"Eve"}));
        cast.SelectCast(2); // Cat in a voice role
        // Deleting takes the person out of the store at once. Cancelling the dialog cannot bring
        // her back, unlike the removal from the cast two lines down.
        cast.OnDelete();
        cast.SelectCast(0);
        cast.OnRemove(); // dropped by Cancel
        return int(QDialog::Rejected);
    });
    static_cast<QPushButton*>(dialog.GetDlgItem(1176))->click();
    EXPECT_EQ(Store().actorNames, (TextArray{"Eve", "Dan", "Bob"}));
    // With Cat gone, Bob moves from index 3 to 2 and Dan stays at 1. The stored record and the
    // copy held by the open editor both have to be renumbered, or "3" would point past the end.
    EXPECT_EQ(Store().cast[movie], "2,1");
    EXPECT_EQ(dialog.Model().GetCast(), "2,1");
    // Cat's character goes with her; otherwise the names and characters would no longer line up.
    EXPECT_EQ(dialog.Model().GetCharacters(), "a|b");
    dialog.grab().save(ScreenshotFolder() + QStringLiteral("/editor-cast-after-delete.png"));
}

// Every picker button is enabled in an editable record, opens its own
// dialog through the runner and takes what the dialog gives back.
TEST_F(EditorPersonButtonsTest, EveryPickerButtonOpensItsDialog)
{
    MovieStore& s = Store();
    s.writerNames = {"W0", "W1"};
    s.composerNames = {"C0"};
    s.tagNames = {"T0"};
    // The tag's id differs from its index on purpose: the record stores 5, while writers and
    // composers are stored by index.
    s.tagIds = {5};
    s.tagColors = {0};
    // The editor was opened before these names existed, so it has to read the store again.
    dialog.Refresh();
    struct Case
    {
        int button;
        const char* dialogClass;
        // Plays the user inside the opened dialog and returns its result code; the check then
        // looks at the editor's record.
        std::function<int(QDialog&)> answer;
        std::function<void()> check;
    };
    const auto addFirst = [](QDialog& d) {
        auto& picker = static_cast<CEditPersonsDialog&>(d);
        d.show(); // the available list fills when shown
        picker.SelectAvailable(0);
        picker.OnAdd();
        return int(QDialog::Accepted);
    };
    // A reference to the live model, so the checks see the record as it is after each click.
    const MovieEditorModel& m = dialog.Model();
    const Case cases[] = {
        {1003, "CEditPersonsDialog", addFirst, [&] { EXPECT_EQ(m.GetDirectors(), "2,0"); }},
        {1012, "CEditPersonsDialog", addFirst, [&] { EXPECT_EQ(m.GetWriters(), "0"); }},
        {1013, "CEditPersonsDialog", addFirst, [&] { EXPECT_EQ(m.GetComposers(), "0"); }},
        {1258, "CEditPersonsDialog", addFirst, [&] { EXPECT_EQ(m.GetTags(), "5"); }},
        {1176, "CCastDialog", [](QDialog&) { return int(QDialog::Rejected); },
         [&] { EXPECT_EQ(m.GetCast(), "3,1,10000001"); }},
        {1253, "CGenresDialog",
         [](QDialog& d) {
             // The check takes "#" out before comparing, as the genre text can carry that mark
             // next to the genre.
             static_cast<CGenresDialog&>(d).SetGenres(QStringLiteral("D"));
             return int(QDialog::Accepted);
         },
         [&] { EXPECT_EQ(m.GetGenres().remove(QChar('#')), "D"); }},
        {1555, "CAwardsDialog",
         [](QDialog& d) {
             static_cast<CAwardsDialog&>(d).SetAwardCode(QStringLiteral("O0100G00B00"));
             return int(QDialog::Accepted);
         },
         [&] { EXPECT_EQ(m.GetAwardCode(), "O0100G00B00"); }},
        {1572, "CCollectionsDialog", [](QDialog&) { return int(QDialog::Rejected); },
         [&] { EXPECT_EQ(m.GetCollectionId(), -1); }},
        {9, "CEditAudioStreamsDialog",
         [](QDialog& d) {
             // Clearing first makes the expected count of one independent of the streams the
             // record already had.
             auto& streams = static_cast<CEditAudioStreamsDialog&>(d);
             streams.OnClear();
             streams.OnAdd();
             return int(QDialog::Accepted);
         },
         [&] { EXPECT_EQ(m.GetAudioFormats().size(), 1); }},
        {1242, "CSubtitleLanguagesDialog", [](QDialog&) { return int(QDialog::Rejected); }, [] {}},
        {1243, "CSubtitleLanguagesDialog", [](QDialog&) { return int(QDialog::Rejected); }, [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        auto* button = static_cast<QAbstractButton*>(dialog.GetDlgItem(c.button));
        // Stops the test here, as the next lines would use the null pointer.
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isEnabled());
        QString opened;
        // Replaces the runner for each button. If no dialog opens, the name stays empty and the
        // comparison below fails.
        dialog.SetDialogRunner([&](QDialog& d) {
            opened = QString::fromLatin1(d.metaObject()->className());
            return c.answer(d);
        });
        button->click();
        EXPECT_EQ(opened, QString::fromLatin1(c.dialogClass));
        c.check();
    }
    // A new record offers them all the same.
    CAddDialog adding;
    adding.Model().SetEditMode(0);
    // The first index past the stored movies is that of a record not yet added; these values are
    // set before Prepare.
    adding.Model().SetMovieIndex(Store().SlotCount());
    adding.Model().SetCollectionId(-1);
    adding.Prepare();
    adding.show();
    for (const Case& c : cases)
        EXPECT_TRUE(adding.GetDlgItem(c.button)->isEnabled()) << c.button;
}

// Adds a web opener that records addresses, so no browser starts and a test can compare what would
// have been opened.
class CastWebPageTest : public EditorPersonButtonsTest
{
protected:
    void SetUp() override
    {
        EditorPersonButtonsTest::SetUp();
        sites = Settings();
        // One site is given without a closing slash and the other with a path and a slash. The
        // expected addresses have a single slash at the join in both cases.
        Settings().ImdbSite = QStringLiteral("https://imdb.example");
        Settings().TmdbSite = QStringLiteral("https://tmdb.example/db/");
        // The opener holds a pointer to this fixture, so TearDown must put the previous one back
        // before the fixture is destroyed.
        previousOpener = SetWebOpener([this](const QUrl& url) {
            opened << url.toString();
            return true;
        });
    }
    void TearDown() override
    {
        SetWebOpener(previousOpener);
        Settings().ImdbSite = sites.ImdbSite;
        Settings().TmdbSite = sites.TmdbSite;
        EditorPersonButtonsTest::TearDown();
    }

    AppSettings sites;
    WebOpener previousOpener;
    QStringList opened;
};

TEST_F(CastWebPageTest, KeysOfTheKnownFormsOpenTheirPersonPage)
{
    struct Case
    {
        const char* key;
        bool voiceRole;
        const char* page; // empty: nothing opens
    };
    // A leading "c" is dropped, then "nm" or "tmdb-" is recognised, and what is left has to be
    // digits. An empty number, a slash, a blank, "?" or "#" opens nothing, so a key cannot change
    // the rest of the address. Neither does a number of eleven digits.
    const Case cases[] = {
        {"0000123", false, "https://imdb.example/name/nm0000123"},
        {"nm0000123", false, "https://imdb.example/name/nm0000123"},
        {"c123", false, "https://imdb.example/name/nm123"},
        {"cnm123", false, "https://imdb.example/name/nm123"},
        {"tmdb-42", false, "https://tmdb.example/db/person/42"},
        {"ctmdb-12345", false, "https://tmdb.example/db/person/12345"},
        {"tmdb-42", true, "https://tmdb.example/db/person/42"},
        {"77", true, "https://imdb.example/name/nm77"},
        {"", false, ""},
        {"x000004", false, ""},
        {"cx000004", false, ""},
        {"tmdb-", false, ""},
        {"nm", false, ""},
        {"12/../../etc", false, ""},
        {"12?q=1", false, ""},
        {"12#top", false, ""},
        {"tmdb-4/2", false, ""},
        {"nm12 34", false, ""},
        {"12345678901", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.voiceRole ? " (voice)" : ""));
        // The key is changed in the store without refreshing the editor: the page is worked out
        // from the store at the moment of the call.
        Store().actorKeys[1] = QString::fromLatin1(c.key);
        opened.clear();
        // A voice role passes the actor's index plus the offset and must reach the same person as
        // the plain index.
        dialog.OpenPersonWebPage(c.voiceRole ? 1 + qint64(kVoiceRoleOffset) : 1);
        const QString page = QString::fromLatin1(c.page);
        EXPECT_EQ(opened, page.isEmpty() ? QStringList() : QStringList{page});
    }
    opened.clear();
    // Four actors exist, so the index is out of range and must be ignored.
    dialog.OpenPersonWebPage(99); // no such person
    EXPECT_TRUE(opened.isEmpty());
}

// The buttons under the cast photos open their slot's person; a person
// without a web id shows none.
TEST_F(CastWebPageTest, StripButtonsOpenTheirSlotsPerson)
{
    Store().actorKeys = {"x000001", "nm0000002", "tmdb-3", "x000004"};
    // The strip is on tab 1. Without selecting it the buttons would not be visible, and the checks
    // for shown ones would fail.
    dialog.SelectTab(1);
    dialog.Refresh();
    QApplication::processEvents();
    // Cast "3,1,10000001": Bob (x000004), Dan (nm0000002), Cat as a voice (tmdb-3).
    struct Case
    {
        int slot;
        bool shown;
        const char* page;
    };
    // Slot 0 is a member whose key has no web id, slot 3 has no member at all; both hide the
    // button.
    const Case cases[] = {
        {0, false, ""},
        {1, true, "https://imdb.example/name/nm0000002"},
        {2, true, "https://tmdb.example/db/person/3"},
        {3, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        auto* button = static_cast<CIMDbButton*>(dialog.GetDlgItem(CAddDialog::CastWebButtons[c.slot]));
        EXPECT_EQ(button->isVisible(), c.shown);
        if (!c.shown)
            continue;
        // The button's picture has to agree with the site it opens.
        EXPECT_EQ(button->IsImdbShown(), QString::fromLatin1(c.page).contains("imdb"));
        opened.clear();
        button->click();
        // Comparing the whole list also shows that one click opened one page.
        EXPECT_EQ(opened, QStringList{QString::fromLatin1(c.page)});
    }
    dialog.grab().save(ScreenshotFolder() + QStringLiteral("/editor-cast-web-buttons.png"));
}

// A movie with 14 cast members, "Actor 0" to "Actor 12" and, last, Actor 3
// again in a voice role; every actor has a numbered photo.
class CastStripTest : public StoreTest
{
protected:
    // Builds the cast, its characters and the photo files in one loop, so that index, name, key
    // and picture of an actor carry the same number.
    void SetUp() override
    {
        StoreTest::SetUp();
        SetFancyMessageBoxHook([](const FancyMessageRequest&) { return int(FancyResultYes); });
        MovieStore& s = Store();
        QStringList cast, characters;
        // Saving a photo fails when its folder does not exist.
        QDir().mkpath(GetActorsFolder());
        for (int i = 0; i < 13; ++i) {
            s.actorNames.append(QStringLiteral("Actor %1").arg(i));
            // The number is padded to two digits, giving nm0000000 to nm0000012.
            s.actorKeys.append(QStringLiteral("nm00000%1").arg(i, 2, 10, QChar('0')));
            cast << QString::number(i);
            characters << QStringLiteral("Role %1").arg(i);
            QImage photo(60, 90, QImage::Format_RGB32);
            photo.fill(QColor::fromHsv(i * 27, 120, 230));
            QPainter painter(&photo);
            painter.drawText(photo.rect(), Qt::AlignCenter, QString::number(i));
            // The painter has to be finished before the image is saved.
            painter.end();
            photo.save(GetActorsFolder() + QChar('/') + s.actorKeys.last() + QStringLiteral(".jpg"));
        }
        // Stored as 10000002, which is 3 + 9999999. As the fourteenth member it is at position 13.
        cast << QString::number(3 + qint64(kVoiceRoleOffset));
        characters << QStringLiteral("Voice");
        movie = AddMovie("Long Cast");
        s.cast[movie] = cast.join(QChar(','));
        s.characters[movie] = characters.join(QChar('|'));
        // A global that would otherwise carry a person over from an earlier test.
        PersonSearchText.clear();
    }
    void TearDown() override
    {
        SetFancyMessageBoxHook({});
        StoreTest::TearDown();
    }
    // Each test makes its own dialog and opens it here. Handling the pending events lets the strip
    // be laid out before positions on it are computed and clicked.
    void Open(CAddDialog& dialog)
    {
        PrepareEditing(dialog, movie);
        dialog.show();
        dialog.SelectTab(1);
        QApplication::processEvents();
    }
    // 1298 is the name label of the first slot; the labels of the following slots are two numbers
    // apart.
    static QString FirstSlotName(CAddDialog& dialog)
    {
        return static_cast<QLabel*>(dialog.GetDlgItem(1298))->text();
    }

    int movie = -1;
};

// The arrows move by six within the last full page; the scroll bar moves
// by one (wheel, arrow keys), by six (track presses) or to its thumb,
// within the same bounds, and always shows where the strip starts.
TEST_F(CastStripTest, ArrowsAndScrollBarPageAlongTheCast)
{
    CAddDialog dialog;
    Open(dialog);
    auto* scroll = static_cast<CFancyScrollBar*>(dialog.GetDlgItem(1498));
    ASSERT_TRUE(scroll->isEnabled());
    // The positions run from 0 to 13 for 14 members, but with a page of six the strip itself stops
    // at 8.
    EXPECT_EQ(scroll->GetMaximum(), 13) << "the bar spans the cast, a page of six";
    EXPECT_EQ(scroll->GetPageSize(), 6);
    // This and the helpers below return a function and do nothing yet: the table of steps is built
    // first and run afterwards.
    auto arrow = [&dialog](int id) {
        return [&dialog, id] { QTest::mouseClick(static_cast<QAbstractButton*>(dialog.GetDlgItem(id)), Qt::LeftButton); };
    };
    const int y = scroll->height() / 2;
    auto click = [scroll, y](int x) {
        return [scroll, x, y] {
            QTest::mousePress(scroll, Qt::LeftButton, {}, QPoint(x, y));
            QTest::mouseRelease(scroll, Qt::LeftButton, {}, QPoint(x, y));
        };
    };
    // Track presses beside the thumb page; a press on the thumb does not.
    const auto pageLeft = click(1), pageRight = click(scroll->width() - 1);
    auto onThumb = [scroll, click] {
        // The thumb's place is asked for when the step runs, since earlier steps have moved it.
        const auto [start, end] = CFancyScrollBar::ThumbSpan(scroll->GetPos(), scroll->GetPageSize(), 0,
                                                             scroll->GetMaximum(), scroll->width());
        click((start + end) / 2)();
    };
    auto wheel = [scroll](int delta) {
        return [scroll, delta] {
            const QPointF at(scroll->width() / 2.0, scroll->height() / 2.0);
            // 120 is one notch of a wheel. A positive value moves the strip to the left, a
            // negative one to the right.
            QWheelEvent event(at, scroll->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(scroll, &event);
        };
    };
    auto key = [scroll](Qt::Key k) { return [scroll, k] { QTest::keyClick(scroll, k); }; };
    // The drag centres the thumb on the pointer, placed here halfway into
    // the wanted position.
    auto drag = [scroll, y](int position) {
        return [scroll, y, position] {
            const float range = static_cast<float>(scroll->GetMaximum());
            const int length = scroll->width();
            const int thumb = static_cast<int>(6.0f / range * static_cast<float>(length));
            // With a bar 260 wide the thumb is about 120. For position 3 the pointer goes to 3.5 /
            // 13 * 260 + 60 = 130; less half a thumb that is 70, or 3.5 positions, which is cut to
            // 3. Aiming at 3 exactly could end at 2 through rounding.
            const int x = static_cast<int>((static_cast<float>(position) + 0.5f) / range * static_cast<float>(length))
                + thumb / 2;
            const auto [start, end] = CFancyScrollBar::ThumbSpan(scroll->GetPos(), 6, 0, scroll->GetMaximum(), length);
            // The press has to land on the thumb; beside it, it would page instead of starting a
            // drag.
            QTest::mousePress(scroll, Qt::LeftButton, {}, QPoint((start + end) / 2, y));
            // Built by hand to report the left button as held during the move.
            QMouseEvent move(QEvent::MouseMove, QPointF(x, y), scroll->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(scroll, &move);
            QTest::mouseRelease(scroll, Qt::LeftButton, {}, QPoint(x, y));
        };
    };
    struct Step
    {
        const char* what;
        std::function<void()> run;
        int first;
    };
    // The steps share one dialog and each starts where the last one ended, so their order matters.
    // A step put in between changes the expected values after it.
    const Step steps[] = {
        {"right arrow", arrow(1181), 6},
        {"right arrow to the last full page", arrow(1181), 8},
        {"right arrow at the end", arrow(1181), 8},
        {"left arrow", arrow(1180), 2},
        {"left arrow to the start", arrow(1180), 0},
        {"left arrow at the start", arrow(1180), 0},
        {"page left at the start", pageLeft, 0},
        {"page right", pageRight, 6},
        {"line right (wheel)", wheel(-120), 7},
        {"line right (key)", key(Qt::Key_Right), 8},
        {"line right at the end", wheel(-120), 8},
        {"thumb dragged", drag(3), 3},
        {"line left (wheel)", wheel(120), 2},
        {"page left", pageLeft, 0},
        {"a press on the thumb changes nothing", onThumb, 0},
        {"page right", pageRight, 6},
        {"page right to the end", pageRight, 8},
        {"page right at the end", pageRight, 8},
        {"thumb dragged past the last full page", drag(12), 8},
        {"line left (key)", key(Qt::Key_Left), 7},
        {"page left", pageLeft, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.run();
        // The dialog, the scroll bar and the first label each hold the position in their own way;
        // a move that updates one and forgets another fails here.
        EXPECT_EQ(dialog.FirstVisibleCast(), step.first);
        EXPECT_EQ(scroll->GetPos(), step.first);
        EXPECT_EQ(FirstSlotName(dialog), QStringLiteral("Actor %1").arg(step.first));
    }
    // From 1 the first page goes to 7, and the second would reach 13 but stops at 8.
    pageRight();
    pageRight();
    ASSERT_EQ(dialog.FirstVisibleCast(), 8);
    // With the strip at 8, slot 5 shows member 13, and its label is 1308.
    EXPECT_EQ(static_cast<QLabel*>(dialog.GetDlgItem(1298 + 2 * 5))->text(), QStringLiteral("Actor 3"))
        << "the voice role is the last member";
    dialog.grab().save(ScreenshotFolder() + QStringLiteral("/editor-cast-strip-paged.png"));

    // A cast taken from the cast editor starts the strip again.
    dialog.SetDialogRunner([](QDialog&) { return int(QDialog::Accepted); });
    static_cast<QAbstractButton*>(dialog.GetDlgItem(1176))->click();
    EXPECT_EQ(dialog.FirstVisibleCast(), 0);
    EXPECT_EQ(scroll->GetPos(), 0);
    EXPECT_EQ(FirstSlotName(dialog), QStringLiteral("Actor 0"));
}

// A member's photo leaves "name|key" of the person (a voice role's person
// too) and ends the editor with OK + 1000; a slot beyond the cast does nothing.
TEST_F(CastStripTest, PhotoOfAMemberEndsTheEditorForThatPerson)
{
    struct Case
    {
        const char* what;
        // Clicks on the right arrow before the photo is pressed, so that slot and member number
        // differ.
        int rightArrows;
        int slot;
        bool edited;
        const char* person; // empty: the photo does nothing
        int endCode;
    };
    // One click starts the strip at 6, and slot 2 is then Actor 8. Two clicks start it at 8, and
    // slot 5 is member 13, the voice of Actor 3. An edited record ends with 1004 and not 1002,
    // which lets the caller tell the two apart.
    const Case cases[] = {
        {"first slot", 0, 0, false, "Actor 0|nm0000000", 1002},
        {"after paging", 1, 2, false, "Actor 8|nm0000008", 1002},
        {"the voice role", 2, 5, false, "Actor 3|nm0000003", 1002},
        {"an edited record", 0, 1, true, "Actor 1|nm0000001", 1004},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so a photo that does nothing cannot pass on the text left by the
        // case before.
        PersonSearchText.clear();
        // A new editor for each case, because the click on the photo closes it.
        CAddDialog dialog;
        Open(dialog);
        for (int n = 0; n < c.rightArrows; ++n)
            static_cast<QAbstractButton*>(dialog.GetDlgItem(1181))->click();
        // Typing makes the record an edited one, which is what changes the end code.
        if (c.edited)
            TypeInto(dialog, EditorId::Title, QStringLiteral("Renamed"));
        QTest::mouseClick(static_cast<QAbstractButton*>(dialog.GetDlgItem(CAddDialog::CastPhotoButtons[c.slot])),
                          Qt::LeftButton);
        EXPECT_EQ(PersonSearchText, QString::fromLatin1(c.person));
        EXPECT_EQ(dialog.result(), c.endCode);
        EXPECT_FALSE(dialog.isVisible());
    }

    // Three members, one a damaged reference: neither it nor the fourth
    // slot's photo names anybody.
    Store().cast[movie] = QStringLiteral("0,-1,2");
    PersonSearchText.clear();
    CAddDialog dialog;
    Open(dialog);
    // Three members fit the strip, so the scroll bar has nothing to do. The damaged one is counted
    // but does not matter for that.
    EXPECT_FALSE(dialog.GetDlgItem(1498)->isEnabled());
    // Slot 1 holds the damaged reference, slot 3 lies behind the last member.
    for (int slot : {1, 3})
        static_cast<QAbstractButton*>(dialog.GetDlgItem(CAddDialog::CastPhotoButtons[slot]))->click();
    EXPECT_TRUE(PersonSearchText.isEmpty());
    // A photo that names nobody must leave the editor open, or the user's changes would be cut
    // short by a click that does nothing.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.FirstVisibleCast(), 0);
}

} // namespace
