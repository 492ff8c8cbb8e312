#pragma once
// Choosers of a folder or file the program only reads from (media to add,
// pictures, programs, databases and files to import). They are read-only:
// the toolkit's own chooser otherwise deletes a file or folder on Delete,
// renames it and makes new folders. (ui/FileDialogGuard keeps every chooser
// from deleting or renaming; these make no folders either.) Choosers of a
// destination (export targets, backup and database folders) keep New
// Folder and are not these.
#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

QString ChooseFolderToRead(QWidget* parent, const QString& title = QString(), const QString& start = QString());
QString ChooseFileToRead(QWidget* parent, const QString& title, const QString& start, const QString& filter);
QStringList ChooseFilesToRead(QWidget* parent, const QString& title, const QString& start, const QString& filter);

// The same rule for a chooser the caller builds itself.
void MakeChooserReadOnly(QFileDialog& dialog);
