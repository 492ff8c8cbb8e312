#pragma once
// The one dispatch point of the main window's commands. Every numbered
// command of the command table has one QAction here; menus, accelerator keys
// and toolbar buttons trigger those actions, and an action runs the handler
// that the owner of the command registered. A command without a handler (its
// part of the program is not built yet) is disabled and does nothing.
#include <QObject>
#include <QHash>
#include <functional>

class QAction;
class QWidget;

class CommandDispatch : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(int id)>;

    // mainWindow: the window whose modal dialogs decide "no popup"; it may be
    // null for tests that have no window.
    explicit CommandDispatch(QWidget* mainWindow, QObject* parent = nullptr);
    ~CommandDispatch() override;

    // Registers the handler of a command id (any id of a range entry for the
    // whole range); replaces an earlier one. An id that the command table
    // does not hold throws std::invalid_argument.
    void Register(int id, Handler handler);
    void Unregister(int id);
    bool IsAvailable(int id) const;

    // Runs the command's handler. False when it has none, when the command
    // runs only with no popup and a modal dialog is open over the main window,
    // or while a database is loaded (CollectionInputHold.h).
    bool Dispatch(int id);

    // True while no modal dialog is open over the main window.
    bool NoPopupOpen() const;

    // The command's action (made on first request for range ids): its text is
    // the table's English name, its shortcuts the table's keys; enabled
    // exactly while a handler is registered; triggering it dispatches. Null
    // for an id that the table does not hold.
    QAction* Action(int id);

signals:
    void availabilityChanged(int id, bool available);
    // A command's handler is about to run.
    void dispatching(int id);

private:
    int HandlerKey(int id) const;

    QWidget* m_mainWindow;
    QHash<int, Handler> m_handlers; // by command id (range: its first id)
    QHash<int, QAction*> m_actions;
};
