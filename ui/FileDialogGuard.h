#pragma once
// Qt's own file dialog changes the files it lists: the Delete key or its
// context menu deletes the selected file, or a folder with everything in
// it, after one question, and the context menu renames. The program's
// choosers only choose, so a stray key never costs the user a folder: the
// application drops Delete in a file dialog's lists and takes Delete and
// Rename out of its context menu when it is shown. New Folder stays.
class QEvent;
class QObject;

// True when the event must be dropped: a Delete key for a list of a file
// dialog. On the showing of a file dialog it takes out the menu entries
// (and lets the event through).
bool FileDialogGuardDrops(QObject* receiver, const QEvent* event);
