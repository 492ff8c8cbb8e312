#pragma once
// Writing a movie's loan text (see DateTexts.h for reading it): before the
// first "|" the current loan "borrower/date", then the history entries
// "borrower/loaned\returned", newest first, each after a "|". Dates are
// eight digits "%04d%02d%02d".
#include <QString>

// The borrower box's text with every "/", "\" and "|" replaced by a blank.
QString CleanBorrowerName(const QString& box);

// The loan text after the borrower box and loan date are stored. With
// history: "name/date" (nothing for an empty box) followed by the old text
// from its first "|" on (the old current loan is dropped). Without: the
// current loan alone ("/" for an empty box, which names no borrower).
QString StoreLoanText(const QString& old, const QString& box, const QString& loanDate, bool history);

// The loan text after the movie came back on the day: with history the
// current loan becomes the newest history entry ("\" and the day before the
// first "|", then "|" in front); without it the text is emptied.
QString ReturnLoanText(const QString& old, const QString& day, bool history);
