/*
 * Turns the invalid colour that Qt returns after Cancel into an empty optional.
 */
#include "ui/ColorDialog.h"

#include <QColorDialog>

std::optional<QColor> ChooseColorWithDialog(QWidget* parent, const QColor& start)
{
    const QColor chosen = QColorDialog::getColor(start, parent);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}
