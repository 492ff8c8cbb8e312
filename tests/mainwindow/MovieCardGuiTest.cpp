// The movie card: its place in the work area, its content (rating by
// setting, trailer kinds, certification, title widening), its three clicks,
// that it never takes the focus, and the bookshelf's tooltip timers that
// show and hide it or the simple balloon.
#include "mainwindow/details/CToolTipDialog.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "collection/MovieStore.h"
#include "collection/MovieViews.h"
#include "mainwindow/bookshelf/BookshelfTooltips.h"
#include "mainwindow/bookshelf/CBookShelf.h"
#include "mainwindow/commands/ContextMenu.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/model/CommandTable.h"
#include "mainwindow/dialog/MainDialog.h"
#include "tests/collection/support/FixtureCollection.h"
#include "tests/mainwindow/support/MainWindowFixture.h"
#include "collection/MovieFiles.h"
#include "platform/picture/JpegCodec.h"
#include "ui/CCover.h"
#include "ui/CFancyToolTip.h"
#include "ui/CoverStripPictures.h"
#include "ui/CHeaderControl.h"
#include "ui/CIMDbButton.h"
#include "ui/CMyStatic.h"
#include "ui/WebLinks.h"
#include "vocabulary/VocabularyTexts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <QWindow>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

class MovieCardTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        LanguageTable::SetVocabularyCopier(&CopyVocabularyTexts);
        LanguageTable::Instance().LoadBuiltInTexts();
        startUp();
        BuildFixtureCollection();
        Settings().ImdbSite = QStringLiteral("https://www.imdb.com");
        Settings().TmdbSite = QStringLiteral("https://www.themoviedb.org");
        Settings().ShowRatings = 0;
        Settings().ShowNumberOfVotes = 1;
        CToolTipDialog::SetWorkAreaOverride(QRect(0, 0, 1920, 1040));
        SetWebOpener([this](const QUrl& url) {
            opened << url.toString();
            return true;
        });
        host.setGeometry(50, 50, 400, 300);
        host.show();
    }
    void TearDown() override
    {
        SetWebOpener({});
        CToolTipDialog::SetWorkAreaOverride(QRect());
        MainWindowTest::TearDown();
    }

    QString LabelText(const CToolTipDialog& card, int id) const
    {
        return static_cast<QLabel*>(card.Control(id))->text();
    }

    QWidget host;
    QStringList opened;
};

} // namespace

TEST(MovieCardPlacement, StaysInTheWorkArea)
{
    const QSize size(700, 280);
    constexpr int cursor = 32;
    struct Case
    {
        QPoint pointer;
        QRect area;
        QPoint expected;
    };
    const QRect screen(0, 0, 1920, 1040);
    const Case cases[] = {
        // One cursor height below the pointer.
        {{100, 100}, screen, {100, 132}},
        // Near the right edge: 5 pixels to spare.
        {{1800, 100}, screen, {1920 - 5 - 700, 132}},
        {{1215, 100}, screen, {1215, 132}},
        {{1216, 100}, screen, {1215, 132}},
        // Near the bottom: above the pointer.
        {{100, 900}, screen, {100, 900 - 32 - 280 - 3 + 32}},
        {{100, 723}, screen, {100, 755}},
        {{100, 724}, screen, {100, 724 - 315 + 32}},
        // No room above either: never above 3 pixels plus one cursor height.
        {{100, 200}, QRect(0, 0, 800, 300), {800 - 5 - 700, 3 + 32}},
        // A second screen to the right.
        {{3800, 50}, QRect(1920, 0, 1920, 1080), {3840 - 5 - 700, 82}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MovieCardPosition(c.pointer.x(), c.pointer.y(), size, cursor, c.area), c.expected)
            << c.pointer.x() << "," << c.pointer.y();
}

TEST(MovieCardTrailer, KindsOfTrailerText)
{
    struct Case
    {
        const char* trailer;
        const char* picture;
        int tooltip;
    };
    const Case cases[] = {
        {"https://www.youtube.com/watch?v=abc", "IDP_YOUTUBE", 1091},
        {"https://www.imdb.com/video/imdb/vi1234567", "IDP_TRAILER", 1090},
        {"/films/trailers/heat.mkv", "IDP_LOCAL_TRAILER", 3227},
        {"https://www.example.com/trailer", "", 0},
        {"/usr/bin/xterm", "", 0},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        const MovieCardTrailer trailer = MovieCardTrailerFor(QString::fromUtf8(c.trailer));
        EXPECT_EQ(trailer.pictureName, QString::fromUtf8(c.picture)) << c.trailer;
        EXPECT_EQ(trailer.tooltipNumber, c.tooltip) << c.trailer;
    }
}

TEST_F(MovieCardTest, ContentAndRatingBySetting)
{
    using namespace Fixture;
    CToolTipDialog card(&host, TheEnd, 100, 100);
    EXPECT_EQ(static_cast<CHeaderControl*>(card.Control(CToolTipDialog::TitleId))->text(), QStringLiteral("The End"));
    EXPECT_EQ(LabelText(card, CToolTipDialog::YearId), QStringLiteral("1998"));
    EXPECT_EQ(LabelText(card, CToolTipDialog::GenresId), QStringLiteral("Drama"));
    EXPECT_EQ(LabelText(card, CToolTipDialog::RuntimeId), QStringLiteral("90 minutes"));
    EXPECT_EQ(LabelText(card, CToolTipDialog::CertificationId), QStringLiteral("R"));
    EXPECT_TRUE(card.Control(CToolTipDialog::CertificationLabelId)->isVisible());
    EXPECT_EQ(LabelText(card, CToolTipDialog::YearLabelId), GetText(1012));
    EXPECT_EQ(LabelText(card, CToolTipDialog::PlotLabelId), GetText(1031));
    EXPECT_EQ(LabelText(card, CToolTipDialog::RatingLabelId), GetText(1021));
    EXPECT_EQ(LabelText(card, CToolTipDialog::RatingTextId), QStringLiteral("7.5/10  (1K votes)"));
    EXPECT_TRUE(static_cast<QLabel*>(card.Control(CToolTipDialog::CastId))->text().contains(QStringLiteral("Tom Hanks")));
    // No IMDb or TheMovieDb id, no trailer: no link buttons.
    EXPECT_FALSE(card.Control(CToolTipDialog::TitlePageId)->isVisible());
    EXPECT_FALSE(card.Control(CToolTipDialog::TrailerId)->isVisible());

    // An empty certification hides its label.
    CToolTipDialog metropolis(&host, Metropolis, 100, 100);
    EXPECT_FALSE(metropolis.Control(CToolTipDialog::CertificationLabelId)->isVisible());
    EXPECT_EQ(LabelText(metropolis, CToolTipDialog::CertificationId), QString());

    // The user rating without votes; none at all with "ShowRatings" 3.
    Settings().ShowRatings = 1;
    CToolTipDialog user(&host, TheEnd, 100, 100);
    EXPECT_EQ(LabelText(user, CToolTipDialog::RatingLabelId), GetText(1075));
    EXPECT_EQ(LabelText(user, CToolTipDialog::RatingTextId), QStringLiteral("8.0/10"));
    Settings().ShowRatings = 3;
    CToolTipDialog none(&host, TheEnd, 100, 100);
    for (const int id : {int(CToolTipDialog::RatingLabelId), int(CToolTipDialog::RatingBarId),
                         int(CToolTipDialog::RatingTextId)})
        EXPECT_FALSE(none.Control(id)->isVisible()) << id;

    // A TheMovieDb rating is named after TheMovieDb.
    Settings().ShowRatings = 0;
    Store().imdbRating[Heat] = 64;
    CToolTipDialog heat(&host, Heat, 100, 100);
    EXPECT_EQ(LabelText(heat, CToolTipDialog::RatingLabelId), QStringLiteral("TMDb Rating:"));
    EXPECT_TRUE(static_cast<CIMDbButton*>(heat.Control(CToolTipDialog::TitlePageId))->isVisible());
    EXPECT_FALSE(static_cast<CIMDbButton*>(heat.Control(CToolTipDialog::TitlePageId))->IsImdbShown());
    card.CoverPictures().WaitForIdle();
    EXPECT_TRUE(card.grab().save(TestScreenshotFolder() + QStringLiteral("/movie-card.png"), "PNG"));
}

TEST_F(MovieCardTest, TheCoverArrivesFromTheBackgroundCroppedToItsFrontInPosterMode)
{
    using namespace Fixture;
    // A scanned case: back red on the left, front blue on the right.
    QImage scan(600, 300, QImage::Format_RGB888);
    scan.fill(QColor(20, 20, 220));
    QPainter(&scan).fillRect(0, 0, 300, 300, QColor(220, 20, 20));
    const QString path = GetThumbnailPath(TheEnd, false);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QString error;
    file.write(EncodeJpeg(scan, 90, error));
    file.close();

    for (const int posterMode : {1, 0}) {
        Settings().PosterMode = posterMode;
        CToolTipDialog card(&host, TheEnd, 100, 100);
        card.CoverPictures().WaitForIdle();
        const Picture& shown = static_cast<CCover*>(card.Control(CToolTipDialog::CoverId))->GetImage();
        ASSERT_TRUE(shown.IsValid()) << posterMode;
        EXPECT_LE(shown.GetHeight(), card.Control(CToolTipDialog::CoverId)->height());
        const QColor left(shown.GetImage().pixel(2, shown.GetHeight() / 2));
        EXPECT_EQ(left.blue() > 150, posterMode == 1) << posterMode;
        EXPECT_EQ(shown.GetWidth() < shown.GetHeight(), posterMode == 1) << posterMode;
        if (posterMode == 1) {
            EXPECT_TRUE(card.grab().save(TestScreenshotFolder() + QStringLiteral("/movie-card-cover.png"), "PNG"));
        }
    }
    // Without a cover file: the default cover.
    CToolTipDialog none(&host, Casablanca, 100, 100);
    none.CoverPictures().WaitForIdle();
    EXPECT_TRUE(static_cast<CCover*>(none.Control(CToolTipDialog::CoverId))->GetImage().IsValid());
}

TEST_F(MovieCardTest, ClicksOpenTheTitlePageTheTrailerAndTheEditor)
{
    using namespace Fixture;
    // The same IMDb page with and without a stored "tt".
    Store().imdbId[TheEnd] = QStringLiteral("tt0211915");
    for (const int movie : {int(TheEnd), int(Amelie)}) {
        CToolTipDialog card(&host, movie, 100, 100);
        QTest::mouseClick(card.Control(CToolTipDialog::TitlePageId), Qt::LeftButton);
    }
    // A series with a TheMovieDb id opens its "/tv/" page.
    Store().tmdbId[BreakingBad] = QStringLiteral("1396");
    {
        CToolTipDialog card(&host, BreakingBad, 100, 100);
        card.OnTitlePageButton();
    }
    EXPECT_EQ(opened, (QStringList{QStringLiteral("https://www.imdb.com/title/tt0211915"),
                                   QStringLiteral("https://www.imdb.com/title/tt0211915"),
                                   QStringLiteral("https://www.themoviedb.org/tv/1396")}));

    QStringList trailers;
    QVector<int> edited;
    MovieCardActions actions;
    actions.openTrailer = [&](const QString& trailer) { trailers << trailer; };
    actions.editFromCard = [&](int movie) { edited << movie; };
    Store().trailer[Casablanca] = QStringLiteral("https://www.youtube.com/watch?v=casablanca");
    CToolTipDialog card(&host, Casablanca, 100, 100, actions);
    ASSERT_TRUE(card.Control(CToolTipDialog::TrailerId)->isVisible());
    QTest::mouseClick(card.Control(CToolTipDialog::TrailerId), Qt::LeftButton);
    EXPECT_EQ(trailers, QStringList{Store().trailer[Casablanca]});
    emit static_cast<CMyStatic*>(card.Control(CToolTipDialog::CastId))->clicked();
    EXPECT_EQ(edited, QVector<int>{Casablanca});
}

TEST_F(MovieCardTest, ALongTitleWidensTheCardAndMovesTheButtons)
{
    using namespace Fixture;
    Store().imdbId[TheEnd] = QStringLiteral("tt1");
    Store().trailer[TheEnd] = QStringLiteral("https://www.youtube.com/watch?v=x");
    CToolTipDialog plain(&host, TheEnd, 100, 100);
    EXPECT_EQ(plain.Extra(), 0);
    const int plainWidth = plain.width();
    const int headingWidth = plain.Control(CToolTipDialog::TitleId)->width();

    Store().title[TheEnd] = QStringLiteral("The End of a Very Long Title That Goes On and On Past Every Edge");
    CToolTipDialog wide(&host, TheEnd, 100, 100);
    auto* heading = static_cast<CHeaderControl*>(wide.Control(CToolTipDialog::TitleId));
    const int extra = heading->GetTextWidth() - headingWidth + 10;
    ASSERT_GT(extra, 10);
    EXPECT_EQ(wide.Extra(), extra);
    EXPECT_EQ(wide.width(), plainWidth + extra);
    EXPECT_EQ(heading->width(), headingWidth + extra);
    for (const int id : {int(CToolTipDialog::TitlePageId), int(CToolTipDialog::TrailerId)})
        EXPECT_EQ(wide.Control(id)->x(), plain.Control(id)->x() + extra) << id;
    for (const int id : {int(CToolTipDialog::PlotId), int(CToolTipDialog::GenresId), int(CToolTipDialog::CastId)})
        EXPECT_EQ(wide.Control(id)->width(), plain.Control(id)->width() + extra) << id;
    EXPECT_EQ(wide.Control(CToolTipDialog::YearId)->width(), plain.Control(CToolTipDialog::YearId)->width());
}

TEST_F(MovieCardTest, NeverTakesTheFocus)
{
    QLineEdit edit(&host);
    edit.setGeometry(10, 10, 100, 24);
    edit.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    edit.setFocus();
    QApplication::processEvents();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_EQ(focused, &edit);
    CToolTipDialog card(&host, Fixture::TheEnd, 100, 100);
    QApplication::processEvents();
    EXPECT_TRUE(card.isVisible());
    EXPECT_TRUE(card.isWindow());
    EXPECT_EQ(QApplication::focusWidget(), focused);
    EXPECT_NE(QApplication::activeWindow(), &card);
    EXPECT_TRUE(card.testAttribute(Qt::WA_ShowWithoutActivating));
    for (QWidget* child : card.findChildren<QWidget*>())
        EXPECT_EQ(child->focusPolicy(), Qt::NoFocus) << child->metaObject()->className();
    // Clicks on the card leave the focus where it was.
    QTest::mouseClick(card.Control(CToolTipDialog::CastId), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), focused);
}

// The bookshelf's tooltip timers in the main window.
class ShelfTooltips : public FixtureWindowTest
{
protected:
    void SetUp() override
    {
        FixtureWindowTest::SetUp();
        setSetting(QStringLiteral("Bookshelf"), 0);
        setSetting(QStringLiteral("ShowToolTipsInBookShelf"), 1);
        setSetting(QStringLiteral("ToolTipOnSelectedOnly"), 0);
        setSetting(QStringLiteral("SimpleToolTips"), 0);
        setSetting(QStringLiteral("ToolTipDelay"), 500);
        CToolTipDialog::SetWorkAreaOverride(QRect(0, 0, 1920, 1040));
    }
    void TearDown() override
    {
        CToolTipDialog::SetWorkAreaOverride(QRect());
        FixtureWindowTest::TearDown();
    }
    QPoint pointer;
};

TEST_F(ShelfTooltips, TheCardFollowsThePointerAndClosesWhenItLeaves)
{
    run([&](MainDialog& dialog) {
        auto* shelf = qobject_cast<CBookShelf*>(dialog.GetDlgItem(MainDialog::BookshelfId));
        ASSERT_NE(shelf, nullptr);
        BookshelfTooltips* tips = dialog.ShelfTooltips();
        ASSERT_NE(tips, nullptr);
        EXPECT_TRUE(tips->IsEnabled());
        tips->SetPointerSource([&] { return pointer; });
        const BookshelfGeometry& g = shelf->Geometry();
        const auto caseCentre = [&](int position) {
            return shelf->mapToGlobal(QPoint(g.CaseLeft(position % g.itemsPerRow) + 40, g.CaseTop(0) + 60));
        };
        // Every move over the shelf of the active window restarts the delay.
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        const QPoint local(g.CaseLeft(1) + 40, g.CaseTop(0) + 60);
        QMouseEvent move(QEvent::MouseMove, local, shelf->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(shelf, &move);
        EXPECT_TRUE(tips->IsDelayTimerActive());

        // Resting on the second case shows its card below the pointer.
        pointer = caseCentre(1);
        tips->OnDelayTimer();
        ASSERT_TRUE(tips->IsMovieCardShown());
        CToolTipDialog* card = tips->MovieCard();
        EXPECT_EQ(card->Movie(), GetMovieOfRow(1));
        EXPECT_EQ(tips->TooltipMovie(), GetMovieOfRow(1));
        EXPECT_EQ(card->pos(), MovieCardPosition(pointer.x(), pointer.y(), card->size(),
                                                 CToolTipDialog::CursorHeight(), QRect(0, 0, 1920, 1040)));
        EXPECT_TRUE(tips->IsHideTimerActive());
        EXPECT_EQ(QApplication::focusWidget(), focused);

        // The hide check keeps it while the pointer is on the movie or the card.
        tips->OnHideTimer();
        EXPECT_TRUE(tips->IsMovieCardShown());
        pointer = card->frameGeometry().center();
        tips->OnHideTimer();
        EXPECT_TRUE(tips->IsMovieCardShown());
        EXPECT_TRUE(tips->IsHideTimerActive());
        // A delay check with the pointer inside the card changes nothing.
        tips->OnDelayTimer();
        EXPECT_EQ(tips->MovieCard(), card);

        // Away from both: closed.
        pointer = shelf->mapToGlobal(QPoint(2, 2));
        ASSERT_LT(shelf->HitTest(2, 2), 0);
        tips->OnHideTimer();
        EXPECT_FALSE(tips->IsMovieCardShown());
        EXPECT_FALSE(tips->IsTooltipShown());
        EXPECT_EQ(tips->TooltipMovie(), -1);

        // Another case replaces the card.
        pointer = caseCentre(0);
        tips->OnDelayTimer();
        ASSERT_TRUE(tips->IsMovieCardShown());
        pointer = caseCentre(2);
        tips->OnDelayTimer();
        ASSERT_TRUE(tips->IsMovieCardShown());
        EXPECT_EQ(tips->TooltipMovie(), GetMovieOfRow(2));

        // Closed by the program (a key), it stays closed until the pointer moves 2 pixels.
        tips->HideTooltip();
        EXPECT_FALSE(tips->IsMovieCardShown());
        tips->OnDelayTimer();
        EXPECT_FALSE(tips->IsTooltipShown());
        pointer += QPoint(1, 1);
        tips->OnDelayTimer();
        EXPECT_FALSE(tips->IsTooltipShown());
        pointer += QPoint(2, 0);
        tips->OnDelayTimer();
        EXPECT_TRUE(tips->IsMovieCardShown());

        // A command closes it.
        ASSERT_TRUE(tips->IsMovieCardShown());
        dialog.Dispatch().Dispatch(Cmd::ToggleDetails);
        EXPECT_FALSE(tips->IsMovieCardShown());
        dialog.Dispatch().Dispatch(Cmd::ToggleDetails);
        pointer += QPoint(3, 0);
        tips->OnDelayTimer();
        ASSERT_TRUE(tips->IsMovieCardShown());

        // Switched off: closed and never shown.
        tips->EnableTooltips(false);
        EXPECT_FALSE(tips->IsTooltipShown());
        pointer = caseCentre(1);
        tips->OnDelayTimer();
        EXPECT_FALSE(tips->IsTooltipShown());
        tips->EnableTooltips(true);

        // The card's cast click makes its movie current and asks for the editor.
        tips->OnDelayTimer();
        ASSERT_TRUE(tips->IsMovieCardShown());
        QSignalSpy editor(&dialog, &MainDialog::movieEditorRequested);
        tips->MovieCard()->OnCastClicked();
        ASSERT_EQ(editor.count(), 1);
        EXPECT_EQ(editor[0][0].toInt(), GetMovieOfRow(1));
        EXPECT_EQ(editor[0][1].toInt(), 4);
        EXPECT_EQ(dialog.CurrentMovie(), GetMovieOfRow(1));
    });
}

TEST_F(ShelfTooltips, SimpleTooltipAndSelectedOnly)
{
    setSetting(QStringLiteral("SimpleToolTips"), 1);
    setSetting(QStringLiteral("ToolTipOnSelectedOnly"), 1);
    run([&](MainDialog& dialog) {
        auto* shelf = qobject_cast<CBookShelf*>(dialog.GetDlgItem(MainDialog::BookshelfId));
        BookshelfTooltips* tips = dialog.ShelfTooltips();
        tips->SetPointerSource([&] { return pointer; });
        const BookshelfGeometry& g = shelf->Geometry();
        shelf->SetFocusItem(2, true);
        // Not the focused case: nothing.
        pointer = shelf->mapToGlobal(QPoint(g.CaseLeft(1) + 40, g.CaseTop(0) + 60));
        tips->OnDelayTimer();
        EXPECT_FALSE(tips->IsTooltipShown());
        // The focused case: the balloon with its title.
        pointer = shelf->mapToGlobal(QPoint(g.CaseLeft(2) + 40, g.CaseTop(0) + 60));
        tips->OnDelayTimer();
        ASSERT_TRUE(tips->IsTooltipShown());
        EXPECT_FALSE(tips->IsMovieCardShown());
        ASSERT_NE(tips->SimpleTooltip(), nullptr);
        EXPECT_EQ(tips->SimpleTooltip()->ShownText(), Store().title[GetMovieOfRow(2)]);
        // A move of the shelf closes it.
        shelf->MoveRight(false);
        EXPECT_FALSE(tips->IsTooltipShown());
        EXPECT_EQ(tips->SimpleTooltip(), nullptr);
    });
}

TEST_F(ShelfTooltips, OnRightClickOnlyWithThatSetting)
{
    setSetting(QStringLiteral("ToolTipOnRightClick"), 1);
    run([&](MainDialog& dialog) {
        auto* shelf = qobject_cast<CBookShelf*>(dialog.GetDlgItem(MainDialog::BookshelfId));
        BookshelfTooltips* tips = dialog.ShelfTooltips();
        tips->SetPointerSource([&] { return pointer; });
        const BookshelfGeometry& g = shelf->Geometry();
        const QPoint local(g.CaseLeft(1) + 40, g.CaseTop(0) + 60);
        pointer = shelf->mapToGlobal(local);
        // Resting does nothing; a right click shows the card at once.
        QMouseEvent move(QEvent::MouseMove, local, pointer, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(shelf, &move);
        EXPECT_FALSE(tips->IsDelayTimerActive());
        int menus = 0;
        SetContextMenuRunner([&](QMenu&, const QPoint&) -> QAction* {
            ++menus;
            return nullptr;
        });
        QTest::mousePress(shelf, Qt::RightButton, {}, local);
        ASSERT_TRUE(QTest::qWaitFor([&] { return tips->IsMovieCardShown(); }, 5000));
        EXPECT_EQ(tips->TooltipMovie(), GetMovieOfRow(1));
        QTest::mouseRelease(shelf, Qt::RightButton, {}, local);
        EXPECT_EQ(menus, 0) << "the right click shows the card, not the context menu";

        // With the setting off, the right click opens the context menu.
        Settings().ToolTipOnRightClick = 0;
        QTest::mousePress(shelf, Qt::RightButton, {}, local);
        QTest::mouseRelease(shelf, Qt::RightButton, {}, local);
        ASSERT_TRUE(QTest::qWaitFor([&] { return menus == 1; }, 5000)) << menus;
        SetContextMenuRunner({});
    });
}

namespace {

// Runs an action when the object receives an event of the type, before the
// object itself handles it.
class EventHook : public QObject
{
public:
    EventHook(QObject* target, QEvent::Type type, std::function<void()> action)
        : m_type(type), m_action(std::move(action))
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_type)
            m_action();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_action;
};

} // namespace

// Closing a tooltip from inside its own events: the window is hidden at once
// and deleted only when control is back in the event loop. On X the toolkit
// tells the program that the application is no longer active between the
// focus leaving a window and its own bookkeeping of that window, so a
// tooltip holding the focus (a click or a window manager can give it) that
// was deleted on the spot took the program down.
TEST_F(ShelfTooltips, ATooltipLosingTheFocusAsTheProgramTurnsInactiveIsNotDeletedUnderTheToolkit)
{
    setSetting(QStringLiteral("SimpleToolTips"), 1);
    run([&](MainDialog& dialog) {
        auto* shelf = qobject_cast<CBookShelf*>(dialog.GetDlgItem(MainDialog::BookshelfId));
        BookshelfTooltips* tips = dialog.ShelfTooltips();
        tips->SetPointerSource([&] { return pointer; });
        const BookshelfGeometry& g = shelf->Geometry();
        pointer = shelf->mapToGlobal(QPoint(g.CaseLeft(1) + 40, g.CaseTop(0) + 60));
        tips->OnDelayTimer();
        QPointer<CFancyToolTip> tooltip = tips->SimpleTooltip();
        ASSERT_NE(tooltip, nullptr);
        tooltip->windowHandle()->requestActivate();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == tooltip->windowHandle(); }));

        // The focus goes back to the main window; as it arrives there the
        // application is reported inactive, as X reports it when the focus
        // leaves for no window of the program.
        bool inactiveSent = false;
        bool tooltipAliveAfterSignal = false;
        EventHook hook(dialog.windowHandle(), QEvent::FocusIn, [&] {
            if (inactiveSent)
                return;
            inactiveSent = true;
            emit qApp->applicationStateChanged(Qt::ApplicationInactive);
            tooltipAliveAfterSignal = !tooltip.isNull();
        });
        dialog.windowHandle()->requestActivate();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == dialog.windowHandle(); }));
        ASSERT_TRUE(inactiveSent);
        EXPECT_TRUE(tooltipAliveAfterSignal);
        EXPECT_FALSE(tips->IsTooltipShown());
        EXPECT_EQ(tips->SimpleTooltip(), nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return tooltip.isNull(); }));
    });
}

TEST_F(ShelfTooltips, TheCardClosedByItsOwnClickOutlivesTheClick)
{
    run([&](MainDialog& dialog) {
        auto* shelf = qobject_cast<CBookShelf*>(dialog.GetDlgItem(MainDialog::BookshelfId));
        BookshelfTooltips* tips = dialog.ShelfTooltips();
        tips->SetPointerSource([&] { return pointer; });
        // The editor the cast opens closes the card first, as every command does.
        QPointer<CToolTipDialog> card;
        bool aliveAfterClosing = false;
        MovieCardActions actions;
        actions.editFromCard = [&](int) {
            tips->HideTooltip();
            aliveAfterClosing = !card.isNull() && !card->isVisible();
        };
        tips->SetCardActions(std::move(actions));
        const BookshelfGeometry& g = shelf->Geometry();
        pointer = shelf->mapToGlobal(QPoint(g.CaseLeft(1) + 40, g.CaseTop(0) + 60));
        tips->OnDelayTimer();
        card = tips->MovieCard();
        ASSERT_NE(card, nullptr);
        QTest::mouseClick(card->Control(CToolTipDialog::CastId), Qt::LeftButton);
        EXPECT_TRUE(aliveAfterClosing);
        EXPECT_FALSE(tips->IsMovieCardShown());
        ASSERT_TRUE(QTest::qWaitFor([&] { return card.isNull(); }));
    });
}
