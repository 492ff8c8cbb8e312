#pragma once
// The keys that the main window takes before its controls see them, while
// no dialog is open over it: F1 opens the online help; Ctrl+A selects every
// movie and Ctrl+X, Ctrl+C, Ctrl+V cut, copy and paste movies (each only
// while its action is set), except while an edit field of the window has
// the focus, which then gets the key; the type-ahead keys.
//
// Return is not taken here: it is the accelerator of the Enter command,
// which runs once that command has a handler.
#include <QObject>
#include <functional>

class MainWindowTypeAhead;
class QKeyEvent;
class QWidget;

class MainWindowKeyFilter : public QObject
{
    Q_OBJECT
public:
    // Installs itself on the application; window is the main window.
    MainWindowKeyFilter(QWidget* window, MainWindowTypeAhead& typeAhead);
    ~MainWindowKeyFilter() override;

    std::function<bool()> isEditFocused;
    std::function<void()> help;
    std::function<void()> selectAll;
    std::function<void()> cut;
    std::function<void()> copy;
    std::function<void()> paste;

    // The key press as it reaches the window's focused control; true when
    // it was taken.
    bool HandleKeyPress(QObject* receiver, const QKeyEvent& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool NoDialogOver() const;
    bool EditFocused() const { return isEditFocused && isEditFocused(); }

    QWidget* m_window;
    MainWindowTypeAhead& m_typeAhead;
};
