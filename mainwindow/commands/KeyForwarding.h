#pragma once
// Passing a navigation key from the window's command on to a widget.
#include <Qt>

class QAction;
class QWidget;

// Gives the key (press and release) to the widget. The key's own command is
// switched off meanwhile: a key sent to a widget meets the shortcuts again.
void SendKeyPastCommand(QWidget* target, int key, Qt::KeyboardModifiers modifiers, QAction* command);
