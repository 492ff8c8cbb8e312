#pragma once
// The background a control fills itself with when it has no colour of its
// own: its parent dialog's background (the window colour of the parent's
// palette), as a dark dialog sets it.
#include <QColor>

class QWidget;

QColor DialogBackgroundOf(const QWidget* control);

// Gives a dialog (or page) its background colour, which its controls then
// take as their parent background.
void SetDialogBackground(QWidget* dialog, const QColor& colour);
