#pragma once
// Qt's text boxes of several lines (QTextEdit, QPlainTextEdit) crash on X11
// when told to paste while nothing owns the clipboard (Ctrl+V, Shift+Insert,
// or a middle click with no selection anywhere): the clipboard's data then
// has no formats at all. Such a paste would insert nothing, so the
// application drops the event that asks for it.
class QEvent;
class QObject;

// True when the event asks a text box of several lines to paste from a
// clipboard (or, for a middle click, a selection) that offers nothing.
bool IsPasteOfEmptyClipboard(const QObject* receiver, const QEvent* event);
