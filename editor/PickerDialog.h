#pragma once
// The base of the movie editor's small pickers: a modal dialog whose
// controls carry their control numbers, with OK (and Cancel when asked) in
// a button row at the bottom, translated from texts 1050 and 1051.
#include "ui/ControlRegistry.h"

#include <QDialog>

class QVBoxLayout;

class PickerDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PickerDialog(QWidget* parent = nullptr);

    QWidget* GetDlgItem(int id) const { return m_controls.Find(id); }

protected:
    QWidget* Add(int id, QWidget* control);
    QVBoxLayout* Body() const { return m_body; }
    // Adds the button row; call last.
    void AddButtons(bool withCancel);
    // The control's own English caption in English; under a translation the
    // numbered text (the English when the number has none). strip drops a
    // trailing ":".
    static QString Caption(int number, const char* english, bool strip = false);

private:
    ControlRegistry m_controls{this};
    QVBoxLayout* m_body;
};
