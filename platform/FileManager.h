#pragma once
// Showing a file in the desktop's file manager.
#include <QString>

// Asks the file manager (org.freedesktop.FileManager1 on the session bus) to
// open the file's folder with the file selected. False when no file manager
// answered; callers then open the folder itself.
bool ShowItemInFileManager(const QString& path);
