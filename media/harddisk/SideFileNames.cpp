#include "media/harddisk/SideFileNames.h"

#include "platform/FileEntries.h"
#include "platform/FolderWalk.h"

#include <QFile>
#include <algorithm>

namespace {

// Folders kept at once; more and the kept ones are dropped.
constexpr qsizetype kMaxFoldersKept = 256;
// Names of one folder looked at, at most.
constexpr qsizetype kMaxNamesOfAFolder = 200000;

// The name ends in ".jpg", ".png" or ".nfo" in any case. The lower case of
// a character outside ASCII is never one of these ASCII letters, so the
// last four characters alone decide.
bool IsSideFileName(const QString& name)
{
    if (name.size() < 4)
        return false;
    char ending[4];
    for (int i = 0; i < 4; ++i) {
        const char16_t c = name[name.size() - 4 + i].unicode();
        if (c >= 0x80)
            return false;
        ending[i] = char(c >= u'A' && c <= u'Z' ? c + 32 : c);
    }
    const QLatin1String text(ending, 4);
    return text == QLatin1String(".jpg") || text == QLatin1String(".png") || text == QLatin1String(".nfo");
}

} // namespace

const QString& LowerCasedInto(const QString& name, QString& buffer)
{
    const qsizetype size = name.size();
    buffer.resize(size);
    QChar* out = buffer.data();
    const QChar* in = name.constData();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = in[i].unicode();
        if (c >= 0x80) {
            buffer = name.toLower();
            return buffer;
        }
        out[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
    }
    return buffer;
}

void SideFileNames::Folder::Add(const QString& name)
{
    if (!IsSideFileName(name))
        return;
    const QString lower = name.toLower();
    if (!m_names.contains(lower))
        m_names.insert(lower, name);
    m_names.insert(name, name); // the exact name wins
}

QString SideFileNames::Folder::Find(const QString& folder, const QString& name, QString& lowerBuffer) const
{
    if (m_names.isEmpty())
        return QString();
    auto found = m_names.constFind(name);
    if (found == m_names.constEnd())
        found = m_names.constFind(LowerCasedInto(name, lowerBuffer));
    return found == m_names.constEnd() ? QString() : folder + QLatin1Char('/') + *found;
}

SideFileNames::Folder& SideFileNames::Replaced(const QString& folder)
{
    if (m_folders.size() >= kMaxFoldersKept)
        m_folders.clear();
    Folder& kept = m_folders[folder];
    kept = Folder();
    return kept;
}

void SideFileNames::Keep(const QString& folder, const std::vector<WalkEntry>& entries)
{
    Folder& kept = Replaced(folder);
    for (const WalkEntry& entry : entries)
        kept.Add(entry.name);
}

const SideFileNames::Folder& SideFileNames::Of(const QString& folder)
{
    static const Folder kNone;
    if (folder.isEmpty())
        return kNone;
    const auto kept = m_folders.constFind(folder);
    if (kept != m_folders.constEnd())
        return *kept;
    // The names alone, in the order the walk lists them: nothing about the
    // entries is looked up.
    QList<QByteArray> names;
    ListEntryNames(folder, kMaxNamesOfAFolder, names);
    std::sort(names.begin(), names.end());
    Folder& listed = Replaced(folder);
    for (const QByteArray& native : names)
        listed.Add(QFile::decodeName(native));
    return listed;
}
