#include "updater/InstallTransaction.h"

#include "platform/JobSteps.h"
#include "platform/RenameNoReplace.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kNameTries = 16;

using Kind = InstallStep::Kind;

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

bool IsRegularFile(const QString& path, struct stat* status = nullptr)
{
    struct stat own {};
    struct stat* use = status ? status : &own;
    return ::lstat(Native(path).constData(), use) == 0 && S_ISREG(use->st_mode);
}

bool Exists(const QString& path)
{
    struct stat status {};
    return ::lstat(Native(path).constData(), &status) == 0;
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
        struct stat status {};
        if (::lstat(Native(walked).constData(), &status) == 0) {
            if (!S_ISDIR(status.st_mode))
                return false;
            continue;
        }
        if (!Note({Kind::Folder, walked, QString(), QString()}) || ::mkdir(Native(walked).constData(), 0755) != 0)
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
    const int fd = ::open(Native(staged).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return QString();
    ::close(fd);
    PassJobStep("install: make staging file");
    return staged;
}

bool InstallTransaction::Replace(const QString& staged, const QString& target, QString& why)
{
    struct stat old {};
    const bool existed = Exists(target);
    if (existed && !IsRegularFile(target, &old)) {
        why = QStringLiteral("%1 is not a regular file").arg(target);
        return false;
    }
    const mode_t mode = existed ? (old.st_mode & 0777) : (LooksLikeProgram(staged) ? 0755 : 0644);
    if (::chmod(Native(staged).constData(), mode) != 0) {
        why = QStringLiteral("cannot set the permissions of the new %1").arg(target);
        return false;
    }
    const QString kept = existed ? SiblingName(target, "keep") : QString();
    if ((existed && kept.isEmpty()) || !Note({Kind::Replaced, target, kept, staged})) {
        why = QStringLiteral("cannot note the replacement of %1").arg(target);
        return false;
    }
    if (existed) {
        if (::link(Native(target).constData(), Native(kept).constData()) != 0) {
            why = QStringLiteral("cannot keep the old %1").arg(target);
            return false;
        }
        PassJobStep("install: keep the old file");
    }
    if (std::rename(Native(staged).constData(), Native(target).constData()) != 0) {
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
    const bool copied = QFile::copy(from, staged) && ::link(Native(staged).constData(), Native(to).constData()) == 0;
    QFile::remove(staged);
    if (!copied)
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
