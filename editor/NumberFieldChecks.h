#pragma once
// Number edits that take only what they can hold: a keystroke or a paste
// that cannot lead to a number of the edit's range is refused where it is
// typed, and an edit whose text is not (yet) such a number is marked (a
// red background and a tooltip naming the range) until it is.
#include <QString>
#include <QValidator>

class QLineEdit;

// Decimal digits only, no sign; Acceptable for a number from lowest to
// highest, Intermediate for the empty text and for a beginning that more
// digits can make one (so "2" of a year, but not "0" or "17" when years start
// at 1870), Invalid for anything else.
class NumberRangeValidator : public QValidator
{
public:
    NumberRangeValidator(qint64 lowest, qint64 highest, QObject* parent = nullptr);
    State validate(QString& text, int& position) const override;

private:
    qint64 m_lowest;
    qint64 m_highest;
};

// Gives the edit a NumberRangeValidator and keeps it marked while its text
// is neither empty nor a number of the range. hint is the tooltip of the
// mark.
void CheckNumberEdit(QLineEdit* edit, qint64 lowest, qint64 highest, const QString& hint);

// True while the checked edit holds a text that is neither empty nor a
// number of its range (also a text set by the program, like a year read
// from an old database).
bool IsNumberEditRefused(const QLineEdit* edit);
