#include "media/PlayList.h"

#include "app/Folders.h"
#include "app/TextFileHelpers.h"
#include "media/MediaPaths.h"

#include <stdexcept>

void PlayList::Add(const QString& path)
{
    m_entries.append(StripProgramDrive(path));
}

const QString& PlayList::GetAt(int i) const
{
    if (i < 0 || i >= m_entries.size())
        throw std::invalid_argument("playlist entry index out of range");
    return m_entries[i];
}

bool PlayList::Load(const QString& path)
{
    QString text;
    if (!ReadTextFile(LocalMediaPath(StripProgramDrive(path)), text))
        return false;
    m_fileName = path;
    const QString crLf = QStringLiteral("\r\n");
    qsizetype start = 0;
    for (qsizetype end = text.indexOf(crLf); end >= 0; end = text.indexOf(crLf, start)) {
        m_entries.append(text.mid(start, end - start));
        start = end + 2;
    }
    return true;
}

bool PlayList::Save(const QString& path)
{
    m_fileName = StripProgramDrive(path);
    QString text;
    for (const QString& entry : std::as_const(m_entries))
        text += entry + QStringLiteral("\r\n");
    return WriteLinesFile(LocalMediaPath(m_fileName), text);
}
