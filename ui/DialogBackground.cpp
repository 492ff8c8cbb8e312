/*
 * Passes a background colour from a dialog to its controls through the palette's Window role.
 */
#include "ui/DialogBackground.h"

#include <QPalette>
#include <QWidget>

QColor DialogBackgroundOf(const QWidget* control)
{
    const QWidget* parent = control->parentWidget();
    return (parent ? parent : control)->palette().color(QPalette::Window);
}

void SetDialogBackground(QWidget* dialog, const QColor& colour)
{
    QPalette palette = dialog->palette();
    palette.setColor(QPalette::Window, colour);
    dialog->setPalette(palette);
    // A child page does not paint its palette's background by itself unless this is set.
    dialog->setAutoFillBackground(true);
}
