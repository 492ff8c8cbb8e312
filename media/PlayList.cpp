#include "media/PlayList.h"

#include "app/Folders.h"
#include "app/TextFileEncodings.h"
#include "app/TextFileHelpers.h"
#include "media/MediaPaths.h"
#include "platform/RegularFileAccess.h"

#include <QFileInfo>

#include <stdexcept>

bool IsWritablePlaylistEntry(const QString& entry)
{
    if (!entry.contains(u'\r') && !entry.contains(u'\n'))
        return true;
    qWarning("playlist entry with a line break left out: %s", qPrintable(QString(entry).replace(u'\r', u' ').replace(u'\n', u' ')));
    return false;
}

void PlayList::Add(const QString& path)
{
    m_entries.append(WithLoneSurrogatesReplaced(StripProgramDrive(path)));
}

const QString& PlayList::GetAt(int i) const
{
    if (i < 0 || i >= m_entries.size())
        throw std::invalid_argument("playlist entry index out of range");
    return m_entries[i];
}

bool PlayList::Load(const QString& path)
{
    const QString local = LocalMediaPath(StripProgramDrive(path));
    // Checked before the file is opened: opening a pipe would wait for a
    // writer that may never come.
    const QFileInfo info(local);
    if (!info.isFile() || info.size() > kMaxPlaylistFileBytes) {
        if (info.exists())
            qWarning("playlist not read (no regular file, or over %lld bytes): %s",
                     static_cast<long long>(kMaxPlaylistFileBytes), qPrintable(local));
        return false;
    }
    QString text;
    if (!ReadTextFile(local, text))
        return false;
    m_fileName = path;
    const QString crLf = QStringLiteral("\r\n");
    qsizetype start = 0;
    for (qsizetype end = text.indexOf(crLf); end >= 0; end = text.indexOf(crLf, start)) {
        if (m_entries.size() >= kMaxPlaylistEntries) {
            qWarning("playlist lines after the first %d left out: %s", kMaxPlaylistEntries, qPrintable(local));
            break;
        }
        m_entries.append(WithLoneSurrogatesReplaced(text.mid(start, end - start)));
        start = end + 2;
    }
    return true;
}

bool PlayList::Save(const QString& path)
{
    m_fileName = StripProgramDrive(path);
    QString text;
    for (const QString& entry : std::as_const(m_entries))
        if (IsWritablePlaylistEntry(entry))
            text += entry + QStringLiteral("\r\n");
    // Beside the media: never through a link nor onto anything but a file.
    return ReplaceRegularFile(LocalMediaPath(m_fileName), ToUtf8(text));
}
