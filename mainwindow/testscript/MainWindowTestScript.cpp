/*
 * Drives the live main window from a text script, one line at a time, out of the program's own
 * event loop. RunNext takes a line, RunLine carries it out, and a zero timer queues the following
 * one, so pending events are handled in between. Lines that open or close a modal window, or wait
 * for something, arrange their successor elsewhere and set m_holdNext, which stops RunNext from
 * queuing a second one; there must be just one chain. Nested event loops share m_next, the place
 * in the script. A false from RunLine, or a dialog, scan or paint that does not come in time, ends
 * the process through Fail.
 */
#include "mainwindow/testscript/MainWindowTestScript.h"

#include "app/StartupTimeline.h"
#include "collection/MovieStore.h"
#include "editor/CDeleteMoviesDialog.h"
#include "mainwindow/bookshelf/CBookShelf.h"
#include "mainwindow/model/CollectionListModel.h"
#include "mainwindow/list/CollectionListView.h"
#include "mainwindow/commands/CommandDispatch.h"
#include "mainwindow/model/CommandTable.h"
#include "mainwindow/commands/ExportCommand.h"
#include "mainwindow/dialog/MainDialog.h"
#include "mainwindow/editing/MediaTransferCommands.h"
#include "mainwindow/commands/SearchCommands.h"
#include "mainwindow/testscript/ListShownStamps.h"
#include "mainwindow/testscript/OptionsSheetTestScript.h"
#include "mainwindow/testscript/SearchSheetTestScript.h"
#include "options/COptionsSheet.h"
#include "media/widgets/CAddFromHardDiskDialog.h"
#include "scraperviews/CIMDBResultsDialog.h"
#include "ui/CFancyButton.h"
#include "ui/CMovieItemButton.h"
#include "ui/CPropertyPage.h"
#include "ui/CTabbedDialog.h"
#include "ui/ControlIds.h"
#include "ui/FancyMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QSaveFile>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>

bool MainWindowTestScript::WriteWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The result of write needs no test here: QSaveFile remembers a write error, and commit then
    // returns false and leaves an existing file at the path as it was.
    file.write(bytes);
    return file.commit();
}

namespace {

// Paints the shelf until its loader has nothing left to decode and no
// cover arrived for a while (at most 10 s).
void WaitForVisibleCovers(CBookShelf& shelf)
{
    QElapsedTimer total;
    total.start();
    QElapsedTimer quiet;
    quiet.start();
    // No number of covers equals -1, so the first pass restarts the quiet time and an early return
    // needs 300 ms of real calm.
    int last = -1;
    while (total.elapsed() < 10000) {
        shelf.grab(); // a paint asks the loader for what is missing
        // No script line can start in here: the successor of a "shelf" line is queued only after
        // RunLine has returned.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // A steady count is not enough while the loader still has work waiting. If the last of 12
        // covers is counted at 500 ms and nothing waits from then on, the loop returns shortly
        // after 800 ms. At the 10 s limit it ends just the same, and the caller reports the covers
        // it has.
        if (shelf.CoverCache().Count() != last || shelf.CoverLoader().Waiting() > 0) {
            last = shelf.CoverCache().Count();
            quiet.restart();
        } else if (quiet.elapsed() > 300) {
            return;
        }
        QThread::msleep(10);
    }
}

// A numbered control of the window that has the input now: the open modal
// dialog, else the main window.
QWidget* ControlOfOpenWindow(MainDialog& window, int id)
{
    // The answer of a tabbed or resizable dialog, or of the options sheet's active page, is final
    // even when it is null: the main window is not searched behind them, so a wrong number fails
    // the line instead of reaching a control that is covered.
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* tabbed = qobject_cast<CTabbedDialog*>(modal))
        return tabbed->GetDlgItem(id);
    if (auto* dialog = qobject_cast<CResizableDialog*>(modal))
        return dialog->GetDlgItem(id);
    if (auto* sheet = qobject_cast<COptionsSheet*>(modal)) {
        CPropertyPage* page = sheet->GetPage(sheet->GetActiveIndex());
        return page ? page->GetDlgItem(id) : nullptr;
    }
    // Any other modal window is searched first, and a number it does not have is looked up in the
    // main window. The result may be null; the callers pass it through qobject_cast, which gives
    // null for null, and fail the line.
    if (modal && modal != &window) {
        if (QWidget* control = FindControl(modal, id))
            return control;
    }
    return window.GetDlgItem(id);
}

} // namespace

MainWindowTestScript* MainWindowTestScript::FromEnvironment(MainDialog& window)
{
    const QString path = qEnvironmentVariable("KIVO_TEST_SCRIPT");
    if (path.isEmpty())
        return nullptr;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("(the script file could not be read: %1)").arg(path));
    // Splitting at the line feed alone is enough: RunNext trims each line, which also drops a
    // carriage return at its end.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // The window becomes the QObject parent and so deletes the script; callers need not keep the
    // pointer.
    return new MainWindowTestScript(window, lines);
}

MainWindowTestScript::MainWindowTestScript(MainDialog& window, const QStringList& lines)
    : QObject(&window), m_window(window), m_lines(lines)
{
    // The hook keeps this pointer, so it must not outlive the object; the destructor takes it out
    // again.
    SetFancyMessageBoxHook([this](const FancyMessageRequest& request) {
        m_messages << request.text;
        const unsigned buttons = request.flags & FancyButtonMask;
        // m_yesNoAnswer is read when the box comes up, so an "answer" line counts for the
        // questions after it, also those inside a later command. Boxes with other buttons get OK.
        return buttons == FancyButtonsYesNo ? m_yesNoAnswer : int(FancyResultOk);
    });
    // The signal may come again when another database is shown. m_started lets only the first one
    // start the chain; a second start would run two chains over the same lines.
    connect(&window, &MainDialog::databaseShown, this, [this] {
        if (m_started)
            return;
        m_started = true;
        // The zero timer lets the other receivers of databaseShown finish before the first line
        // looks at the window.
        QTimer::singleShot(0, this, &MainWindowTestScript::RunNext);
    });
    // An item view paints on its viewport, so the filter has to sit there and not on the view
    // itself.
    window.List()->viewport()->installEventFilter(this);
    m_stamps = new ListShownStamps(*window.List(), this);
}

bool MainWindowTestScript::eventFilter(QObject* watched, QEvent* event)
{
    // Paints before the database was shown pass without a mark and leave the filter in place. The
    // mark is set as the paint event arrives, before the list handles it; the event then goes on
    // to the list as usual.
    if (event->type() == QEvent::Paint && m_started) {
        // Only the first paint of the filled list is marked.
        watched->removeEventFilter(this);
        MarkStartupStep("list painted");
    }
    return QObject::eventFilter(watched, event);
}

MainWindowTestScript::~MainWindowTestScript()
{
    SetFancyMessageBoxHook({});
}

void MainWindowTestScript::RunNext()
{
    // The loop turns only to skip blank and "#" lines; a line that runs ends the call. After the
    // last line nothing more is queued, and the program stays open unless a "close" line ended it.
    while (m_next < m_lines.size()) {
        // m_next moves on before the line runs, because a modal window opened by that line may
        // call RunNext again from its own event loop, which must find the following line.
        const QString line = m_lines[m_next++].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // A command may open a modal window: the next line then runs inside
        // its event loop, so it is scheduled before the command runs. Any
        // other line's successor runs once the events of that line are handled.
        const bool command = line.startsWith(QStringLiteral("command "));
        if (command)
            QTimer::singleShot(0, this, &MainWindowTestScript::RunNext);
        if (!RunLine(line))
            Fail(line);
        // The line has arranged its own continuation. The flag is cleared at once so that it holds
        // for this line alone.
        if (m_holdNext) {
            m_holdNext = false;
            return;
        }
        // A page ended the options sheet itself (a restore): the line after
        // runs once the window has applied what changed, as after "options ok".
        if (m_inOptionsSheet && !qobject_cast<COptionsSheet*>(QApplication::activeModalWidget()))
            return;
        // A "command" line queued its successor above; queuing here too would start a second chain
        // once its window closes.
        if (!command)
            QTimer::singleShot(0, this, &MainWindowTestScript::RunNext);
        return;
    }
}

void MainWindowTestScript::Fail(const QString& line)
{
    // A step that did nothing must not let the run look good: the program
    // ends at once with its own exit code, naming the line.
    std::fprintf(stderr, "test script: line failed: %s\n", qPrintable(line));
    // std::_Exit runs no destructors or exit handlers and need not flush streams, so the message
    // is pushed out first. It also ends the program from deep inside nested modal loops, where a
    // normal quit would have to unwind them.
    std::fflush(stderr);
    std::_Exit(FailedLineExitCode);
}

bool MainWindowTestScript::RunLine(const QString& line)
{
    // The first blank splits the line, so an argument may hold blanks itself: "screenshot my
    // list.png" gives "screenshot" and "my list.png". A word alone has an empty argument.
    const int blank = line.indexOf(u' ');
    const QString word = blank < 0 ? line : line.left(blank);
    const QString argument = blank < 0 ? QString() : line.mid(blank + 1).trimmed();
    if (word == QStringLiteral("rows")) {
        const CollectionListModel* model = m_window.List()->ListModel();
        QString text;
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column)
                cells << model->data(model->index(row, column)).toString();
            text += cells.join(u'\t') + u'\n';
        }
        return WriteWhole(argument, text.toUtf8());
    }
    if (word == QStringLiteral("count")) {
        // The step is marked before the file is written, so a test that has seen the file can rely
        // on the mark being in a later "timeline".
        MarkStartupStep("rows counted");
        return WriteWhole(argument, QByteArray::number(m_window.List()->ListModel()->rowCount()) + '\n');
    }
    if (word == QStringLiteral("timeline"))
        return WriteWhole(argument, StartupTimelineText());
    if (word == QStringLiteral("title"))
        return WriteWhole(argument, m_window.windowTitle().toUtf8());
    if (word == QStringLiteral("sort")) {
        m_window.SortByColumn(argument.toInt(), false, false);
        return true;
    }
    // The number is an offset from the first database command: "database 2" dispatches
    // Cmd::DatabaseFirst + 2, and 0 is the first item.
    if (word == QStringLiteral("database"))
        return m_window.Dispatch().Dispatch(Cmd::DatabaseFirst + argument.toInt());
    if (word == QStringLiteral("screenshot"))
        return m_window.grab().save(argument, "PNG");
    if (word == QStringLiteral("messages"))
        return WriteWhole(argument, (m_messages.join(u'\n') + u'\n').toUtf8());
    if (word == QStringLiteral("filter"))
        return m_window.Dispatch().Dispatch(argument.toInt());
    if (word == QStringLiteral("quick")) {
        if (auto* box = qobject_cast<QLineEdit*>(m_window.GetDlgItem(MainDialog::QuickSearchId)))
            box->setText(argument);
        m_window.Search().QuickTitleSearch();
        return true;
    }
    if (word == QStringLiteral("back"))
        return m_window.Dispatch().Dispatch(Cmd::Back);
    if (word == QStringLiteral("export")) {
        const int format = argument.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive) ? 1 : 2;
        // The hooks stand in for the export's option, file name and open steps, so no dialog waits
        // for a user. They are taken out straight after the dispatch, so that later exports ask
        // again.
        SetExportHooks([format](QWidget*, bool offered, bool) { return ExportChoice{true, format, offered}; },
                       [argument](QWidget*, int, const QString&) { return argument; },
                       [](const QString&) {});
        const bool ran = m_window.Dispatch().Dispatch(Cmd::Export);
        SetExportHooks({}, {}, {});
        return ran;
    }
    if (word == QStringLiteral("command"))
        return m_window.Dispatch().Dispatch(argument.toInt());
    if (word == QStringLiteral("shelf")) {
        CBookShelf* shelf = m_window.Bookshelf();
        if (!shelf)
            return false;
        WaitForVisibleCovers(*shelf);
        const int movie = m_window.CurrentMovie();
        // The title goes in last on purpose: arg() replaces markers in the text built so far, so a
        // title holding "%2" would be changed by any arg() after it. With no current movie the
        // index is negative and the title stays empty.
        const QString text = QStringLiteral("count %1\nperRow %2\nfirst %3\nfocus %4\nselected %5\ncovers %6\n"
                                            "current %7\n")
                                 .arg(shelf->GetItemCount())
                                 .arg(shelf->GetItemsPerRow())
                                 .arg(shelf->GetFirstPosition())
                                 .arg(shelf->GetFocusItem())
                                 .arg(shelf->GetSelectedCount())
                                 .arg(shelf->CoverCache().Count())
                                 .arg(movie >= 0 ? Store().title[movie] : QString());
        return WriteWhole(argument, text.toUtf8());
    }
    if (word == QStringLiteral("fill")) {
        const int blankAfterId = argument.indexOf(u' ');
        // The text starts after the blank behind the number. Without one, "fill 12" empties
        // control 12, since left(-1) gives the whole argument as the number.
        const QString text = blankAfterId < 0 ? QString() : argument.mid(blankAfterId + 1);
        QWidget* control = ControlOfOpenWindow(m_window, argument.left(blankAfterId).toInt());
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            edit->setText(text);
            emit edit->textEdited(text); // as typing does
            return true;
        }
        if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
            plain->setPlainText(text);
            return true;
        }
        return false;
    }
    if (word == QStringLiteral("press")) {
        // RunNext queues the following line only when click() has returned. If the click runs a
        // modal window, that is after it closed, so a button whose window needs script lines takes
        // "open" instead.
        auto* button = qobject_cast<QAbstractButton*>(ControlOfOpenWindow(m_window, argument.toInt()));
        if (!button || !button->isEnabled())
            return false;
        button->click();
        return true;
    }
    if (word == QStringLiteral("open")) {
        auto* button = qobject_cast<QAbstractButton*>(ControlOfOpenWindow(m_window, argument.toInt()));
        if (!button || !button->isEnabled())
            return false;
        // The next line runs inside the window's event loop (or after the
        // click, when none opens); the lines have gone on meanwhile.
        QTimer::singleShot(0, this, &MainWindowTestScript::RunNext);
        button->click();
        // Set only after the click: a RunNext inside the window's event loop would otherwise take
        // the flag for its own line and stop the chain there.
        m_holdNext = true;
        return true;
    }
    if (word == QStringLiteral("dialog")) {
        if (argument == QStringLiteral("close"))
            return WhenDialogOpen<QDialog>(line, [](QDialog& dialog) {
                dialog.reject();
                return true;
            });
        if (!argument.startsWith(QStringLiteral("screenshot ")))
            return false;
        // 11 is the length of "screenshot " with its blank: "screenshot a.png" leaves "a.png".
        // Without a file name the trimmed argument has no blank, and the test above has already
        // failed it.
        const QString file = argument.mid(11).trimmed();
        return WhenDialogOpen<QDialog>(line, [file](QDialog& dialog) { return dialog.grab().save(file, "PNG"); });
    }
    if (word == QStringLiteral("checklist")) {
        if (argument != QStringLiteral("all"))
            return false;
        return WhenDialogOpen<CDeleteMoviesDialog>(line, [](CDeleteMoviesDialog& checklist) {
            checklist.ToggleSelectAll();
            // Delete still disabled after the toggle means there is nothing to delete, and the
            // line fails.
            if (!checklist.DeleteButton()->isEnabled())
                return false;
            checklist.DeleteButton()->click();
            return true;
        });
    }
    if (word == QStringLiteral("answer")) {
        if (argument != QStringLiteral("yes") && argument != QStringLiteral("no"))
            return false;
        m_yesNoAnswer = argument == QStringLiteral("yes") ? int(FancyResultYes) : int(FancyResultNo);
        return true;
    }
    if (word == QStringLiteral("harddisk")) {
        // The chooser holds its own copy of the folder, because it is called long after this line
        // has returned. It stays in force until a later line sets another.
        CAddFromHardDiskDialog::SetDefaultFolderChooser(
            [argument](QWidget*, const QString&, const QString&) { return argument; });
        return true;
    }
    if (word == QStringLiteral("mediafolder")) {
        MediaTransferCommands::SetFolderChooser([argument](QWidget*, const QString&, const QString&) { return argument; });
        return true;
    }
    if (word == QStringLiteral("transfer")) {
        if (argument != QStringLiteral("copy") && argument != QStringLiteral("move"))
            return false;
        return m_window.Dispatch().Dispatch(argument == QStringLiteral("copy") ? MediaTransferCommands::CopyCommand
                                                                               : MediaTransferCommands::MoveCommand);
    }
    if (word == QStringLiteral("select")) {
        if (argument != QStringLiteral("all"))
            return false;
        m_window.List()->selectAll();
        return true;
    }
    if (word == QStringLiteral("pick")) {
        // The picker opens inside a later line's work: the answer waits for it.
        const int row = argument.toInt();
        if (row < 0 || row >= CIMDBResultsDialog::TileCount)
            return false;
        // This line does not hold the script: the following lines run while the timer looks for
        // the picker every 50 ms. It has no time limit, so without a picker it goes on as long as
        // the script object lives.
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [poll, row] {
            auto* picker = qobject_cast<CIMDBResultsDialog*>(QApplication::activeModalWidget());
            if (!picker || !picker->isVisible())
                return;
            // Stopped before the click, so that no further tick can answer the same picker while
            // it closes.
            poll->stop();
            poll->deleteLater();
            picker->Tile(row)->click();
            picker->done(1);
        });
        poll->start(50);
        return true;
    }
    if (word == QStringLiteral("scanned"))
        return WaitForMediaScans(argument.toInt());
    if (word == QStringLiteral("stamp")) {
        m_stamps->Stamp(argument);
        return !argument.isEmpty();
    }
    if (word == QStringLiteral("shown")) {
        // Setting the flag first is right here: WhenShown calls back from the event loop, after
        // RunNext has cleared it.
        m_holdNext = true;
        m_stamps->WhenShown(argument, [this, line](bool shown) {
            if (!shown)
                Fail(line);
            RunNext();
        });
        return !argument.isEmpty();
    }
    if (word == QStringLiteral("stamps"))
        return WriteWhole(argument, m_stamps->Text());
    if (word == QStringLiteral("close"))
        return m_window.Dispatch().Dispatch(Cmd::Exit);
    if (word == QStringLiteral("search"))
        return RunSearchCommand(argument);
    if (word == QStringLiteral("options")) {
        const int space = argument.indexOf(u' ');
        const QString action = space < 0 ? argument : argument.left(space);
        bool isPage = false;
        action.toInt(&isPage);
        // A number or nothing opens the sheet, any other word acts on the open one: "options 3"
        // opens page 3, while "options page 3" switches to it.
        if (action.isEmpty() || isPage)
            return RunOptionsCommand(action);
        // Only these two end the sheet. The line after them is queued by RunOptionsCommand once
        // the sheet's call returns, so the chain inside the sheet has to stop here.
        m_holdNext = action == QStringLiteral("ok") || action == QStringLiteral("close");
        return RunOptionsSheetScriptLine(action, space < 0 ? QString() : argument.mid(space + 1));
    }
    if (word == QStringLiteral("sheet")) {
        const int space = argument.indexOf(u' ');
        const QString action = space < 0 ? argument : argument.left(space);
        m_holdNext = action == QStringLiteral("ok") || action == QStringLiteral("cancel");
        return RunSearchSheetScriptLine(action, space < 0 ? QString() : argument.mid(space + 1));
    }
    return false;
}

template <typename Dialog>
bool MainWindowTestScript::WhenDialogOpen(const QString& line, std::function<bool(Dialog&)> act)
{
    m_holdNext = true;
    auto* poll = new QTimer(this);
    // On the heap because the ticks come after this method has returned; the tick that ends the
    // wait deletes it.
    auto* waited = new QElapsedTimer;
    waited->start();
    connect(poll, &QTimer::timeout, this, [this, poll, waited, line, act] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<Dialog*>(modal);
        // The options sheet does not count, since it may lie under the dialog that is waited for;
        // the line then waits until that dialog is on top.
        const bool open = dialog && !qobject_cast<COptionsSheet*>(modal) && modal != &m_window && dialog->isVisible();
        if (!open && waited->elapsed() < 10000)
            return;
        // The timer stops before act runs, as act may close the dialog or start an event loop in
        // which another tick would run it twice. deleteLater is needed because the timer is just
        // emitting its signal.
        poll->stop();
        poll->deleteLater();
        delete waited;
        // The order matters: after a timeout dialog may be null, and the first test keeps it from
        // being used.
        if (!open || !act(*dialog))
            Fail(line);
        QTimer::singleShot(0, this, &MainWindowTestScript::RunNext);
    });
    poll->start(50);
    return true;
}

bool MainWindowTestScript::WaitForMediaScans(int count)
{
    // toInt gives 0 for text that is no number, so this also fails a "scanned" without a usable
    // count.
    if (count <= 0)
        return false;
    // The line after runs once the scan and what it started have ended.
    m_holdNext = true;
    auto* poll = new QTimer(this);
    auto* waited = new QElapsedTimer;
    waited->start();
    connect(poll, &QTimer::timeout, this, [this, poll, waited, count] {
        // The count is a total, not a number of new scans: after "scanned 1", "scanned 2" waits
        // for one more, and a total already reached passes at the first quiet tick. The timers are
        // asked too, since one still pending would start more work after the script had gone on.
        const bool ended = m_window.MediaScansApplied() >= count && !m_window.IsMediaScanRunning()
                           && !m_window.AreMediaScanFindingsWaiting()
                           && (!QApplication::activeModalWidget() || QApplication::activeModalWidget() == &m_window)
                           && !m_window.IsTimerPending(MainDialog::MediaScanTimer)
                           && !m_window.IsTimerPending(MainDialog::AddFoundMediaTimer)
                           && !m_window.IsTimerPending(MainDialog::DeleteRemovedMediaTimer);
        if (!ended && waited->elapsed() < 60000)
            return;
        poll->stop();
        poll->deleteLater();
        delete waited;
        if (!ended) {
            const QWidget* modal = QApplication::activeModalWidget();
            // The message gives the state at the timeout, so that the log shows which condition
            // held the wait up.
            Fail(QStringLiteral("scanned %1 (applied %2, running %3, waiting %4, open window %5)")
                     .arg(count)
                     .arg(m_window.MediaScansApplied())
                     .arg(int(m_window.IsMediaScanRunning()))
                     .arg(int(m_window.AreMediaScanFindingsWaiting()))
                     .arg(modal ? QString::fromLatin1(modal->metaObject()->className()) : QStringLiteral("none")));
        }
        RunNext();
    });
    poll->start(50);
    return true;
}

bool MainWindowTestScript::RunSearchCommand(const QString& page)
{
    // The sheet runs modally: the following lines run in its event loop,
    // the first once it shows.
    QTimer::singleShot(0, this, [this, page] {
        if (!page.isEmpty() && !RunSearchSheetScriptLine(QStringLiteral("page"), page))
            Fail(QStringLiteral("search ") + page);
        RunNext();
    });
    const bool ran = m_window.Dispatch().Dispatch(Cmd::Search);
    // The sheet has closed and the search has run: the script goes on.
    QTimer::singleShot(0, this, &MainWindowTestScript::RunNext);
    // The lines run inside the sheet are done with the flag by now; this one is for the RunNext
    // that ran the "search" line, whose successor is already queued.
    m_holdNext = true;
    return ran;
}

bool MainWindowTestScript::RunOptionsCommand(const QString& page)
{
    // As the search sheet: the following lines run in the sheet's event
    // loop, and the line after its closing one once the window has applied
    // what changed.
    // Without a page the toolbar button opens it.
    QTimer::singleShot(0, this, &MainWindowTestScript::RunNext);
    bool ran = true;
    // While this is set, RunNext checks after each line that the sheet is still the active modal
    // window, and stops the chain when it is not. It is cleared before the lines after the sheet
    // can run.
    m_inOptionsSheet = true;
    if (page.isEmpty()) {
        QToolButton* button = m_window.ToolbarButton(Cmd::Options);
        ran = button && button->isEnabled();
        if (ran)
            button->click();
    } else {
        m_window.OnOptions(page.toInt());
    }
    m_inOptionsSheet = false;
    // Picks the chain up again after "options ok", "options close" or a page that ended the sheet;
    // each of them left it without a queued line.
    QTimer::singleShot(0, this, &MainWindowTestScript::RunNext);
    m_holdNext = true;
    return ran;
}
