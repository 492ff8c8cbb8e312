// The choosers of a folder or file to read: a Delete pressed on the chosen
// entry neither asks to delete it nor removes it, so a stray key cannot
// cost the user a file or a folder.
#include "ui/CExtendedFileDialog.h"
#include "ui/FileChoosers.h"
#include "ui/ModalWindows.h"
#include "tests/support/TempTree.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QAbstractItemView>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

struct ChooserRun
{
    bool reached = false;  // the entry was selected in the chooser's list
    bool readOnly = false; // the chooser held the read-only option
    bool asked = false;    // a question to delete the entry came up
};

// The chooser's list of files as it is shown: the list or the detail view.
QAbstractItemView* ShownFileList(const QFileDialog& dialog)
{
    for (const char* name : {"listView", "treeView"})
        if (auto* view = dialog.findChild<QAbstractItemView*>(QString::fromLatin1(name)); view && view->isVisible())
            return view;
    return nullptr;
}

// Drives the chooser that `open` shows: selects `entry` in its list,
// presses Delete on it, answers Yes to any question that follows (as a
// careless user would), then cancels the chooser.
ChooserRun DriveChooser(const QString& entry, const std::function<void()>& open)
{
    ChooserRun run;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            run.asked = true;
            if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                yes->click();
            else
                box->reject();
        }
    });
    QTimer driver;
    QElapsedTimer elapsed;
    elapsed.start();
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (elapsed.elapsed() > 10000) {
            CloseModalWindows();
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QAbstractItemView* list = dialog ? ShownFileList(*dialog) : nullptr;
        if (!list || !list->selectionModel())
            return;
        QAbstractItemModel* model = list->model();
        const QModelIndexList found =
            model->match(model->index(0, 0, list->rootIndex()), Qt::DisplayRole, entry, 1, Qt::MatchExactly);
        if (found.isEmpty())
            return;
        list->selectionModel()->setCurrentIndex(found.first(),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        run.reached = true;
        run.readOnly = dialog->testOption(QFileDialog::ReadOnly);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Delete);
        dialog->reject();
    });
    answerer.start(20);
    driver.start(20);
    open();
    return run;
}

struct ChooserCase
{
    const char* name;
    const char* entry;
    std::function<void(const QString& start)> open;
};

} // namespace

TEST(FileChoosers, ADeleteInAChooserOfThingsToReadRemovesNothing)
{
    const ChooserCase cases[] = {
        {"folder to read", "Extras", [](const QString& start) { ChooseFolderToRead(nullptr, QString(), start); }},
        {"file to read", "Alien.mkv",
         [](const QString& start) { ChooseFileToRead(nullptr, QString(), start, QStringLiteral("All (*)")); }},
        {"files to read", "Alien.mkv",
         [](const QString& start) { ChooseFilesToRead(nullptr, QString(), start, QStringLiteral("All (*)")); }},
        {"picture", "cover.png",
         [](const QString& start) {
             CExtendedFileDialog dialog;
             dialog.setDirectory(start);
             dialog.exec();
         }},
    };
    for (const ChooserCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempTree tree;
        tree.writeFile(QStringLiteral("Movies/Alien.mkv"), QByteArray("matroska"));
        tree.writeFile(QStringLiteral("Movies/cover.png"), QByteArray("png"));
        tree.writeFile(QStringLiteral("Movies/Extras/trailer.mkv"), QByteArray("matroska"));
        const QString start = tree.path(QStringLiteral("Movies"));

        const ChooserRun run = DriveChooser(QString::fromLatin1(c.entry), [&] { c.open(start); });
        ASSERT_TRUE(run.reached) << "the entry never showed in the chooser";
        EXPECT_TRUE(run.readOnly);
        EXPECT_FALSE(run.asked) << "Delete asked to delete the entry";
        EXPECT_TRUE(QFileInfo::exists(start + QLatin1Char('/') + QString::fromLatin1(c.entry)));
        EXPECT_TRUE(QFileInfo::exists(start + QStringLiteral("/Extras/trailer.mkv")));
    }
}
