#pragma once
// A private temporary folder for one test, removed when the test ends.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TempTree
{
public:
    TempTree();
    // A folder made from the template (a path ending in "XXXXXX"), for a
    // tree that must lie somewhere else than the test's own temporary folder.
    explicit TempTree(const QString& templatePath);

    // Full path of the folder itself, or of a name inside it.
    QString path(const QString& relative = QString()) const;

    // Writes raw bytes to a file inside the tree, creating its folders.
    void writeFile(const QString& relative, const QByteArray& bytes) const;
    QByteArray readFile(const QString& relative) const;

private:
    QTemporaryDir m_dir;
};
