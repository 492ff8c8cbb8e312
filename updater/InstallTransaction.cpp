#include "updater/InstallTransaction.h"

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
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') + QLatin1String(tag)
           + QLatin1Char('-') + QString::number(QRandomGenerator::system()->generate64(), 36);
}

// A hard link of path under a fresh hidden name; empty when none was made.
QString KeepLinked(const QString& path)
{
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        const QString kept = SiblingName(path, "keep");
        if (::link(Native(path).constData(), Native(kept).constData()) == 0)
            return kept;
        if (errno != EEXIST)
            return QString();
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

bool MoveBack(const QString& from, const QString& to)
{
    return std::rename(Native(from).constData(), Native(to).constData()) == 0;
}

} // namespace

InstallTransaction::~InstallTransaction()
{
    if (!m_finished)
        RollBack();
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
        if (::mkdir(Native(walked).constData(), 0755) != 0)
            return false;
        m_steps.push_back({Kind::Folder, walked, QString()});
    }
    return true;
}

QString InstallTransaction::StagingFile(const QString& target)
{
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        const QString staged = SiblingName(target, "new");
        const int fd = ::open(Native(staged).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            m_steps.push_back({Kind::Staged, staged, QString()});
            return staged;
        }
        if (errno != EEXIST)
            return QString();
    }
    return QString();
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
    QString kept;
    if (existed) {
        kept = KeepLinked(target);
        if (kept.isEmpty()) {
            why = QStringLiteral("cannot keep the old %1").arg(target);
            return false;
        }
    }
    if (std::rename(Native(staged).constData(), Native(target).constData()) != 0) {
        if (!kept.isEmpty())
            ::unlink(Native(kept).constData());
        why = QStringLiteral("cannot put the new file in place of %1").arg(target);
        return false;
    }
    // The staged name is gone: it is now the target.
    for (Step& step : m_steps) {
        if (step.kind == Kind::Staged && step.path == staged)
            step.path.clear();
    }
    m_steps.push_back({Kind::Replaced, target, kept});
    return true;
}

bool InstallTransaction::Rename(const QString& from, const QString& to)
{
    if (!IsRegularFile(from) || RenameNoReplace(from, to) != 0)
        return false;
    m_steps.push_back({Kind::Renamed, to, from});
    return true;
}

bool InstallTransaction::Copy(const QString& from, const QString& to)
{
    if (!IsRegularFile(from) || Exists(to))
        return false;
    const QString staged = SiblingName(to, "new");
    const bool copied = QFile::copy(from, staged)
                        && ::link(Native(staged).constData(), Native(to).constData()) == 0;
    QFile::remove(staged);
    if (!copied)
        return false;
    m_steps.push_back({Kind::Copied, to, QString()});
    return true;
}

bool InstallTransaction::Delete(const QString& path)
{
    if (!IsRegularFile(path))
        return false;
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        const QString aside = SiblingName(path, "gone");
        if (RenameNoReplace(path, aside) == 0) {
            m_steps.push_back({Kind::Deleted, aside, path});
            return true;
        }
    }
    return false;
}

void InstallTransaction::Commit()
{
    for (const Step& step : m_steps) {
        if (step.kind == Kind::Replaced && !step.other.isEmpty())
            MoveBack(step.other, step.path + QStringLiteral(".prev"));
        else if (step.kind == Kind::Deleted)
            ::unlink(Native(step.path).constData());
        else if (step.kind == Kind::Staged && !step.path.isEmpty())
            ::unlink(Native(step.path).constData());
    }
    m_steps.clear();
    m_finished = true;
}

void InstallTransaction::RollBack()
{
    for (auto step = m_steps.rbegin(); step != m_steps.rend(); ++step) {
        switch (step->kind) {
        case Kind::Folder:
            ::rmdir(Native(step->path).constData());
            break;
        case Kind::Staged:
            if (!step->path.isEmpty())
                ::unlink(Native(step->path).constData());
            break;
        case Kind::Replaced:
            if (step->other.isEmpty())
                ::unlink(Native(step->path).constData());
            else
                MoveBack(step->other, step->path);
            break;
        case Kind::Renamed:
            RenameNoReplace(step->path, step->other);
            break;
        case Kind::Copied:
            ::unlink(Native(step->path).constData());
            break;
        case Kind::Deleted:
            RenameNoReplace(step->path, step->other);
            break;
        }
    }
    m_steps.clear();
    m_finished = true;
}
