#include "ui/CRatingQuestionDialog.h"

#include "ui/DialogUnits.h"

#include <QLabel>
#include <QPushButton>

CRatingQuestionDialog::CRatingQuestionDialog(QWidget* parent) : QDialog(parent), m_controls(this)
{
    setWindowTitle(QStringLiteral("Rating Question"));
    setModal(true);
    // Laid out in dialog units of the dialog font as the system draws it.
    setFont(DialogUnits::DialogFont());
    const DialogUnits units(font());
    setFixedSize(units.Size(316, 75));

    auto* question = new QLabel(this);
    // The two paragraphs are separated by LF CR LF CR; shown as one empty line.
    question->setText(QStringLiteral("KIVO now supports both IMDB and User Ratings. Which type of Rating did you use "
                                     "until now?\n\nMake sure you select the correct type. This question will not be "
                                     "asked again..."));
    question->setWordWrap(true);
    question->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    question->setGeometry(units.Rect(6, 6, 300, 34));

    auto* imported = new QPushButton(QStringLiteral("I import the ratings from IMDB"), this);
    imported->setGeometry(units.Rect(17, 50, 132, 14));
    imported->setDefault(true);
    imported->setAutoDefault(true);
    m_controls.Register(1, imported);
    connect(imported, &QPushButton::clicked, this, &QDialog::accept);

    auto* personal = new QPushButton(QStringLiteral("I set my personal ratings"), this);
    personal->setGeometry(units.Rect(161, 49, 132, 14));
    m_controls.Register(2, personal);
    connect(personal, &QPushButton::clicked, this, &QDialog::reject);
}

RatingAnswer AskRatingQuestion(QWidget* parent)
{
    CRatingQuestionDialog dialog(parent);
    return dialog.exec() == QDialog::Accepted ? RatingAnswer::ImportedFromImdb : RatingAnswer::PersonalRatings;
}
