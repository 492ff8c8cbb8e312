#pragma once
// A test hook for driving the real program: when the environment variable
// KIVO_TEST_SCRIPT names a file, the main window runs its lines once the
// start-up load has shown the database, one line after the other. Without
// the variable nothing of this exists. While a script runs, message boxes
// are not shown: they are noted and answered with their default button (No
// to a question, unless "answer yes" said otherwise).
// Lines (blank lines and "#" lines are skipped):
//   rows <file>         the shown rows, one line each, cells joined by tabs
//   count <file>        the number of shown rows
//   timeline <file>     the start-up's step marks (StartupTimeline.h), with
//                       the first paint of the filled list and the count
//   title <file>        the window title
//   sort <column id>    the sort command on that column (as a header click)
//   database <number>   the Database menu's item of that database
//   screenshot <file>   the window as a PNG picture
//   messages <file>     the texts of the message boxes so far, one a line
//   filter <command>    a Filter menu command by its number
//   quick <text>        the quick search for the text (empty: back to all)
//   back                the Back command
//   export <file>       the Export command: the shown list when results or a
//                       collection are shown, else all movies; text for a
//                       ".txt" file, else CSV; the file is not opened
//   shelf <file>        the bookshelf once its visible covers have arrived
//                       (at most 10 s): "count", "perRow", "first",
//                       "focus", "selected", "covers" lines with a number,
//                       and "current" with the current movie's title
//   command <id>        a command of the command table by its number; a
//                       modal window it opens takes the following lines
//   fill <id> <text>    a numbered edit of the open window (a modal dialog,
//                       else the main window) gets the text, as if typed
//   press <id>          a numbered button of the open window is clicked
//   open <id>           as press, for a button that opens a modal window:
//                       the following lines run while it is open
//   dialog screenshot <file>  once a modal dialog other than the options
//   dialog close        sheet is open (at most 10 s): it as a PNG picture,
//                       or closed as with Escape
//   checklist all       once the checklist of titles whose media has gone
//                       is open (at most 10 s): every title ticked, Delete
//   answer yes|no       the answer to the questions from now on (No at first)
//   harddisk <folder>   the folder picker of the Hard Disk dialogs opened
//                       later answers the folder
//   mediafolder <folder> the folder picker of Copy and Move Media File To...
//                       answers the folder from now on
//   transfer copy|move  Copy or Move Media File To... on the selected rows;
//                       the next line runs once the run has ended
//   select all          every row of the list is selected
//   pick <row>          the next result picker that opens (while a later
//                       line runs) is answered with that row (0-4, as it
//                       first shows), chosen
//   scanned <n>         waits (at most a minute) until the media-folder
//                       scan has been applied n times in this window and
//                       all it started has ended: no scan runs or waits, no
//                       window it opened is open, none of its timers is due
//   stamp <name>        the clock's lines (ListShownStamps.h): a moment,
//   shown <name>        the moment the list showed its changed rows, and
//   stamps <file>       the moments so far
//   close               the Exit command
//   search [page]       the Search command (as the Search button); the sheet
//                       opens on the page of that index, else on the one it
//                       remembers; the next lines run while it is open, and
//                       the line after its "sheet ok" or "sheet cancel" runs
//                       once the search has run
//   sheet <action> ...  acts on the open search sheet (SearchSheetTestScript.h)
//   options [page]      the Options command; the sheet opens on the page of
//                       that index, else on the one it remembers; the next
//                       lines run while it is open, and the line after its
//                       "options ok" or "options close" runs once the main
//                       window has applied what changed
//   options <action> .. acts on the open options sheet
//                       (OptionsSheetTestScript.h); "press" and "fill" reach
//                       the controls of its active page
// A line that fails (an unknown line, a button that is missing or disabled,
// a command that does not run, a file that cannot be written) ends the
// program at once with FailedLineExitCode and names the line on stderr.
// Output files are written whole (a temporary file replaced when complete),
// so a test that waits for one never reads half of it.
#include <QObject>
#include <QStringList>
#include <functional>

class ListShownStamps;
class MainDialog;

class MainWindowTestScript : public QObject
{
    Q_OBJECT
public:
    // The script of KIVO_TEST_SCRIPT; null without it. Its lines run once
    // the window has shown the database.
    static MainWindowTestScript* FromEnvironment(MainDialog& window);

    static constexpr int FailedLineExitCode = 86;

    MainWindowTestScript(MainDialog& window, const QStringList& lines);
    ~MainWindowTestScript() override;

    // Runs one line; false for a line it does not know.
    bool RunLine(const QString& line);

    // Writes a file whole: a temporary file replaced when complete.
    static bool WriteWhole(const QString& path, const QByteArray& bytes);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[noreturn]] static void Fail(const QString& line);
    void RunNext();
    bool RunSearchCommand(const QString& page);
    bool RunOptionsCommand(const QString& page);
    bool WaitForMediaScans(int count);
    // Runs act on the modal dialog once one of the type (other than the
    // options sheet) is open, then the next line; the line fails when none
    // opens within 10 s or act fails.
    template <typename Dialog>
    bool WhenDialogOpen(const QString& line, std::function<bool(Dialog&)> act);

    MainDialog& m_window;
    QStringList m_lines;
    QStringList m_messages;
    int m_next = 0;
    bool m_started = false;
    bool m_holdNext = false; // the sheet closes: the search command's end runs the next line
    int m_yesNoAnswer = 7; // No, until "answer yes"
    bool m_inOptionsSheet = false; // the options sheet runs; a page that ends it hands on to its end
    ListShownStamps* m_stamps = nullptr;
};
