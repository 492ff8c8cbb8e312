#pragma once
// The shell's way of telling the user something. The shell sits below the
// window toolkit, so it reports through a handler that the program installs
// at start (the toolkit's message box); without one the text goes to stderr.
#include <QString>
#include <functional>

// Message box styles in the system's form.
enum AppMessageStyle : unsigned {
    MessageStyleError = 16,       // error icon, one OK button
    MessageStyleInformation = 64, // information icon, one OK button
};

using AppMessageBoxHandler = std::function<int(const QString& text, unsigned style)>;

// Shows the text ("|" marks a line break) and returns the button that closed
// the box; callers of the shell ignore it.
int ShowAppMessageBox(const QString& text, unsigned style);

// Installs the handler (an empty one restores the stderr fallback) and
// returns the previous one, so that tests can capture messages.
AppMessageBoxHandler SetAppMessageBoxHandler(AppMessageBoxHandler handler);
