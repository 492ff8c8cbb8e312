/*
 * Ties each command id to at most one handler and one action, and lets a trigger reach the handler
 * only after a chain of checks. HandlerKey turns an id into the key of m_handlers, so the ids of a
 * range entry share one handler, while m_actions holds an action per requested id. Register and
 * Unregister change the handlers first and then bring the existing actions in line; an action made
 * later takes its enabled state from IsAvailable.
 */
#include "mainwindow/commands/CommandDispatch.h"

#include "mainwindow/model/CollectionInputHold.h"
#include "mainwindow/model/CommandTable.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QWidget>
#include <stdexcept>
#include <string>

CommandDispatch::CommandDispatch(QWidget* mainWindow, QObject* parent)
    : QObject(parent), m_mainWindow(mainWindow)
{
}

CommandDispatch::~CommandDispatch() = default;

// Gives -1 for an unknown id and for a menu button, neither of which can have a handler. In a
// range entry from 100 to 109, id 104 would give key 100.
int CommandDispatch::HandlerKey(int id) const
{
    const CommandEntry* entry = FindCommand(id);
    if (!entry || entry->kind == CommandKind::MenuButton)
        return -1;
    return entry->kind == CommandKind::CommandRange ? entry->id : id;
}

void CommandDispatch::Register(int id, Handler handler)
{
    const int key = HandlerKey(id);
    if (key < 0)
        throw std::invalid_argument("CommandDispatch::Register: no command " + std::to_string(id));
    // Taken before the insert, so that replacing a handler does not announce the command as newly
    // available.
    const bool was = m_handlers.contains(key);
    m_handlers.insert(key, std::move(handler));
    const CommandEntry* entry = FindCommand(id);
    for (auto it = m_actions.begin(); it != m_actions.end(); ++it)
        if (it.key() >= entry->id && it.key() <= entry->lastId)
            it.value()->setEnabled(true);
    if (!was)
        emit availabilityChanged(key, true);
}

void CommandDispatch::Unregister(int id)
{
    const int key = HandlerKey(id);
    if (key < 0 || !m_handlers.remove(key))
        return;
    const CommandEntry* entry = FindCommand(id);
    for (auto it = m_actions.begin(); it != m_actions.end(); ++it)
        if (it.key() >= entry->id && it.key() <= entry->lastId)
            it.value()->setEnabled(false);
    emit availabilityChanged(key, false);
}

bool CommandDispatch::IsAvailable(int id) const
{
    const int key = HandlerKey(id);
    return key >= 0 && m_handlers.contains(key);
}

bool CommandDispatch::NoPopupOpen() const
{
    const QWidget* modal = QApplication::activeModalWidget();
    return !modal || modal == m_mainWindow;
}

bool CommandDispatch::Dispatch(int id)
{
    const int key = HandlerKey(id);
    if (key < 0)
        return false;
    const auto it = m_handlers.constFind(key);
    if (it == m_handlers.constEnd())
        return false;
    // The entry cannot be null here, because HandlerKey has already found it.
    if (FindCommand(id)->whenNoPopup && !NoPopupOpen())
        return false;
    if (CollectionInputHeld())
        return false;
    // A copy: the handler may register or unregister commands.
    const Handler handler = it.value();
    emit dispatching(id);
    // The handler gets the id that was asked for, not the key, so a range handler can tell its
    // commands apart.
    handler(id);
    return true;
}

QAction* CommandDispatch::Action(int id)
{
    if (QAction* action = m_actions.value(id))
        return action;
    const CommandEntry* entry = FindCommand(id);
    if (!entry || entry->kind == CommandKind::MenuButton)
        return nullptr;
    auto* action = new QAction(QString::fromUtf16(entry->name), this);
    if (entry->keys) {
        action->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(entry->keys)));
        action->setShortcutContext(Qt::WindowShortcut);
    }
    action->setData(id);
    action->setEnabled(IsAvailable(id));
    connect(action, &QAction::triggered, this, [this, id] { Dispatch(id); });
    m_actions.insert(id, action);
    return action;
}
