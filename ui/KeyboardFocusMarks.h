#pragma once
// Marks for the keyboard focus where the style draws none. In a window
// given MarkKeyboardFocus, every item view gets a frame in the highlight
// colour while it has the focus (an empty list, or one without a current
// item, shows no focused item), text views pass Tab on to the next control
// instead of taking it as text, and the program's own drawn buttons
// (pictures, covers, links, tab strips) draw DrawFocusMark while the
// keyboard has put the focus on them. A click gives them the focus
// without the mark, as the system does with focus cues.
class QPainter;
class QRect;
class QWidget;

void MarkKeyboardFocus(QWidget& window);

// From now on the control remembers whether its focus came from the
// keyboard (Tab, Shift+Tab, a shortcut).
void WatchKeyboardFocus(QWidget& control);

// A dotted frame just inside the box in the control's highlight colour,
// drawn only while the control holds a focus that came from the keyboard.
void DrawFocusMark(QPainter& painter, const QWidget& control, const QRect& box);
