#pragma once
// Control numbers: a dialog built in code gives the controls that other
// code reaches by number their number, so that look-ups and translation by
// control number work as with dialog templates.
class QWidget;

void SetControlId(QWidget* control, int id);
// The control's number; 0 when it has none.
int ControlIdOf(const QWidget* control);
// The first descendant of the dialog with that number, or none.
QWidget* FindControl(const QWidget* dialog, int id);
