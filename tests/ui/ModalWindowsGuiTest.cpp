// Closing every window that holds the input: nested dialog loops end from
// the innermost out, a dialog shown before its loop began is found too, an
// open popup menu goes first, and a window that refuses to close ends the
// walk instead of holding it.
#include "ui/ModalWindows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTimer>

#include <functional>
#include <vector>

namespace {

// A dialog that notes when its loop has ended.
class NotingDialog : public QDialog
{
public:
    NotingDialog(QWidget* parent, std::vector<QString>& ended, QString name)
        : QDialog(parent), m_ended(ended), m_name(std::move(name))
    {
        connect(this, &QDialog::finished, this, [this] { m_ended.push_back(m_name); });
    }

private:
    std::vector<QString>& m_ended;
    QString m_name;
};

class RefusingDialog : public QDialog
{
public:
    using QDialog::QDialog;
    void reject() override { ++refusals; }
    int refusals = 0;
};

// Runs `inside` once the loops given have started, from the innermost loop.
void Later(std::function<void()> inside)
{
    QTimer::singleShot(50, qApp, std::move(inside));
}

} // namespace

TEST(ModalWindowsTest, NestedLoopsEndFromTheInnermostOutIncludingOneShownBeforeItsLoop)
{
    std::vector<QString> ended;
    NotingDialog outer(nullptr, ended, QStringLiteral("outer"));
    NotingDialog middle(&outer, ended, QStringLiteral("middle"));
    // Shown before its loop, as a full-screen window is: the toolkit's
    // active modal window then stays the one beneath.
    NotingDialog inner(&middle, ended, QStringLiteral("inner"));
    QMenu menu;
    menu.addAction(QStringLiteral("An entry"));
    bool menuOpenAtTheEnd = true;

    Later([&] {
        Later([&] {
            inner.showFullScreen();
            Later([&] {
                menu.popup(QPoint(10, 10));
                Later([&] {
                    ASSERT_EQ(QApplication::activePopupWidget(), &menu);
                    CloseModalWindows();
                    menuOpenAtTheEnd = menu.isVisible();
                });
            });
            inner.exec();
        });
        middle.exec();
    });
    outer.exec();

    EXPECT_FALSE(menuOpenAtTheEnd);
    EXPECT_EQ(ended, (std::vector<QString>{QStringLiteral("inner"), QStringLiteral("middle"), QStringLiteral("outer")}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(ModalWindowsTest, AWindowThatRefusesEndsTheWalk)
{
    std::vector<QString> ended;
    NotingDialog outer(nullptr, ended, QStringLiteral("outer"));
    RefusingDialog refusing(&outer);
    Later([&] {
        Later([&] {
            CloseModalWindows();
            EXPECT_EQ(refusing.refusals, 1) << "asked once, not again and again";
            EXPECT_TRUE(refusing.isVisible());
            refusing.done(QDialog::Rejected);
            outer.reject();
        });
        refusing.exec();
    });
    outer.exec();
    EXPECT_EQ(ended, std::vector<QString>{QStringLiteral("outer")}) << "the walk stopped at the refusal";
    CloseModalWindows(); // nothing open: returns at once
}
