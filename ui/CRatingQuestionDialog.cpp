#include "ui/CRatingQuestionDialog.h"

#include <QLabel>
#include <QPushButton>

namespace {
// Dialog units of the 8-point dialog font in pixels.
QRect Units(int x, int y, int w, int h)
{
    const auto px = [](int units, int base) { return (units * base + 2) / 4; };
    return QRect(px(x, 6), (y * 13 + 4) / 8, px(w, 6), (h * 13 + 4) / 8);
}
} // namespace

CRatingQuestionDialog::CRatingQuestionDialog(QWidget* parent) : QDialog(parent), m_controls(this)
{
    setWindowTitle(QStringLiteral("Rating Question"));
    setModal(true);
    setFixedSize(Units(0, 0, 316, 75).size());

    auto* question = new QLabel(this);
    // The two paragraphs are separated by LF CR LF CR; shown as one empty line.
    question->setText(QStringLiteral("KIVO now supports both IMDB and User Ratings. Which type of Rating did you use "
                                     "until now?\n\nMake sure you select the correct type. This question will not be "
                                     "asked again..."));
    question->setWordWrap(true);
    question->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    question->setGeometry(Units(6, 6, 300, 34));

    auto* imported = new QPushButton(QStringLiteral("I import the ratings from IMDB"), this);
    imported->setGeometry(Units(17, 50, 132, 14));
    imported->setDefault(true);
    imported->setAutoDefault(true);
    m_controls.Register(1, imported);
    connect(imported, &QPushButton::clicked, this, &QDialog::accept);

    auto* personal = new QPushButton(QStringLiteral("I set my personal ratings"), this);
    personal->setGeometry(Units(161, 49, 132, 14));
    m_controls.Register(2, personal);
    connect(personal, &QPushButton::clicked, this, &QDialog::reject);
}

RatingAnswer AskRatingQuestion(QWidget* parent)
{
    CRatingQuestionDialog dialog(parent);
    return dialog.exec() == QDialog::Accepted ? RatingAnswer::ImportedFromImdb : RatingAnswer::PersonalRatings;
}
