#pragma once
// A regular file read through a read-only private mapping of its pages,
// guarded against the file shrinking under the mapping: a page that is gone
// from the file reads as zero bytes instead of ending the program, and the
// mapping then no longer counts as intact.
#include <QString>
#include <QtGlobal>

class MappedFile
{
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Maps the whole file. False, with nothing mapped, when it is not a
    // regular file (a FIFO or a device is never opened for reading), is
    // empty, cannot be opened or mapped, or every guard is in use.
    bool Open(const QString& path);
    void Close();

    const char* Data() const { return m_data; }
    qint64 Size() const { return m_size; }

    // True when everything read so far came from the file as it was
    // mapped: no page went missing, and the file still has the size and
    // modification time it had then.
    bool Intact() const;
    // True when path names the mapped file itself (not another file put in
    // its place since it was mapped).
    bool IsFileAt(const QString& path) const;

private:
    int m_fd = -1;
    const char* m_data = nullptr;
    qint64 m_size = 0;
    int m_guard = -1;
    qint64 m_modifiedNs = 0;
};
