#pragma once
// What every toolkit test shares: a private data folder (so the settings
// store never reads the user's own), the built-in English texts, the DPI
// factor 1, and a way to act on the modal window that a call opens.
#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>

namespace ui_test {

// Runs the action on the next modal window of the class T (or any modal
// window for QWidget) as soon as it is shown; the caller then makes the
// call that shows it.
void WhenModalShown(const std::function<void(QWidget*)>& action);

// Renders a widget as it is on screen.
QImage Render(QWidget* widget);

// The folder where tests leave pictures to look at (the build folder).
QString OutputFolder();

} // namespace ui_test
