#pragma once
// The last-error text of the text files, one per thread: each failure
// replaces it, reading it never clears it.
#include <QString>

enum TextFileErrorText {
    TextFileReadError = 20001,      // "Error %d reading file: ..."
    TextFileWriteError = 20002,     // "Error %d writing to file: ..."
    TextFileOpenError = 20003,      // "Cannot open file: ..."
    TextFileOpenWriteError = 20004, // "Cannot open file for writing: ..."
};

// Fills the text with the file name, the system error code and the system's
// text for it, and makes it the calling thread's last-error text.
void SetTextFileError(TextFileErrorText text, const QString& fileName, int errorCode);

QString TextFileLastError();
