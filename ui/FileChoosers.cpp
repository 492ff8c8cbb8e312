#include "ui/FileChoosers.h"

#include <QFileDialog>

QString ChooseFolderToRead(QWidget* parent, const QString& title, const QString& start)
{
    return QFileDialog::getExistingDirectory(parent, title, start, QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly);
}

QString ChooseFileToRead(QWidget* parent, const QString& title, const QString& start, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, title, start, filter, nullptr, QFileDialog::ReadOnly);
}

QStringList ChooseFilesToRead(QWidget* parent, const QString& title, const QString& start, const QString& filter)
{
    return QFileDialog::getOpenFileNames(parent, title, start, filter, nullptr, QFileDialog::ReadOnly);
}

void MakeChooserReadOnly(QFileDialog& dialog)
{
    dialog.setOption(QFileDialog::ReadOnly);
}
