#pragma once
// Values the movie editor writes while it runs and the main window's editor
// driver reads after it has closed. User-interface thread only.
#include <QString>

// A stored movie's collection changed: the views are rebuilt. The driver
// clears it before it runs the editor.
extern int EditorResortNeeded;
// The collection whose row is selected afterwards, -1 for none; the editor
// sets -1 when it is made.
extern qint32 EditorCollectionToSelect;
// Name and key of the person whose photo closed the editor, joined by "|".
extern QString PersonSearchText;
