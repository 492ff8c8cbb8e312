#include "platform/InstallJournal.h"

#include "platform/RegularFileAccess.h"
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

constexpr qint64 kMaxJournalBytes = 16 * 1024 * 1024;
const QByteArray kHeader = "kivo-install-journal 1\n";
const QByteArray kCommit = "commit\n";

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

void SyncFolder(const QString& folder)
{
    const int fd = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// An absolute path without empty, "." or ".." parts: a journal names only
// the files an install made or changed.
bool IsPlainAbsolute(const QString& path)
{
    if (!path.startsWith(QLatin1Char('/')) || path.size() < 2)
        return false;
    for (const QStringView part : QStringView(path).mid(1).split(QLatin1Char('/'))) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    }
    return true;
}

QByteArray Field(const QString& text)
{
    return text.isEmpty() ? QByteArray("-") : QUrl::toPercentEncoding(text, "/");
}

QString FromField(const QByteArray& field)
{
    return field == "-" ? QString() : QString::fromUtf8(QByteArray::fromPercentEncoding(field));
}

QByteArray StepLine(const InstallStep& step)
{
    QByteArray word;
    for (const auto& [kind, text] : kKindWords) {
        if (kind == step.kind)
            word = text;
    }
    return word + ' ' + Field(step.path) + ' ' + Field(step.other) + ' ' + Field(step.extra) + '\n';
}

bool ParseStep(const QByteArray& line, InstallStep& step)
{
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() != 4)
        return false;
    bool known = false;
    for (const auto& [kind, text] : kKindWords) {
        if (fields[0] == text) {
            step.kind = kind;
            known = true;
        }
    }
    step.path = FromField(fields[1]);
    step.other = FromField(fields[2]);
    step.extra = FromField(fields[3]);
    if (!known || !IsPlainAbsolute(step.path))
        return false;
    return (step.other.isEmpty() || IsPlainAbsolute(step.other)) && (step.extra.isEmpty() || IsPlainAbsolute(step.extra));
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
    : m_file(std::move(file))
{
}

InstallJournal::~InstallJournal()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool InstallJournal::Append(const QByteArray& line)
{
    if (m_file.isEmpty())
        return true;
    if (m_fd < 0) {
        // A journal left behind is settled before an install starts; one that
        // is there now belongs to nobody.
        ::unlink(Native(m_file).constData());
        m_fd = ::open(Native(m_file).constData(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_fd < 0)
            return false;
        if (::write(m_fd, kHeader.constData(), size_t(kHeader.size())) != kHeader.size())
            return false;
        SyncFolder(QFileInfo(m_file).absolutePath());
    }
    return ::write(m_fd, line.constData(), size_t(line.size())) == line.size() && ::fdatasync(m_fd) == 0;
}

bool InstallJournal::Note(const InstallStep& step)
{
    return Append(StepLine(step));
}

bool InstallJournal::NoteCommit()
{
    return Append(kCommit);
}

void InstallJournal::Remove()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
        ::unlink(Native(m_file).constData());
        SyncFolder(QFileInfo(m_file).absolutePath());
    }
}

bool SettleInstallJournal(const QString& journalFile, QString* what)
{
    if (!Exists(journalFile))
        return false;
    QByteArray bytes;
    if (!ReadRegularFile(journalFile, kMaxJournalBytes, bytes)) {
        if (what)
            *what = QStringLiteral("the install journal %1 cannot be read").arg(journalFile);
        return true;
    }
    std::vector<InstallStep> steps;
    bool committed = false;
    if (bytes.startsWith(kHeader)) {
        // A line without its end was being written when the run ended: its
        // step was not made.
        const qsizetype end = bytes.lastIndexOf('\n');
        for (const QByteArray& line : bytes.mid(kHeader.size(), end + 1 - kHeader.size()).split('\n')) {
            if (line.isEmpty())
                continue;
            if (line + '\n' == kCommit) {
                committed = true;
                continue;
            }
            InstallStep step;
            if (ParseStep(line, step))
                steps.push_back(step);
        }
    }
    if (committed) {
        for (const InstallStep& step : steps)
            FinishInstallStep(step);
    } else {
        for (auto step = steps.rbegin(); step != steps.rend(); ++step)
            UndoInstallStep(*step);
    }
    SyncStepFolders(steps);
    ::unlink(Native(journalFile).constData());
    SyncFolder(QFileInfo(journalFile).absolutePath());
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
