#pragma once
// Shared set-up of the database file tests: the store tests' set-up (an
// empty store, default settings, fixed clock and locale, folders in a
// private tree), plus database files written from a readable notation.
//
// The notation: UTF-8 text in which each line end stands for CR LF and the
// sign U+241E for the character 30; the file itself is UTF-16 little-endian
// with the byte-order mark.
#include "tests/collection/support/StoreTestSupport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The file text of a notation.
QString DbTextFromNotation(const QString& notation);
// The bytes of a database file holding the text.
QByteArray DbFileBytes(const QString& text);
// A file of tests/collection/golden/ in notation.
QString ReadGoldenNotation(const QString& name);

class DatabaseTest : public StoreTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The current database's "kivo.dat" (its folder created).
    QString DatabasePath() const;
    // Writes a database file from a notation (creating its folders).
    void WriteDatabaseNotation(const QString& path, const QString& notation) const;
    // Writes raw bytes to a file (creating its folders).
    void WriteBytes(const QString& path, const QByteArray& bytes) const;
    static QByteArray ReadBytes(const QString& path);
    // A small JPEG-looking file whose bytes name it, for copy checks.
    void WritePicture(const QString& path) const;

    // The store of the golden file small-v80.txt.
    void BuildSmallStore();

    // Messages that the program's message box would have shown.
    QStringList messages;
};
