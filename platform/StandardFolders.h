#pragma once
// The folders the host system gives the program: where the program file
// lies, where its resources are, where per-user data and documents go, and
// the user's home (the private temporary folder: platform/PrivateTempFolder.h).
// Each answer is computed on every call (callers cache). Paths use "/" and
// carry no trailing separator.
#include <QString>

namespace StandardFolders {

// Folder of the running executable.
QString ProgramFolder();

// Read-only resources (languages, skins, templates, backgrounds): "share/kivo"
// beside the executable, or the source tree's "share/kivo" when the program
// runs from its build folder.
QString ResourcesFolder();

// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share.
QString AppDataFolder();

// The user's documents folder (XDG documents folder; $HOME/Documents by default).
QString DocumentsFolder();

// $HOME.
QString UserProfileFolder();

// True when a file named "portable" lies beside the executable: then
// configuration and data live beside the program.
bool IsPortableInstallation();

// Tests: make ProgramFolder answer this folder (empty restores the real one).
void SetProgramFolderOverride(const QString& folder);

} // namespace StandardFolders
