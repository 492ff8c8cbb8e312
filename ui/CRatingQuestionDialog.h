#pragma once
// The question that loading a very old database file asks: whether the
// ratings it holds were taken from the web source or set by the user.
// Button 1 ("I import the ratings from IMDB", the default) ends the dialog
// with Accepted, button 2 and closing it with Rejected.
#include "collection/DatabaseLoader.h"
#include "ui/ControlRegistry.h"

#include <QDialog>

class CRatingQuestionDialog : public QDialog
{
public:
    explicit CRatingQuestionDialog(QWidget* parent = nullptr);

    // Controls 1 and 2 (the two buttons); none for other numbers.
    QWidget* GetDlgItem(int id) const { return m_controls.Find(id); }

private:
    ControlRegistry m_controls;
};

// Shows the dialog modally and turns its result into the loader's answer.
// User-interface thread; the loader calls it there (see DatabaseLoader.h).
RatingAnswer AskRatingQuestion(QWidget* parent = nullptr);
