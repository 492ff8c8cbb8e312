#pragma once
// The file a save is about to put its new file in place of, held open
// across the replacing: the last close of a file that has lost its name
// is what gives its blocks back to the file system, which for a large file
// takes tens of milliseconds. Held, that happens when the hold lets go, on
// a thread of its own, instead of inside the rename the save waits for.
#include <QString>

class ReplacedFileHold
{
public:
    // Opens the file at path when it is a regular file (a link is not
    // followed, a special file not opened); otherwise holds nothing.
    explicit ReplacedFileHold(const QString& path);
    // Lets the file go on a thread of its own.
    ~ReplacedFileHold();
    ReplacedFileHold(const ReplacedFileHold&) = delete;
    ReplacedFileHold& operator=(const ReplacedFileHold&) = delete;

    bool IsHolding() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};
