// The rating question of very old database files: its two answers and
// closing it.
#include "ui/CRatingQuestionDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

namespace {
// Runs the action on the dialog once it is shown, then asks the question.
RatingAnswer AnswerWith(const std::function<void(CRatingQuestionDialog*)>& action)
{
    // A zero timer fires only when an event loop runs, and here that is the one inside the
    // question, so it has to be queued before asking. The visibility test matters: the test below
    // keeps a second dialog of the same type alive but never shows it, and the action must not
    // land on that one.
    QTimer::singleShot(0, [action] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = dynamic_cast<CRatingQuestionDialog*>(window); dialog && dialog->isVisible())
                action(dialog);
    });
    // Blocks until the action has answered or closed the dialog.
    return AskRatingQuestion();
}
} // namespace

TEST(CRatingQuestionDialog, TheButtonsGiveTheTwoAnswers)
{
    CRatingQuestionDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rating Question"));
    // Items 1 and 2 are the same numbers that the clicks below use, so the captions checked here
    // belong to the answers checked there.
    auto* imported = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(1));
    auto* personal = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(2));
    ASSERT_NE(imported, nullptr);
    ASSERT_NE(personal, nullptr);
    EXPECT_EQ(imported->text(), QStringLiteral("I import the ratings from IMDB"));
    EXPECT_EQ(personal->text(), QStringLiteral("I set my personal ratings"));

    EXPECT_EQ(AnswerWith([](CRatingQuestionDialog* d) {
                  qobject_cast<QAbstractButton*>(d->GetDlgItem(1))->click();
              }),
              RatingAnswer::ImportedFromImdb);
    EXPECT_EQ(AnswerWith([](CRatingQuestionDialog* d) {
                  qobject_cast<QAbstractButton*>(d->GetDlgItem(2))->click();
              }),
              RatingAnswer::PersonalRatings);
    // Closing without choosing gives the same answer as the second button.
    EXPECT_EQ(AnswerWith([](CRatingQuestionDialog* d) { d->close(); }), RatingAnswer::PersonalRatings);
}
