// The guard that drops a paste into a text box of several lines while the
// clipboard offers nothing (Qt crashes on it under X11): which events it
// drops, and that a paste of something still arrives.
#include "ui/EmptyPasteGuard.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <memory>

namespace {

QKeyEvent Press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    return QKeyEvent(QEvent::KeyPress, key, modifiers);
}

class EmptyPasteGuardTest : public ::testing::Test
{
protected:
    void SetUp() override { QGuiApplication::clipboard()->clear(); }
    void TearDown() override { QGuiApplication::clipboard()->clear(); }
};

TEST_F(EmptyPasteGuardTest, DropsPasteKeysOfTextBoxesOfSeveralLinesWhileTheClipboardIsEmpty)
{
    QPlainTextEdit plain;
    QTextEdit rich;
    QLineEdit line;
    QKeyEvent ctrlV = Press(Qt::Key_V, Qt::ControlModifier);
    QKeyEvent shiftInsert = Press(Qt::Key_Insert, Qt::ShiftModifier);
    QKeyEvent ctrlC = Press(Qt::Key_C, Qt::ControlModifier);
    QKeyEvent plainV = Press(Qt::Key_V, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier);

    EXPECT_TRUE(IsPasteOfEmptyClipboard(&plain, &ctrlV));
    EXPECT_TRUE(IsPasteOfEmptyClipboard(&rich, &ctrlV));
    EXPECT_TRUE(IsPasteOfEmptyClipboard(&plain, &shiftInsert));
    // A one-line box pastes an empty clipboard without harm; other keys pass.
    EXPECT_FALSE(IsPasteOfEmptyClipboard(&line, &ctrlV));
    EXPECT_FALSE(IsPasteOfEmptyClipboard(&plain, &ctrlC));
    EXPECT_FALSE(IsPasteOfEmptyClipboard(&plain, &plainV));
    EXPECT_FALSE(IsPasteOfEmptyClipboard(&plain, &release));
    EXPECT_FALSE(IsPasteOfEmptyClipboard(nullptr, &ctrlV));
}

TEST_F(EmptyPasteGuardTest, LetsAPasteOfSomethingThrough)
{
    QPlainTextEdit plain;
    QKeyEvent ctrlV = Press(Qt::Key_V, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(QStringLiteral("Alien"));
    ASSERT_FALSE(IsPasteOfEmptyClipboard(&plain, &ctrlV));
    QApplication::sendEvent(&plain, &ctrlV);
    EXPECT_EQ(plain.toPlainText(), QStringLiteral("Alien"));

    // Data of a kind the box does not take (a picture) is Qt's to refuse.
    auto* picture = new QMimeData;
    picture->setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
    QGuiApplication::clipboard()->setMimeData(picture);
    EXPECT_FALSE(IsPasteOfEmptyClipboard(&plain, &ctrlV));
}

TEST_F(EmptyPasteGuardTest, AMiddleClickIsDroppedOnlyWhereTheSelectionIsKeptAndEmpty)
{
    QPlainTextEdit plain;
    QMouseEvent middle(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::MiddleButton, Qt::NoButton,
                       Qt::NoModifier);
    QMouseEvent left(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                     Qt::NoModifier);
    EXPECT_EQ(IsPasteOfEmptyClipboard(plain.viewport(), &middle), QGuiApplication::clipboard()->supportsSelection());
    EXPECT_FALSE(IsPasteOfEmptyClipboard(plain.viewport(), &left));
    EXPECT_FALSE(IsPasteOfEmptyClipboard(&plain, &middle)); // the box itself is no viewport
}

} // namespace
