#pragma once
// The test script's lines for the options sheet while it runs modally (see
// MainWindowTestScript.h): "options <action> [argument]" acts on the open
// sheet as a user would. "press" and "fill" reach the active page's controls.
//   options page <index>      the page of that index, chosen in the tree
//   options job <id> <file>   the active page's button of that number starts
//                             a batch job; once its log window says the job
//                             is over (at most 60 s), the log's lines are
//                             written to the file and the window is closed
//   options choose <path>     the folder and file pickers of the Database
//                             and Backups pages answer the path from now on
//   options select <id> <row> the active page's list of that number selects
//                             the row
//   options screenshot <file>
//   options state <file>      "page <index>", then "shown <indexes>" of the
//                             pages shown so far
//   options ok | options close (OK, or the window's close box)
// Without an open sheet every line fails.
#include <QString>

// Runs one line's action (the words after "options"); false when it fails.
bool RunOptionsSheetScriptLine(const QString& action, const QString& argument);
