#pragma once
// Widths measured from the control's own font, for controls whose text the
// program formats (dates, numbers): wide enough to show the text whole.
#include <QString>
#include <QStringList>

class QLineEdit;

// The width at which the edit shows the text whole: the text, Qt's text
// margins and the edit's frame.
int LineEditWidthFor(const QLineEdit& edit, const QString& text);
// The same for the widest of the texts.
int LineEditWidthFor(const QLineEdit& edit, const QStringList& texts);

// Every long date text of one year that a date field may show: one of each
// weekday in every month (in the user's long date format).
QStringList LongDateSamples();
