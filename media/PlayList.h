#pragma once
// A playlist file (".m3u"): one media path a line, every line ending with
// CR LF, no header and no directive lines written. Written as UTF-8 through
// a temporary file that replaces the old one only when complete; read as
// UTF-8 (or UTF-16 with its byte-order mark). Entries are absolute paths or
// paths relative to the playlist's folder.
#include <QString>
#include <QStringList>

// Playlists come from strangers' media folders: a file over this size, or
// anything but a regular file, is not read, and lines past this count are
// dropped (each refusal leaves a log line).
constexpr qint64 kMaxPlaylistFileBytes = 4 << 20;
constexpr int kMaxPlaylistEntries = 10000;

// Whether the entry can be a line of a playlist: one holding a CR or an LF
// would split into entries no player can open, so it is left out, with a
// log line.
bool IsWritablePlaylistEntry(const QString& entry);

// An entry never holds a lone surrogate (which UTF-8 cannot hold): added or
// loaded, each becomes U+FFFD, as the file holds it, so a saved playlist
// loads back the same entries.
class PlayList
{
public:
    // Appends the path in its portable form as the last entry.
    void Add(const QString& path);
    int GetSize() const { return static_cast<int>(m_entries.size()); }
    // Entry i; an index outside 0 .. size - 1 throws std::invalid_argument.
    const QString& GetAt(int i) const;
    const QStringList& Entries() const { return m_entries; }
    // The path as last loaded or saved; empty before.
    const QString& FileName() const { return m_fileName; }

    // Appends every line of the file as an entry, empty lines and lines
    // beginning with "#" included, up to kMaxPlaylistEntries in all. A file
    // that cannot be read, is no regular file or is larger than
    // kMaxPlaylistFileBytes leaves the object unchanged and answers false.
    bool Load(const QString& path);
    // Writes every entry but those holding a line break; false when the file
    // could not be written (the old file is then left as it was).
    bool Save(const QString& path);

private:
    QStringList m_entries;
    QString m_fileName;
};
