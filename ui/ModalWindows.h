// Closing every window that holds the user's input, as a logout or a
// termination signal asks of the program.
#pragma once
#include <QPointer>
#include <QWidget>

// Closes open popup menus and every visible modal window, the innermost
// first (the deepest in the chain of parents), as the user closing each one
// would: a dialog is rejected, any other window closed. The toolkit's own
// active modal window is not trusted to name the innermost: a dialog shown
// before its loop started never enters its list. Returns when nothing modal
// is left or when a window refuses to close.
void CloseModalWindows();

// Watches the window that holds a widget (its own top-level window). A wait
// for an answer in a modeless window (a notice, a log) ends once that
// window, shown when the watch began, has closed: closing the modal windows
// passes over a modeless one, and nobody could answer it any more.
class OwnerWindowWatch
{
public:
    explicit OwnerWindowWatch(QWidget* widget);
    bool HasClosed() const;

private:
    QPointer<QWidget> m_owner;
    bool m_shown;
};
