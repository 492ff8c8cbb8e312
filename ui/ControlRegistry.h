#pragma once
// The controls of a dialog by their numbers: registered ones directly,
// others found among the dialog's children by their control number.
#include <QHash>
#include <QPointer>
#include <QWidget>

class ControlRegistry
{
public:
    explicit ControlRegistry(QWidget* owner) : m_owner(owner) {}

    // Gives the control its number and remembers it.
    void Register(int id, QWidget* control);
    // The control of that number, or none.
    QWidget* Find(int id) const;

private:
    QWidget* m_owner;
    QHash<int, QPointer<QWidget>> m_controls;
};
