#pragma once
// The test script's lines for the search sheet while it runs modally (see
// MainWindowTestScript.h): "sheet <action> [argument]" acts on the open
// sheet's active page as a user would.
//   sheet page <index>     the page of that index, chosen in the tree
//   sheet text <text>      typed into the page's search edit
//   sheet pick <text>      the row showing that text picked: on a person
//                          page in the all-people list, once its fill ended;
//                          on a list page in its list (the row alone selected)
//   sheet click <id>       the page's check box, radio or button of that number
//   sheet state <file>     the active page's index, its search text and the
//                          states of its check boxes ("<id>=0/1"), a line each
//   sheet screenshot <file>
//   sheet ok | sheet cancel
// Without an open sheet every line fails.
#include <QString>

// Runs one line's action (the words after "sheet"); false when it fails.
bool RunSearchSheetScriptLine(const QString& action, const QString& argument);
