/*
 * Carries out the "options" lines that act on an open options sheet: switching pages, reading its
 * state, choosing rows, answering its pickers, running a batch job and closing it. Each call finds
 * the sheet anew as the active modal window and keeps no pointer to it. A false result makes the
 * calling script fail the line. Closing actions only start the closing; the script goes on from
 * where the sheet was opened.
 */
#include "mainwindow/testscript/OptionsSheetTestScript.h"

#include "mainwindow/testscript/MainWindowTestScript.h"
#include "options/CBackupsOptionsPage.h"
#include "options/CDatabaseOptionsPage.h"
#include "options/COptionsSheet.h"
#include "scraperviews/CIMDBLogging.h"
#include "ui/CPropertyPage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The batch job's log window once its job is over.
CIMDBLogging* FinishedLogWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // The first window that is visible, aborted and has its button enabled is taken; null
        // makes the watching timer look again at its next tick.
        auto* window = qobject_cast<CIMDBLogging*>(widget);
        if (window && window->isVisible() && window->IsAborted() && window->Button()->isEnabled())
            return window;
    }
    return nullptr;
}

// The job runs inside the click and ends when its window is closed: a
// timer watches for the end meanwhile.
bool RunJob(CPropertyPage& page, int id, const QString& file)
{
    auto* button = qobject_cast<QAbstractButton*>(page.GetDlgItem(id));
    // An empty file name is refused before the click, so that no job runs without a place for its
    // log.
    if (!button || !button->isEnabled() || file.isEmpty())
        return false;
    bool written = false;
    bool seen = false;
    QTimer watch;
    int ticks = 0;
    // The lambda may use the locals by reference: it runs only inside the click below, and the
    // timer dies with this function.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // 1200 ticks of 50 ms make 60 s. After that the watching ends and seen stays false, so the
        // line fails once the click returns.
        if (++ticks > 1200) { // 60 s
            watch.stop();
            return;
        }
        CIMDBLogging* window = FinishedLogWindow();
        if (!window)
            return;
        // Stopped first so that no tick handles the window twice, and the rows are read before the
        // click, which closes the window.
        watch.stop();
        seen = true;
        QByteArray lines;
        for (int row = 0; row < window->List()->count(); ++row)
            lines += window->List()->item(row)->text().toUtf8() + '\n';
        written = MainWindowTestScript::WriteWhole(file, lines);
        window->Button()->click();
    });
    watch.start(50);
    button->click();
    watch.stop();
    // A click that returned without a finished log window leaves seen false and fails too.
    return seen && written;
}

QByteArray State(const COptionsSheet& sheet)
{
    // With page 2 active and only pages 0 and 2 present the text is "page 2", then "shown 0 2"; an
    // index whose GetPage is null is left out.
    QByteArray text = "page " + QByteArray::number(sheet.GetActiveIndex()) + "\nshown";
    for (int index = 0; index < COptionsSheet::PageCount; ++index)
        if (sheet.GetPage(index))
            text += ' ' + QByteArray::number(index);
    return text + '\n';
}

} // namespace

bool RunOptionsSheetScriptLine(const QString& action, const QString& argument)
{
    // Another modal window on top of the sheet makes this null as well, and the line fails.
    auto* sheet = qobject_cast<COptionsSheet*>(QApplication::activeModalWidget());
    if (!sheet)
        return false;
    if (action == QStringLiteral("page")) {
        bool ok = false;
        const int index = argument.toInt(&ok);
        QTreeWidget* tree = sheet->PageTree();
        // topLevelItem gives null for an index outside the tree, so bad numbers and bad text fail
        // alike.
        QTreeWidgetItem* item = ok ? tree->topLevelItem(index) : nullptr;
        if (!item)
            return false;
        tree->scrollToItem(item);
        tree->setCurrentItem(item);
        // Making the item current should switch the page; asking the sheet shows whether it really
        // did.
        return sheet->GetActiveIndex() == index;
    }
    if (action == QStringLiteral("screenshot"))
        return sheet->grab().save(argument, "PNG");
    if (action == QStringLiteral("state"))
        return MainWindowTestScript::WriteWhole(argument, State(*sheet));
    if (action == QStringLiteral("ok")) {
        sheet->OkButton()->click();
        return true;
    }
    // close() returns false when the sheet refuses to close, which fails the line.
    if (action == QStringLiteral("close"))
        return sheet->close();
    if (action == QStringLiteral("choose")) {
        // The folder and file pickers of the Database and Backups pages.
        CDatabaseOptionsPage::SetDefaultChoosers([argument](QWidget*, const QString&) { return argument; },
                                                 [argument](QWidget*) { return argument; });
        CBackupsOptionsPage::SetDefaultFolderChooser([argument](QWidget*, const QString&) { return argument; });
        return true;
    }
    if (action == QStringLiteral("select")) {
        CPropertyPage* page = sheet->GetPage(sheet->GetActiveIndex());
        const int space = argument.indexOf(u' ');
        // The number needs a blank and a row after it: "select 12 3" means row 3, counted from 0,
        // of control 12 on the active page.
        QWidget* control = page && space > 0 ? page->GetDlgItem(argument.left(space).toInt()) : nullptr;
        const int row = argument.mid(space + 1).toInt();
        if (auto* list = qobject_cast<QListWidget*>(control); list && row >= 0 && row < list->count()) {
            list->setCurrentRow(row);
            return true;
        }
        if (auto* tree = qobject_cast<QTreeWidget*>(control); tree && row >= 0 && row < tree->topLevelItemCount()) {
            tree->setCurrentItem(tree->topLevelItem(row));
            // Current and selected are separate states in Qt, so both are set.
            tree->topLevelItem(row)->setSelected(true);
            return true;
        }
        return false;
    }
    if (action == QStringLiteral("job")) {
        CPropertyPage* page = sheet->GetPage(sheet->GetActiveIndex());
        const int space = argument.indexOf(u' ');
        // Only the first blank splits, so the file name may hold blanks: "12 my log.txt" runs
        // button 12 and writes "my log.txt".
        return page && space > 0 && RunJob(*page, argument.left(space).toInt(), argument.mid(space + 1));
    }
    return false;
}
