#pragma once
// Set-up shared by the movie editor's window tests.
#include "editor/CAddDialog.h"

#include "collection/MovieStore.h"
#include "ui/CFancyButton.h"
#include "ui/ProgressWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

// The editor prepared as the main window opens it to edit the stored movie.
inline void PrepareEditing(CAddDialog& dialog, int movie)
{
    MovieEditorModel& m = dialog.Model();
    m.SetEditMode(1);
    m.SetMovieId(Store().movieId.Signed(movie));
    m.SetCollectionId(-1);
    m.SetMovieIndex(movie);
    m.RecordToControls(movie);
    dialog.Prepare();
}

// Types into an edit as the user does (the editor reads it and refreshes).
inline void TypeInto(CAddDialog& dialog, int id, const QString& text)
{
    auto* edit = static_cast<QLineEdit*>(dialog.GetDlgItem(id));
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Clicks the Abort button of a progress window that shows it, as the user
// does while a window waits on the web; false when none shows it.
inline bool ClickProgressAbort()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<ProgressWindow*>(top);
        if (window != nullptr && window->isVisible() && window->AbortButton()->isVisible()) {
            window->AbortButton()->click();
            return true;
        }
    }
    return false;
}
