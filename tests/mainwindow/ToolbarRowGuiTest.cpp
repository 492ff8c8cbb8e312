// The toolbar row in the window's real font: whole captions, no button over
// another, the buttons that do not fit offered in the chevron's menu with
// their enabled states, and drop-down buttons that look released once their
// menu has closed.
#include "mainwindow/dialog/MainDialog.h"

#include "app/AppSettings.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/model/CommandTable.h"
#include "mainwindow/frame/ToolbarRow.h"
#include "tests/mainwindow/support/MainWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QStyleOptionToolButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

namespace {

TEST(ToolbarRowFit, ShowsWhatFitsAndPutsTheChevronAtTheEnd)
{
    struct Case
    {
        QVector<int> widths;
        int limit;
        int count;
        int chevronLeft;
    };
    const Case cases[] = {
        {{50, 50, 50}, 200, 3, -1},     // 10 + 3 x 50 + 2 gaps = 162
        {{50, 50, 50}, 162, 3, -1},     // the last one ends on the limit
        {{50, 50, 50}, 161, 2, 112},    // chevron 20 + gap after two buttons (ends 111 + 1 + 20 = 132)
        {{50, 50, 50}, 131, 1, 61},     // two buttons and the chevron do not fit
        {{50, 50, 50}, 40, 0, 10},      // nothing fits: the chevron alone
        {{}, 100, 0, -1},
    };
    for (const Case& c : cases) {
        const ToolbarRowFit fit = FitToolbarRow(c.widths, 10, c.limit, 1, 20);
        EXPECT_EQ(fit.count, c.count) << c.limit;
        EXPECT_EQ(fit.chevronLeft, c.chevronLeft) << c.limit;
        for (int i = 0; i < fit.count; ++i)
            EXPECT_LE(fit.lefts[i] + c.widths[i], fit.chevronLeft < 0 ? c.limit : fit.chevronLeft) << i;
    }
}

using ToolbarRowInWindow = MainWindowTest;

// The visible buttons of the row, Exit and the chevron included.
QVector<QToolButton*> VisibleRow(MainDialog& dialog)
{
    QVector<QToolButton*> row;
    for (const ToolbarButtonEntry& entry : ToolbarButtons())
        if (QToolButton* button = dialog.ToolbarButton(entry.id); button->isVisible())
            row << button;
    if (dialog.Overflow().Button()->isVisible())
        row << dialog.Overflow().Button();
    return row;
}

// The width the caption needs inside the button (its contents rectangle
// as the style lays it out).
int CaptionRoom(const QToolButton& button)
{
    QStyleOptionToolButton option;
    option.initFrom(&button);
    const QRect contents =
        button.style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButton, &button);
    return contents.width();
}

TEST_F(ToolbarRowInWindow, CaptionsAreWholeAndNoButtonCoversAnother)
{
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        for (const int width : {1024, 1300, 1700}) {
            dialog.resize(width, 720);
            const QVector<QToolButton*> row = VisibleRow(dialog);
            ASSERT_GE(row.size(), 3);
            for (int i = 0; i < row.size(); ++i) {
                QToolButton* button = row[i];
                const int caption = button->fontMetrics().horizontalAdvance(button->text());
                EXPECT_LE(caption, CaptionRoom(*button)) << button->text().toStdString() << " at " << width;
                EXPECT_LE(button->geometry().right(), dialog.width() - 1) << button->text().toStdString();
                for (int j = i + 1; j < row.size(); ++j)
                    EXPECT_FALSE(button->geometry().intersects(row[j]->geometry()))
                        << button->text().toStdString() << " and " << row[j]->text().toStdString() << " at "
                        << width;
            }
        }
        EXPECT_TRUE(dialog.ToolbarButton(Cmd::Options)->isVisible() ||
                    dialog.Overflow().HiddenButtons().contains(dialog.ToolbarButton(Cmd::Options)));
    });
}

TEST_F(ToolbarRowInWindow, HiddenButtonsAreOfferedInTheChevronMenuInOrder)
{
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        dialog.resize(1024, 720);
        ToolbarOverflow& overflow = dialog.Overflow();
        ASSERT_TRUE(overflow.Button()->isVisible()) << "the default size does not hold the whole row";
        // Every button of the row is either shown or in the menu, in the row's order.
        QStringList expected;
        for (const ToolbarButtonEntry& entry : ToolbarButtons()) {
            QToolButton* button = dialog.ToolbarButton(entry.id);
            if (!button->isVisible() && entry.id != Cmd::Exit)
                expected << button->text();
        }
        ASSERT_FALSE(expected.isEmpty());
        emit overflow.Menu()->aboutToShow();
        QStringList offered;
        for (QAction* action : overflow.Menu()->actions()) {
            offered << action->text();
            const int index = static_cast<int>(offered.size()) - 1;
            EXPECT_EQ(action->isEnabled(), overflow.HiddenButtons()[index]->isEnabled())
                << action->text().toStdString();
        }
        EXPECT_EQ(offered, expected);

        // An item follows its button's enabled state while the menu stands.
        QToolButton* random = dialog.ToolbarButton(Cmd::Random);
        ASSERT_TRUE(overflow.HiddenButtons().contains(random));
        QAction* randomItem = overflow.Menu()->actions()[overflow.HiddenButtons().indexOf(random)];
        random->setEnabled(false);
        EXPECT_FALSE(randomItem->isEnabled());
        random->setEnabled(true);
        EXPECT_TRUE(randomItem->isEnabled());

        // Choosing the item runs the button's command.
        int clicks = 0;
        QObject::connect(random, &QToolButton::clicked, [&clicks] { ++clicks; });
        randomItem->trigger();
        EXPECT_EQ(clicks, 1);

        // Wide enough, the whole row shows and the chevron goes.
        dialog.resize(1900, 720);
        EXPECT_FALSE(overflow.Button()->isVisible());
        EXPECT_TRUE(dialog.ToolbarButton(Cmd::About)->isVisible());
    });
}

// Eats the enter and leave events of a window for its life.
class WindowCrossingsHeldBack : public QObject
{
public:
    explicit WindowCrossingsHeldBack(QWindow* window) : m_window(window) { window->installEventFilter(this); }
    ~WindowCrossingsHeldBack() override { m_window->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        return event->type() == QEvent::Leave || event->type() == QEvent::Enter;
    }

private:
    QWindow* m_window;
};

TEST_F(ToolbarRowInWindow, DropDownButtonLooksReleasedAfterItsMenuCloses)
{
    startUp();
    runUntilShown([&](MainDialog& dialog) {
        QToolButton* filter = dialog.ToolbarButton(Cmd::FilterButton);
        ASSERT_NE(filter->menu(), nullptr);
        QTest::mouseMove(filter, filter->rect().center());
        QApplication::processEvents();
        ASSERT_TRUE(filter->underMouse());
        // An item is chosen over the list: the pointer leaves the button
        // while the menu holds the mouse, so the button gets no leave event
        // (the X platform passes on no crossing of the window where the
        // press began until its release; the offscreen platform would, so
        // the window's crossings are held back here).
        WindowCrossingsHeldBack heldBack(dialog.windowHandle());
        QTimer::singleShot(0, filter->menu(), [&] {
            QCursor::setPos(dialog.List()->mapToGlobal(dialog.List()->rect().center()));
            filter->menu()->close();
        });
        QTest::mousePress(filter, Qt::LeftButton, {}, filter->rect().center());
        QApplication::processEvents();
        EXPECT_FALSE(filter->isDown());
        EXPECT_FALSE(filter->underMouse());
        // Its face is the window's background again, as the idle Sort button's is.
        const QImage face = filter->grab().toImage();
        const QImage idle = dialog.ToolbarButton(Cmd::SortButton)->grab().toImage();
        EXPECT_EQ(face.pixelColor(3, 3).name().toStdString(), idle.pixelColor(3, 3).name().toStdString());
    });
}

} // namespace
