#include "updater/InstallTransaction.h"

#include "platform/FileEntries.h"
#include "platform/JobSteps.h"
#include "platform/RenameNoReplace.h"
#include "platform/SafeFileCopy.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

constexpr int kNameTries = 16;

using Kind = InstallStep::Kind;

bool IsRegularFile(const QString& path)
{
    return IsRegularFileEntry(path);
}

bool Exists(const QString& path)
{
    return EntryExists(path);
}

// A hidden name beside path that nothing has yet: ".<name>.<tag>-<random>".
QString SiblingName(const QString& path, const char* tag)
{
    const QFileInfo info(path);
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        const QString name = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.')
                             + QLatin1String(tag) + QLatin1Char('-')
                             + QString::number(QRandomGenerator::system()->generate64(), 36);
        if (!Exists(name))
            return name;
    }
    return QString();
}

bool LooksLikeProgram(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = file.read(4);
    return start == QByteArray("\x7f" "ELF") || start.startsWith("#!");
}

} // namespace

InstallTransaction::InstallTransaction(const QString& journalFile)
    : m_journal(journalFile)
{
}

InstallTransaction::~InstallTransaction()
{
    if (!m_finished)
        RollBack();
}

bool InstallTransaction::Note(const InstallStep& step)
{
    if (!m_journal.Note(step))
        return false;
    m_steps.push_back(step);
    return true;
}

bool InstallTransaction::MakeFolders(const QString& path, const QString& root)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (folder == root)
        return true;
    if (!folder.startsWith(root + QLatin1Char('/')))
        return false;
    QString walked = root;
    for (const QString& part : folder.mid(root.size() + 1).split(QLatin1Char('/'))) {
        walked += QLatin1Char('/') + part;
        const EntryStatus status = StatusOfEntry(walked);
        if (status.Exists()) {
            if (status.kind != EntryKind::Folder)
                return false;
            continue;
        }
        if (!Note({Kind::Folder, walked, QString(), QString()}) || MakeFolder(walked, 0755) != 0)
            return false;
        PassJobStep("install: make folder");
    }
    return true;
}

QString InstallTransaction::StagingFile(const QString& target)
{
    const QString staged = SiblingName(target, "new");
    if (staged.isEmpty() || !Note({Kind::Staged, staged, QString(), QString()}))
        return QString();
    if (CreateNewFile(staged) != 0)
        return QString();
    PassJobStep("install: make staging file");
    return staged;
}

bool InstallTransaction::Replace(const QString& staged, const QString& target, QString& why)
{
    const EntryStatus old = StatusOfEntry(target);
    const bool existed = old.Exists();
    if (existed && old.kind != EntryKind::RegularFile) {
        why = QStringLiteral("%1 is not a regular file").arg(target);
        return false;
    }
    const unsigned mode = existed ? (old.permissions & 0777) : (LooksLikeProgram(staged) ? 0755 : 0644);
    if (SetEntryPermissions(staged, mode) != 0) {
        why = QStringLiteral("cannot set the permissions of the new %1").arg(target);
        return false;
    }
    const QString kept = existed ? SiblingName(target, "keep") : QString();
    if ((existed && kept.isEmpty()) || !Note({Kind::Replaced, target, kept, staged})) {
        why = QStringLiteral("cannot note the replacement of %1").arg(target);
        return false;
    }
    if (existed) {
        if (AddHardLink(target, kept) != 0) {
            why = QStringLiteral("cannot keep the old %1").arg(target);
            return false;
        }
        PassJobStep("install: keep the old file");
    }
    if (RenameEntryReplacing(staged, target) != 0) {
        why = QStringLiteral("cannot put the new file in place of %1").arg(target);
        return false;
    }
    PassJobStep("install: put the new file in place");
    return true;
}

bool InstallTransaction::Rename(const QString& from, const QString& to)
{
    if (!IsRegularFile(from) || Exists(to) || !Note({Kind::Renamed, to, from, QString()}))
        return false;
    if (RenameNoReplace(from, to) != 0)
        return false;
    PassJobStep("install: rename");
    return true;
}

bool InstallTransaction::Copy(const QString& from, const QString& to)
{
    if (!IsRegularFile(from) || Exists(to))
        return false;
    const QString staged = SiblingName(to, "new");
    if (staged.isEmpty() || !Note({Kind::Copied, to, from, staged}))
        return false;
    // The copy is written under the noted name and takes the target's name
    // only when whole, never replacing what came there meanwhile.
    FileCopyOptions options;
    options.atTarget = FileCopyOptions::AtTarget::Keep;
    options.temporaryPath = staged;
    if (!CopyRegularFile(from, to, options).Ok())
        return false;
    PassJobStep("install: copy");
    return true;
}

bool InstallTransaction::Delete(const QString& path)
{
    if (!Exists(path))
        return true;
    if (!IsRegularFile(path))
        return false;
    const QString aside = SiblingName(path, "gone");
    if (aside.isEmpty() || !Note({Kind::Deleted, aside, path, QString()}))
        return false;
    if (RenameNoReplace(path, aside) != 0)
        return false;
    PassJobStep("install: delete");
    return true;
}

bool InstallTransaction::Commit()
{
    // Every rename is on the disk before the commit is noted.
    SyncStepFolders(m_steps);
    if (!m_journal.NoteCommit()) {
        RollBack();
        return false;
    }
    PassJobStep("install: note the commit");
    for (const InstallStep& step : m_steps) {
        FinishInstallStep(step);
        if (step.kind == Kind::Replaced || step.kind == Kind::Deleted)
            PassJobStep("install: finish a step");
    }
    SyncStepFolders(m_steps);
    m_journal.Remove();
    m_steps.clear();
    m_finished = true;
    return true;
}

void InstallTransaction::RollBack()
{
    for (auto step = m_steps.rbegin(); step != m_steps.rend(); ++step)
        UndoInstallStep(*step);
    SyncStepFolders(m_steps);
    m_journal.Remove();
    m_steps.clear();
    m_finished = true;
}
