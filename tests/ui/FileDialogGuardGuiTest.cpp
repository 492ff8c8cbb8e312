// The guard that keeps Qt's file dialog from deleting or renaming what it
// lists: a Delete in its lists asks nothing and deletes nothing, its context
// menu has no Delete or Rename (New Folder stays), and Delete still works
// in its file-name box and in lists outside file dialogs.
#include "ui/FileDialogGuard.h"

#include "tests/support/TempTree.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Stands in for the application's notify(), which asks the guard first.
class GuardFilter : public QObject
{
protected:
    // Installed on the application object, this sees an event before its receiver does, and
    // returning true stops the event there.
    bool eventFilter(QObject* receiver, QEvent* event) override { return FileDialogGuardDrops(receiver, event); }
};

class FileDialogGuardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tree.writeFile(QStringLiteral("media/Films/Alien (1979)/alien.mkv"), "x");
        // From here on the guard applies to events for all widgets of the program, not only the
        // dialog's. TearDown takes it off again while the guard object still exists.
        qApp->installEventFilter(&guard);
    }
    void TearDown() override { qApp->removeEventFilter(&guard); }

    // A folder chooser over media/, with "Films" current in its list.
    void OpenOnFilms(QFileDialog& dialog)
    {
        // Only Qt's own dialog is built of widgets that findChild can reach; a native one would
        // have no "listView" to find.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setDirectory(tree.path(QStringLiteral("media")));
        dialog.show();
        list = dialog.findChild<QListView*>(QStringLiteral("listView"));
        ASSERT_NE(list, nullptr);
        // The file system model fills in the background, so rows may be absent just after show. Up
        // to five seconds are allowed for the first to arrive.
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount(list->rootIndex()) > 0; }, 5000));
        QAbstractItemModel* model = list->model();
        for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
            const QModelIndex index = model->index(row, 0, list->rootIndex());
            if (index.data().toString() == QStringLiteral("Films"))
                list->setCurrentIndex(index);
        }
        // Ensures that the loop found the folder; without a current entry, Delete would have
        // nothing to act on and the tests would pass for the wrong reason.
        ASSERT_EQ(list->currentIndex().data().toString(), QStringLiteral("Films"));
    }

    TempTree tree;
    GuardFilter guard;
    QListView* list = nullptr;
};

} // namespace

TEST_F(FileDialogGuardTest, DeleteInTheListAsksNothingAndDeletesNothing)
{
    QFileDialog dialog;
    OpenOnFilms(dialog);
    QString asked;
    // Were a question to come up, it would be answered Yes.
    QTimer answer;
    // A question would run its own event loop inside sendEvent. The timer keeps firing there every
    // 20 ms, so it can answer the question and record its text.
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            asked = box->text();
            box->button(QMessageBox::Yes)->click();
        }
    });
    answer.start();
    // Both plain Delete and Shift+Delete are tried, since a guard that compared modifiers could
    // let one through.
    for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, modifiers);
        // sendEvent passes through the application's filters, so the guard has its say before the
        // list sees the key.
        QApplication::sendEvent(list, &press);
    }
    // Leaves time for about five timer rounds, so a question that came up late would still be
    // noticed.
    QTest::qWait(100);
    EXPECT_EQ(asked, QString());
    EXPECT_TRUE(QFileInfo::exists(tree.path(QStringLiteral("media/Films/Alien (1979)/alien.mkv"))));
}

TEST_F(FileDialogGuardTest, TheContextMenuHasNoDeleteOrRenameButKeepsNewFolder)
{
    QFileDialog dialog;
    OpenOnFilms(dialog);
    QStringList shown;
    // Queued before the signal because the menu blocks in its own loop until closed. The callback
    // collects the entries with their mnemonic marks removed, then closes the menu so that the
    // emit below returns.
    QTimer::singleShot(100, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* menu = qobject_cast<QMenu*>(window);
            if (!menu || !menu->isVisible())
                continue;
            for (const QAction* action : menu->actions())
                if (action->isVisible() && !action->isSeparator())
                    shown << action->text().remove(u'&');
            menu->close();
        }
    });
    emit list->customContextMenuRequested(list->visualRect(list->currentIndex()).center());
    // Without this the two checks for missing entries would also pass if no menu had opened.
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_FALSE(shown.contains(QStringLiteral("Delete"))) << shown.join(u',').toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Rename"))) << shown.join(u',').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("New Folder"))) << shown.join(u',').toStdString();
}

TEST_F(FileDialogGuardTest, DeleteGoesThroughToTheNameBoxAndToOtherLists)
{
    QFileDialog dialog;
    OpenOnFilms(dialog);
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(QStringLiteral("Films"));
    // Delete removes the character after the cursor, so from position 0 "Films" becomes "ilms".
    name->setCursorPosition(0);
    QTest::keyClick(name, Qt::Key_Delete);
    EXPECT_EQ(name->text(), QStringLiteral("ilms"));

    QListView plain;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // The same key event is judged differently by receiver alone: a list with no file dialog
    // around it keeps its Delete, while the dialog's list loses it.
    EXPECT_FALSE(FileDialogGuardDrops(&plain, &press));
    EXPECT_TRUE(FileDialogGuardDrops(list, &press));
}
