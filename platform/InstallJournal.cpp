#include "platform/InstallJournal.h"

#include "platform/RenameNoReplace.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>
#include <QUrl>

#include <array>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kHeader = "kivo-install-journal 1";

constexpr std::array<std::pair<InstallStep::Kind, const char*>, 6> kKindWords = {{
    {InstallStep::Kind::Folder, "folder"},
    {InstallStep::Kind::Staged, "staged"},
    {InstallStep::Kind::Replaced, "replaced"},
    {InstallStep::Kind::Renamed, "renamed"},
    {InstallStep::Kind::Copied, "copied"},
    {InstallStep::Kind::Deleted, "deleted"},
}};

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

bool Exists(const QString& path)
{
    struct stat status {};
    return !path.isEmpty() && ::lstat(Native(path).constData(), &status) == 0;
}

void Unlink(const QString& path)
{
    if (Exists(path))
        ::unlink(Native(path).constData());
}

JournalStep AsJournalStep(const InstallStep& step)
{
    JournalStep line{QByteArray(), step.path, step.other, step.extra};
    for (const auto& [kind, text] : kKindWords) {
        if (kind == step.kind)
            line.kind = text;
    }
    return line;
}

bool FromJournalStep(const JournalStep& line, InstallStep& step)
{
    for (const auto& [kind, text] : kKindWords) {
        if (line.kind == text) {
            step = {kind, line.path, line.other, line.extra};
            return true;
        }
    }
    return false;
}

} // namespace

void UndoInstallStep(const InstallStep& step)
{
    using Kind = InstallStep::Kind;
    switch (step.kind) {
    case Kind::Folder:
        ::rmdir(Native(step.path).constData()); // only when empty
        break;
    case Kind::Staged:
        Unlink(step.path);
        break;
    case Kind::Replaced:
        if (Exists(step.extra)) {
            // Not yet in place: the target is still the old file.
            Unlink(step.extra);
            Unlink(step.other);
        } else if (!step.other.isEmpty()) {
            if (Exists(step.other))
                std::rename(Native(step.other).constData(), Native(step.path).constData());
        } else {
            Unlink(step.path); // a new file
        }
        break;
    case Kind::Renamed:
        if (Exists(step.path) && !Exists(step.other))
            RenameNoReplace(step.path, step.other);
        break;
    case Kind::Copied:
        Unlink(step.extra);
        Unlink(step.path);
        break;
    case Kind::Deleted:
        if (Exists(step.path) && !Exists(step.other))
            RenameNoReplace(step.path, step.other);
        break;
    }
}

void FinishInstallStep(const InstallStep& step)
{
    using Kind = InstallStep::Kind;
    switch (step.kind) {
    case Kind::Replaced:
        if (!step.other.isEmpty() && Exists(step.other))
            std::rename(Native(step.other).constData(), Native(step.path + QStringLiteral(".prev")).constData());
        Unlink(step.extra);
        break;
    case Kind::Deleted:
    case Kind::Staged:
        Unlink(step.path);
        break;
    case Kind::Copied:
        Unlink(step.extra);
        break;
    case Kind::Folder:
    case Kind::Renamed:
        break;
    }
}

void SyncStepFolders(const std::vector<InstallStep>& steps)
{
    QSet<QString> folders;
    for (const InstallStep& step : steps) {
        for (const QString* path : {&step.path, &step.other, &step.extra}) {
            if (!path->isEmpty())
                folders.insert(QFileInfo(*path).absolutePath());
        }
    }
    for (const QString& folder : std::as_const(folders))
        SyncFolder(folder);
}

InstallJournal::InstallJournal(QString file)
    : m_journal(std::move(file), kHeader)
{
}

bool InstallJournal::Note(const InstallStep& step)
{
    return m_journal.Note(AsJournalStep(step));
}

bool InstallJournal::NoteCommit()
{
    return m_journal.NoteCommit();
}

void InstallJournal::Remove()
{
    m_journal.Remove();
}

bool SettleInstallJournal(const QString& journalFile, QString* what)
{
    if (!Exists(journalFile))
        return false;
    const JournalContents contents = ReadStepJournal(journalFile, kHeader);
    if (!contents.readable) {
        if (what)
            *what = QStringLiteral("the install journal %1 cannot be read").arg(journalFile);
        return true;
    }
    std::vector<InstallStep> steps;
    for (const JournalStep& line : contents.steps) {
        InstallStep step;
        if (FromJournalStep(line, step))
            steps.push_back(step);
    }
    const bool committed = contents.committed;
    if (committed) {
        for (const InstallStep& step : steps)
            FinishInstallStep(step);
    } else {
        for (auto step = steps.rbegin(); step != steps.rend(); ++step)
            UndoInstallStep(*step);
    }
    SyncStepFolders(steps);
    RemoveStepJournal(journalFile);
    if (what)
        *what = committed ? QStringLiteral("an interrupted install was completed")
                          : QStringLiteral("an interrupted install was taken back");
    return true;
}

QString InstallJournalFile(const QString& cacheFolder)
{
    return cacheFolder + QStringLiteral("/install.journal");
}

bool SettleUnfinishedInstall(const QString& cacheFolder, QString* what)
{
    if (cacheFolder.isEmpty() || !Exists(InstallJournalFile(cacheFolder)))
        return false;
    QLockFile updater(cacheFolder + QStringLiteral("/renova2.lock"));
    updater.setStaleLockTime(0);
    if (!updater.tryLock(0))
        return false; // an updater runs and settles it itself
    return SettleInstallJournal(InstallJournalFile(cacheFolder), what);
}
