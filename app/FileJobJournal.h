#pragma once
// The journals of the safety kit's jobs that stage, swap or copy entries in
// the user's folders (StagedReplacement, the restore of a database file).
// Each job keeps one in the journal folder, noted before its first change
// (platform/StepJournal.h) and removed when it is done. A start settles
// what a killed run left there before anything reads the data: before the
// commit point every step is taken back, after it every step is finished;
// either way only the job's own leftovers go, never through a link.
//
// The steps:
// - staging: a private folder of the job's (".kivo-staging-..."), made
//   after it was noted; it goes with what was copied into it;
// - aside: the private folder that the old entries move to, and the safety
//   copy's first name; taken back it is removed when empty, finished it
//   takes the first free of that name, "name_2", "name_3" ...;
// - renamed: an entry renamed; taken back it returns to its old name when
//   that is free;
// - parts: a file copied into place, or the start of the names of copies
//   beside it; the partial copies ("<name>...kivo-part-XXXXXX") go either
//   way;
// - databases: the folder of the further databases ("Databases") that the
//   job replaces; finished, the stored database list is brought into
//   agreement with it (SetDatabaseListSettler), taken back nothing happens.
#include "platform/StepJournal.h"

#include <QString>
#include <QStringList>

class FileJobJournal
{
public:
    // A new journal in the folder UseFileJobJournals named; without one
    // nothing is written and every Note succeeds.
    FileJobJournal();
    FileJobJournal(const FileJobJournal&) = delete;
    FileJobJournal& operator=(const FileJobJournal&) = delete;

    bool NoteStaging(const QString& folder);
    bool NoteAside(const QString& folder, const QString& safetyPath);
    bool NoteRename(const QString& from, const QString& to);
    bool NotePartsOf(const QString& file);
    bool NoteDatabaseList(const QString& databasesFolder);
    bool NoteCommit();
    // The job is settled: the journal goes.
    void Remove();

private:
    StepJournal m_journal;
};

// What a finished "databases" step owes the settings: the stored database
// list made to agree with the folder and "kivo.cfg" written at once. The
// list's rules live above this layer, which registers them before the
// journals are settled; without one the step does nothing.
using DatabaseListSettler = void (*)(const QString& databasesFolder);
void SetDatabaseListSettler(DatabaseListSettler settler);

// Settles every journal that a killed run left in folder (see above) and
// keeps the journals of this run's jobs there. Returns how many it settled.
int UseFileJobJournals(const QString& folder);

// Settles one journal and removes it; false when it cannot be read (it
// stays then).
bool SettleFileJobJournal(const QString& file);

// Removes what killed copies and writes left beside the program's own files
// (the hidden ".kivo-copy-XXXXXX" temporaries no live copy holds, the
// ".kivo-write-<pid>-XXXXXX" files of writers that are gone) in the
// configuration, data and database folders, the picture and series folders
// and the backup folder. Safe beside this run's own copies and writes, so a
// start may leave it to another thread once the settings name the folders.
void RemoveKilledCopiesBesideOwnFiles();
// The same in two halves: the folders named (on the thread that reads the
// settings), then the sweep of them and of each series folder inside
// seriesFolder (on any thread).
QStringList FoldersOfOwnFiles();
void RemoveKilledCopiesIn(const QStringList& folders, const QString& seriesFolder);

