#pragma once
// Reading and writing the whole text of a database file in one call.
#include "platform/MappedFile.h"

#include <QString>
#include <QStringView>
#include <functional>

// Reads the file the way ReadTextFile does (UTF-16 little-endian after the
// byte-order mark FF FE, otherwise UTF-8; every line of the result ending in
// CR LF, a lone CR dropped), with a fast path for the UTF-16 form that the
// program writes. False when the file cannot be read.
bool ReadDatabaseText(const QString& path, QString& text);

// The text of a database file as ReadDatabaseText gives it, for a loader
// that reads the whole file once: a file in the program's own form (UTF-16
// little-endian, every line ended with CR LF) is read in place through a
// mapping of the file instead of being copied, so its pages can be given
// back part by part as they are decoded (ReleaseMemoryPages) and are read
// again from the file should anything look at them once more. Every text
// taken from the view must be a copy: the view ends with this object.
class DatabaseFileText
{
public:
    // False when the file cannot be read, or is not a regular file.
    // mapping false: the text is always copied.
    bool Read(const QString& path, bool mapping = true);
    QStringView View() const { return m_view; }
    // False when the mapped file changed while it was read (another program
    // cut it short or wrote into it): what was read from it is not the file.
    bool FileUnchanged() const;
    // True when the text is the mapping of the file that path names now,
    // and that file is unchanged; false for a copied text.
    bool IsUnchangedFileAt(const QString& path) const;
    void Clear();

private:
    MappedFile m_mapping;
    bool m_mapped = false;
    QString m_copy;
    QStringView m_view;
};

// Writes FF FE and the text as UTF-16 little-endian to a temporary file in
// the same folder that replaces the old file only when it is complete. False
// when it could not be written; the old file is then left as it was.
bool WriteDatabaseText(const QString& path, const QString& text);

// Writes one piece of the text; false when it could not be written.
using DatabaseTextSink = std::function<bool(QStringView piece)>;

// WriteDatabaseText with the text given piece by piece: produce calls write
// for each piece in order and returns false when a write failed or the text
// could not be made. The old file is replaced only when produce returned
// true and every piece was written.
bool WriteDatabaseTextPieces(const QString& path, const std::function<bool(const DatabaseTextSink& write)>& produce);
