#pragma once
// The changes of one update to the installed files, made so that they can
// all be taken back: a replaced file is kept under a hidden name until the
// end (then it becomes "<name>.prev"), a deleted file is only moved aside,
// a renamed or copied file is undone by the reverse step, and new files and
// folders are removed again. Each step is noted in the install journal
// (platform/InstallJournal.h) before it is made, so a run that is killed is
// settled by the next start. Nothing here follows a link.
#include "platform/InstallJournal.h"

#include <QString>

#include <vector>

class InstallTransaction
{
public:
    // journalFile: where the steps are noted; empty keeps no journal.
    explicit InstallTransaction(const QString& journalFile = QString());
    InstallTransaction(const InstallTransaction&) = delete;
    InstallTransaction& operator=(const InstallTransaction&) = delete;
    // Takes everything back unless Commit ran.
    ~InstallTransaction();

    // Creates the missing folders of path's folder below root (which must
    // exist). False when one cannot be made or is not a real folder.
    bool MakeFolders(const QString& path, const QString& root);

    // An empty private file (mode 0600) beside target to download into;
    // empty when none could be made. Removed again unless Replace used it.
    QString StagingFile(const QString& target);

    // Puts the staged file in target's place in one step, keeping the old
    // file's permissions (a new program file, recognised by its first
    // bytes, becomes executable).
    bool Replace(const QString& staged, const QString& target, QString& why);

    // The plain commands: each does nothing and answers false when its
    // source is not a regular file or its target exists (a delete of a
    // file that is not there has nothing to do and answers true).
    bool Rename(const QString& from, const QString& to);
    bool Copy(const QString& from, const QString& to);
    bool Delete(const QString& path);

    // Makes the changes final: every replaced file's old content becomes
    // "<target>.prev" and what was deleted goes. False when the commit
    // could not be noted (everything is then taken back).
    bool Commit();
    // Puts every file and folder back as it was, in reverse order.
    void RollBack();

private:
    bool Note(const InstallStep& step);
    InstallJournal m_journal;
    std::vector<InstallStep> m_steps;
    bool m_finished = false;
};
