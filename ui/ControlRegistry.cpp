/*
 * Answers from a hash of registered controls and otherwise searches the owner's descendants.
 */
#include "ui/ControlRegistry.h"

#include "ui/ControlIds.h"

void ControlRegistry::Register(int id, QWidget* control)
{
    SetControlId(control, id);
    m_controls.insert(id, control);
}

QWidget* ControlRegistry::Find(int id) const
{
    const auto found = m_controls.constFind(id);
    // The QPointer becomes null when its widget is deleted, so a dead entry falls through to the
    // search.
    if (found != m_controls.constEnd() && found.value())
        return found.value();
    return FindControl(m_owner, id);
}
