#pragma once
// An unbuffered file handle that reports the system's own error code and
// text, for code that must name them in its messages (the text files).
#include <QString>
#include <QtGlobal>

// Writes every byte to the open file, going on after a partial write or a
// signal; false with errno set when the system refuses (ENOSPC when it
// takes nothing).
bool WriteAllBytes(int fd, const char* data, qint64 size);

class RawFile
{
public:
    enum class OpenMode {
        ReadExisting,      // reading; the file must exist
        WriteTruncate,     // writing; created, or emptied when it exists
        WriteOpenOrCreate, // writing; opened, or created when missing
    };

    RawFile() = default;
    ~RawFile();
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;

    bool Open(const QString& path, OpenMode mode);
    bool IsOpen() const { return m_fd >= 0; }

    // Bytes read (0 at the end of the file), -1 on failure.
    qint64 Read(char* buffer, qint64 size);
    // True when every byte was written.
    bool WriteAll(const char* data, qint64 size);
    // The file's size, -1 on failure.
    qint64 Size();
    bool SeekTo(qint64 position);
    bool SeekToEnd();
    // True when closing reported no error.
    bool Close();

    // The system error code of the last failure (0 when none).
    int ErrorCode() const { return m_error; }

    // The system's message for an error code; empty when it has none.
    static QString SystemErrorText(int code);

private:
    int m_fd = -1;
    int m_error = 0;
};
