/*
 * Keeps a control's number as a dynamic property on the widget itself, so no separate table has to
 * follow the widget's lifetime.
 */
#include "ui/ControlIds.h"

#include <QVariant>
#include <QWidget>

namespace {
constexpr const char* ControlIdProperty = "kivoControlId";
}

void SetControlId(QWidget* control, int id)
{
    control->setProperty(ControlIdProperty, id);
}

int ControlIdOf(const QWidget* control)
{
    return control ? control->property(ControlIdProperty).toInt() : 0;
}

// Widgets without a number read as 0, so searching for 0 returns the first unnumbered descendant.
QWidget* FindControl(const QWidget* dialog, int id)
{
    if (!dialog)
        return nullptr;
    const QList<QWidget*> children = dialog->findChildren<QWidget*>();
    for (QWidget* child : children)
        if (ControlIdOf(child) == id)
            return child;
    return nullptr;
}
