#pragma once
// Checks that a window's texts fit their controls: walks the visible labels,
// buttons (push, check, radio, tool and self-painted ones), group box
// titles, tab bar tabs, item views' column headers and the cells in sight,
// line edits, spin boxes, date fields and combo boxes of a window, measures
// each text with the control's own font, and reports a text wider (or taller) than the room its
// control gives it, sibling controls that overlap, and controls that stick
// out of their parent.
//
// An editable line edit is measured only while it holds a short value (a
// date, a number, a code): longer free text scrolls by nature.
//
// A control that shortens its text on purpose (it draws "..." and shows the
// whole text another way, as a tooltip) carries the dynamic property
// "elidesText" set to true; its width is then not checked.
#include <QList>
#include <QString>

class QWidget;

struct LayoutFitCase
{
    QString window;  // the name the caller gave the window
    QString control; // class, object name and control number
    QString text;    // the text that does not fit (or the other control)
    QString problem; // what is wrong, with the needed and available pixels

    QString Line() const;
};

// Every case found in the window and its visible descendants.
QList<LayoutFitCase> CheckLayoutFit(const QWidget& window, const QString& windowName);

// One line per case; empty when there is none.
QString LayoutFitReport(const QList<LayoutFitCase>& cases);

// The property a control sets when it elides its text by design.
inline constexpr const char* ElidesTextProperty = "elidesText";
