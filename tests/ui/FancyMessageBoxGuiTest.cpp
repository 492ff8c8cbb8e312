// The program's message box: which button each style shows, what every
// way of closing it returns, keys, dragging, growth for long texts, the
// shell's handler and calls from worker threads.
#include "app/AppMessageBox.h"
#include "ui/CFancyButton.h"
#include "ui/CFancyMessageBox.h"
#include "ui/ControlFonts.h"
#include "ui/FancyMessageBox.h"
#include "ui/MessagePump.h"
#include "tests/ui/support/UiTestEnvironment.h"

#include <QDir>
#include <QFontMetrics>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <thread>

using ui_test::WhenModalShown;

namespace {

// Drives real message boxes from inside their modal loops and compares what the blocking call
// returns. Each test arms a callback with WhenModalShown or a timer, then opens the box. The
// callback inspects or operates the box and closes it, which lets the call return. The hook test
// is the exception: its hook answers in place of a box, so nothing opens. The worker test adds a
// second thread, whose question is shown and answered on this one.
enum class Action { Right, Left, Escape, Enter, Space, Key, CloseCross };

// One row of the closing table. The key is used by Action::Key alone, and an expected value of -1
// means that the letter must leave the box open.
struct Case
{
    const char* name;
    unsigned flags;
    QString right;
    QString left;
    Action action;
    Qt::Key key;
    int expected;
};

void Perform(QWidget* modal, Action action, Qt::Key key)
{
    auto* box = qobject_cast<CFancyMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    switch (action) {
    case Action::Right:
        QTest::mouseClick(box->RightButton(), Qt::LeftButton);
        break;
    case Action::Left:
        QTest::mouseClick(box->LeftButton(), Qt::LeftButton);
        break;
    case Action::Escape:
        QTest::keyClick(box, Qt::Key_Escape);
        break;
    case Action::Enter:
        // A simulated key goes straight to the widget it is given, without looking up the focus.
        // It is therefore sent to the focused button, as a real key would be, and to the box only
        // when nothing in it has the focus.
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
        break;
    case Action::Space:
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Space);
        break;
    case Action::Key:
        QTest::keyClick(box, key);
        break;
    case Action::CloseCross:
        // The cross is hit by position, 22 pixels in from the right edge and 20 down, so this has
        // to follow any change in where the box draws it.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 22, 20));
        break;
    }
}

} // namespace

TEST(FancyMessageBox, EveryWayOfClosingGivesItsResult)
{
    // Results follow the button's place, not its caption: with two buttons the left one gives 6
    // and the right one 7, so "Collection only" on the left returns 6 for its letter c. Escape and
    // the close cross give 2. A single OK gives 7 with 0x40 or 0x10 but 1 with flags 0. Adding
    // 0x100 moves Enter to the left button for captions: 0x27 returns 7 and 0x127 returns 6. The
    // plain yes/no box answers Enter with 6 even without it.
    const Case cases[] = {
        {"notice, OK", 0x40, {}, {}, Action::Right, Qt::Key_unknown, 7},
        {"notice, Escape", 0x40, {}, {}, Action::Escape, Qt::Key_unknown, 2},
        {"notice, Enter on the default button", 0x40, {}, {}, Action::Enter, Qt::Key_unknown, 7},
        {"flags 0, OK", 0, {}, {}, Action::Right, Qt::Key_unknown, 1},
        {"error notice, letter of OK", 0x10, {}, {}, Action::Key, Qt::Key_O, 7},
        {"yes/no, Yes", 0x24, {}, {}, Action::Left, Qt::Key_unknown, 6},
        {"yes/no, No", 0x24, {}, {}, Action::Right, Qt::Key_unknown, 7},
        {"yes/no, y", 0x24, {}, {}, Action::Key, Qt::Key_Y, 6},
        {"yes/no, n", 0x34, {}, {}, Action::Key, Qt::Key_N, 7},
        {"yes default, Enter", 0x124, {}, {}, Action::Enter, Qt::Key_unknown, 6},
        {"yes/no, Enter presses the first button", 0x24, {}, {}, Action::Enter, Qt::Key_unknown, 6},
        {"yes/no, Space presses the first button", 0x24, {}, {}, Action::Space, Qt::Key_unknown, 6},
        {"yes/no with a close cross, Enter", 0x424, {}, {}, Action::Enter, Qt::Key_unknown, 6},
        {"captions without a default, Enter on the right", 0x27, "All movies", "Collection only", Action::Enter,
         Qt::Key_unknown, 7},
        {"captions, Enter on the left default", 0x127, "All movies", "Collection only", Action::Enter,
         Qt::Key_unknown, 6},
        {"captions, a", 0x127, "All movies", "Collection only", Action::Key, Qt::Key_A, 7},
        {"captions, c", 0x127, "All movies", "Collection only", Action::Key, Qt::Key_C, 6},
        {"captions, other letter", 0x27, "All movies", "Collection only", Action::Key, Qt::Key_X, -1},
        {"close cross", 0x440, {}, {}, Action::CloseCross, Qt::Key_unknown, 2},
        {"hot-fix picture, right caption", 0x87, "Later", "Install", Action::Right, Qt::Key_unknown, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The callback is armed before the call that blocks. Capturing c by reference works
        // because the box is closed again within the same pass of the loop.
        WhenModalShown([&c](QWidget* modal) {
            Perform(modal, c.action, c.key);
            // The box is still open after a letter that fits neither caption, so Escape has to end
            // it. That is why a row with -1 expects 2 below: had the letter closed the box, the
            // result would be 6 or 7.
            if (c.expected == -1) // an unmatched letter changes nothing
                QTest::keyClick(modal, Qt::Key_Escape);
        });
        const int result = ShowFancyMessageBox(QStringLiteral("Question?"), c.flags,
                                               QStringLiteral("IDP_HOTFIX"), c.right, c.left);
        EXPECT_EQ(result, c.expected == -1 ? 2 : c.expected);
    }
}

TEST(FancyMessageBox, ButtonSetsShowTheirCaptions)
{
    // The captions passed in and what must appear. The texts of the buttons are compared with
    // rightShown and leftShown, and leftShown counts only when leftVisible is set.
    struct Shown
    {
        unsigned flags;
        QString right, left;
        QString rightShown;
        bool leftVisible;
        QString leftShown;
    };
    const Shown cases[] = {
        {0x40, {}, {}, "OK", false, {}},
        {0x24, {}, {}, "No", true, "Yes"},
        {0x27, "Replace", "Keep", "Replace", true, "Keep"},
        {0x7, "Close", QString(), "Close", false, {}},
        {0x7, "Close", QStringLiteral(""), "Close", false, {}},
    };
    for (const Shown& c : cases) {
        SCOPED_TRACE(c.flags);
        WhenModalShown([&c](QWidget* modal) {
            // The buttons are examined while the box is open, because isVisible is false for the
            // children of a window that is not shown.
            auto* box = qobject_cast<CFancyMessageBox*>(modal);
            EXPECT_EQ(box->RightButton()->text(), c.rightShown);
            EXPECT_TRUE(box->RightButton()->isVisible());
            EXPECT_EQ(box->LeftButton()->isVisible(), c.leftVisible);
            if (c.leftVisible) {
                EXPECT_EQ(box->LeftButton()->text(), c.leftShown);
                // The left button stands left of the right one.
                EXPECT_LT(box->LeftButton()->x(), box->RightButton()->x());
            }
            box->reject();
        });
        ShowFancyMessageBox(QStringLiteral("Text"), c.flags, QString(), c.right, c.left);
    }
}

TEST(FancyMessageBox, BarsBreakLinesAndLongTextsGrowTheBox)
{
    CFancyMessageBox two;
    two.SetContent(QString(), QStringLiteral("first line|second line"), 0x40);
    WhenModalShown([&](QWidget*) {
        EXPECT_EQ(two.Text(), QStringLiteral("first line\nsecond line"));
        const int lineHeight = QFontMetrics(two.font()).lineSpacing();
        // More than one line's height proves that the bar became a real line break in the layout
        // and not only in the stored text.
        EXPECT_GT(two.TextRect().height(), lineHeight);
        two.reject();
    });
    two.Run();
    // The box object outlives its run, so its height can be read after closing and serves as the
    // measure for the long one.
    const int normalHeight = two.height();

    CFancyMessageBox longBox;
    QStringList lines;
    for (int i = 0; i < 30; ++i)
        lines << QStringLiteral("Line %1 of a long error report with a path /home/user/movies").arg(i);
    // The 30 lines are joined with bars, so they reach the box as one string and are split there.
    longBox.SetContent(QStringLiteral("Caption"), lines.join(u'|'), 0x10);
    WhenModalShown([&](QWidget*) {
        // A long text makes the box taller but never wider than the short one.
        EXPECT_EQ(longBox.width(), two.width());
        EXPECT_GT(longBox.height(), normalHeight);
        // The whole text lies above the buttons.
        EXPECT_LE(longBox.TextRect().bottom(), longBox.RightButton()->y());
        // The growth must not push the caption out over the top edge.
        EXPECT_GE(longBox.CaptionRect().top(), 0);
        longBox.reject();
    });
    longBox.Run();
}

// A question naming a title of 5,000 characters, of words or of one
// unbroken run, stays on the screen: its text above the buttons, every line
// within the box's width, the beginning and the question mark in view.
TEST(FancyMessageBox, QuestionsWithHugeNamesStayOnTheScreen)
{
    // The phrase has 17 characters, so 300 copies make 5100, cut to 5000. The run of the same
    // length has no space, so it can be wrapped only inside the word.
    const QString words = QStringLiteral("Long title words ").repeated(300).left(5000);
    const QString run = QString(5000, QChar(u'W'));
    for (const QString& name : {words, run}) {
        const QString question = QStringLiteral("Are you sure you want to delete '") + name + QStringLiteral("'?");
        // Set inside the callback and tested after the call, so a box that never appeared cannot
        // pass unnoticed.
        bool checked = false;
        WhenModalShown([&](QWidget* modal) {
            auto* box = qobject_cast<CFancyMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            checked = true;
            EXPECT_LE(box->height(), box->screen()->availableGeometry().height());
            EXPECT_LE(box->TextRect().bottom(), box->RightButton()->y());
            const QStringList lines = box->ShownLines();
            // At least three lines are needed: the beginning, the ellipsis and the end. Stopping
            // here also keeps first() and last() from being called on an empty list.
            ASSERT_GE(lines.size(), 3);
            EXPECT_TRUE(lines.first().startsWith(QStringLiteral("Are you sure"))) << lines.first().toStdString();
            EXPECT_TRUE(lines.last().endsWith(QStringLiteral("'?"))) << lines.last().toStdString();
            // The list is searched for a whole line equal to the ellipsis, so the mark of the cut
            // middle part must stand on a line of its own.
            EXPECT_TRUE(lines.contains(QString(QChar(0x2026))));
            // The widths are measured with this font, so it has to match the one the box draws its
            // text in, or the comparison means nothing.
            const QFontMetrics metrics(PointFont(QStringLiteral("Verdana"), 13));
            for (const QString& line : lines)
                EXPECT_LE(metrics.horizontalAdvance(line), box->TextRect().width()) << line.toStdString();
            // Saves a picture for looking at by eye, in the build directory or else the temporary
            // one. No check depends on it.
            box->grab().save(qEnvironmentVariable("KIVO_BUILD_DIR", QDir::tempPath())
                             + QStringLiteral("/fancy-box-huge-name.png"));
            box->reject();
        });
        ShowFancyMessageBoxWithCaption(QStringLiteral("Delete"), question, FancyButtonsYesNo | FancyIconQuestion);
        EXPECT_TRUE(checked);
    }
}

TEST(FancyMessageBox, PressingOutsideTheButtonsDragsTheBox)
{
    CFancyMessageBox box;
    box.SetContent(QString(), QStringLiteral("Drag me"), 0x40);
    WhenModalShown([&](QWidget*) {
        const QPoint before = box.pos();
        const QPoint onText = box.TextRect().center();
        QTest::mousePress(&box, Qt::LeftButton, {}, onText);
        // The move is built by hand so that it carries both the held left button and the global
        // position. The global point is computed before the box moves, since mapToGlobal depends
        // on where the box stands.
        QMouseEvent move(QEvent::MouseMove, QPointF(onText + QPoint(40, 25)),
                         QPointF(box.mapToGlobal(onText + QPoint(40, 25))), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&box, &move);
        QTest::mouseRelease(&box, Qt::LeftButton, {}, onText + QPoint(40, 25));
        // The box moves by exactly the pointer's distance, 40 right and 25 down, wherever inside
        // the text it was grabbed.
        EXPECT_EQ(box.pos(), before + QPoint(40, 25));
        box.reject();
    });
    box.Run();
}

TEST(FancyMessageBox, TheShellsMessagesGoThroughTheHook)
{
    InstallFancyMessageBoxHandler();
    FancyMessageRequest seen;
    // The hook receives the request and its return value becomes the result, so no window opens
    // and nothing has to close one.
    SetFancyMessageBoxHook([&](const FancyMessageRequest& request) {
        seen = request;
        return 1;
    });
    EXPECT_EQ(ShowAppMessageBox(QStringLiteral("Unable to write configuration file |/x"), 16), 1);
    EXPECT_EQ(seen.flags, 16u);
    // The bar is still in the text: the request reaches the hook before bars are turned into line
    // breaks.
    EXPECT_EQ(seen.text, QStringLiteral("Unable to write configuration file |/x"));

    // Here the text and captions are given as string ids: 1050 yields "OK" and 1053 "Yes". An id
    // of 0 yields a null caption, not an empty text looked up somewhere.
    EXPECT_EQ(ShowFancyMessageBoxById(1050, 0x24, QString(), 1053, 0), 1);
    EXPECT_EQ(seen.text, QStringLiteral("OK"));
    EXPECT_EQ(seen.rightCaption, QStringLiteral("Yes"));
    EXPECT_TRUE(seen.leftCaption.isNull());
    // Both settings outlive the test, and the hook refers to the local variable seen, so they must
    // be cleared before it goes out of scope.
    SetFancyMessageBoxHook({});
    SetAppMessageBoxHandler({});
}

TEST(FancyMessageBox, AWorkerAsksThroughTheUserInterfaceThread)
{
    int answer = 0;
    WhenModalShown([](QWidget* modal) {
        QTest::mouseClick(qobject_cast<CFancyMessageBox*>(modal)->LeftButton(), Qt::LeftButton);
    });
    // This thread has to keep handling events while the worker waits for its answer. If it simply
    // waited for the worker, the box could not be shown and neither side would go on.
    RunWorkerWhilePumping([&] { answer = ShowFancyMessageBox(QStringLiteral("Continue?"), 0x24); });
    EXPECT_EQ(answer, 6);
}

TEST(FancyMessageBox, SystemErrorTexts)
{
    EXPECT_EQ(FormatSystemErrorText(2), QStringLiteral("No such file or directory"));
    // A number the system has no message for gives this fixed text.
    EXPECT_EQ(FormatSystemErrorText(987654), QStringLiteral("UNKNOWN ERROR"));
}

// A box without an owner stands over the active window, but never becomes
// a child of a tooltip that holds the focus: the tooltip closes by itself
// and would take the waiting box with it.
TEST(FancyMessageBox, ATooltipHoldingTheFocusDoesNotOwnTheBox)
{
    QWidget window;
    window.show();
    QWidget tooltip(nullptr, Qt::ToolTip);
    tooltip.resize(80, 20);
    tooltip.show();
    tooltip.windowHandle()->requestActivate();
    // Activation is asynchronous, so the test waits until the tooltip really is the active window.
    // Otherwise the box would have no tooltip to refuse and the check would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &tooltip; }));

    // Starts as the value that must not come out, so the final check also fails if the timer never
    // reached the box.
    QWidget* owner = &tooltip;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<CFancyMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        owner = box->parentWidget();
        box->reject();
    });
    ShowFancyMessageBox(QStringLiteral("Saved."), FancyButtonsOk);
    EXPECT_EQ(owner, nullptr);
}
