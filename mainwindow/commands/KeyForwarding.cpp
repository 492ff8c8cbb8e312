/*
 * Delivers a made-up key press and release straight to a widget, holding the matching command
 * disabled until both have been handled and then putting back its earlier state.
 */
#include "mainwindow/commands/KeyForwarding.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

void SendKeyPastCommand(QWidget* target, int key, Qt::KeyboardModifiers modifiers, QAction* command)
{
    if (!target)
        return;
    // A command that was already disabled stays so afterwards.
    const bool enabled = command && command->isEnabled();
    if (command)
        command->setEnabled(false);
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &release);
    if (command)
        command->setEnabled(enabled);
}
