#include "platform/StepJournal.h"

#include "platform/RegularFileAccess.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kMaxJournalBytes = 16 * 1024 * 1024;
const QByteArray kCommit = "commit";

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

// An absolute path without empty, "." or ".." parts: a journal names only
// the files its job made or changed.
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

bool ParseStep(const QByteArray& line, JournalStep& step)
{
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() != 4 || fields[0].isEmpty())
        return false;
    step.kind = fields[0];
    step.path = FromField(fields[1]);
    step.other = FromField(fields[2]);
    step.extra = FromField(fields[3]);
    if (!IsPlainAbsolute(step.path))
        return false;
    return (step.other.isEmpty() || IsPlainAbsolute(step.other)) && (step.extra.isEmpty() || IsPlainAbsolute(step.extra));
}

} // namespace

void SyncFolder(const QString& folder)
{
    const int fd = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

StepJournal::StepJournal(QString file, QByteArray header)
    : m_file(std::move(file))
    , m_header(std::move(header))
{
}

StepJournal::~StepJournal()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool StepJournal::Append(const QByteArray& line)
{
    if (m_file.isEmpty())
        return true;
    if (m_fd < 0) {
        // A journal left behind is settled before a job starts; one that is
        // there now belongs to nobody.
        ::unlink(Native(m_file).constData());
        m_fd = ::open(Native(m_file).constData(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_fd < 0)
            return false;
        const QByteArray first = m_header + '\n';
        if (::write(m_fd, first.constData(), size_t(first.size())) != first.size())
            return false;
        SyncFolder(QFileInfo(m_file).absolutePath());
    }
    const QByteArray whole = line + '\n';
    return ::write(m_fd, whole.constData(), size_t(whole.size())) == whole.size() && ::fdatasync(m_fd) == 0;
}

bool StepJournal::Note(const JournalStep& step)
{
    return Append(step.kind + ' ' + Field(step.path) + ' ' + Field(step.other) + ' ' + Field(step.extra));
}

bool StepJournal::NoteCommit()
{
    return Append(kCommit);
}

void StepJournal::Remove()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
        RemoveStepJournal(m_file);
    }
}

JournalContents ReadStepJournal(const QString& file, const QByteArray& header)
{
    JournalContents contents;
    QByteArray bytes;
    const QByteArray first = header + '\n';
    if (!ReadRegularFile(file, kMaxJournalBytes, bytes))
        return contents;
    contents.readable = true;
    if (!bytes.startsWith(first))
        return contents;
    const qsizetype end = bytes.lastIndexOf('\n');
    for (const QByteArray& line : bytes.mid(first.size(), end + 1 - first.size()).split('\n')) {
        if (line.isEmpty())
            continue;
        if (line == kCommit) {
            contents.committed = true;
            continue;
        }
        JournalStep step;
        if (ParseStep(line, step))
            contents.steps.push_back(step);
    }
    return contents;
}

void RemoveStepJournal(const QString& file)
{
    ::unlink(Native(file).constData());
    SyncFolder(QFileInfo(file).absolutePath());
}
