#pragma once
// The journal of one install's changes to the program files. The updater
// notes each step, synced to disk, before it makes it; a "commit" line
// follows once every step is in place. A run that is killed leaves the
// journal behind, and the next start of the updater or of the catalogue
// settles it before anything else: without the commit line every step is
// taken back (the old version), with it the commit is finished (the new
// version). Every step can be undone or finished from what is on disk alone,
// and doing so twice changes nothing. Nothing here follows a link.
#include "platform/StepJournal.h"

#include <QString>

#include <vector>

struct InstallStep {
    enum class Kind { Folder, Staged, Replaced, Renamed, Copied, Deleted };
    Kind kind = Kind::Folder;
    QString path;  // the folder, staged file, target, new name, copy or the deleted file's hidden name
    QString other; // the old file kept under a hidden name (empty for a new file), the name before a rename, the copy's source, the deleted file's name
    QString extra; // the staged file of a replace, the hidden copy of a copy
};

// Takes the step back: a replaced file is put back (or a new one removed), a
// rename reversed, a copy, staged file or new folder removed, a deleted file
// put back under its name.
void UndoInstallStep(const InstallStep& step);
// Makes the step final: a replaced file's kept old content becomes
// "<target>.prev", a deleted file goes, staged and hidden copies go.
void FinishInstallStep(const InstallStep& step);
// Syncs the folders the steps changed, so the renames are on the disk.
void SyncStepFolders(const std::vector<InstallStep>& steps);

class InstallJournal
{
public:
    // Nothing is written until the first Note. An empty file keeps no journal.
    explicit InstallJournal(QString file);
    InstallJournal(const InstallJournal&) = delete;
    InstallJournal& operator=(const InstallJournal&) = delete;

    // Appends the step and syncs it; false when it cannot be written (the
    // step must then not be made).
    bool Note(const InstallStep& step);
    // Appends the commit line and syncs it.
    bool NoteCommit();
    // Removes the journal: the install is settled either way.
    void Remove();

private:
    StepJournal m_journal;
};

// Settles a journal left by a killed run (see above) and removes it. False
// when there was none; what tells which way it was settled.
bool SettleInstallJournal(const QString& journalFile, QString* what = nullptr);

// The journal of the updater's cache folder.
QString InstallJournalFile(const QString& cacheFolder);

// Settles the journal of the cache folder unless an updater runs (its lock
// "renova2.lock" is held): the catalogue's start calls it first.
bool SettleUnfinishedInstall(const QString& cacheFolder, QString* what = nullptr);
