#pragma once
// The pictures and NFO files (names ending in ".jpg", ".png" or ".nfo" in
// any case) of the folders a scan looks into, found by name without regard
// to case: each folder is listed once, by the walk or at its first look-up,
// and every media file of it is answered from that listing.
#include <QHash>
#include <QString>
#include <vector>

struct WalkEntry;

class SideFileNames
{
public:
    // The side files of one folder: lower-cased name -> name, and each name
    // as itself.
    class Folder
    {
    public:
        bool IsEmpty() const { return m_names.isEmpty(); }
        // The path of the folder's side file named so, the exact name
        // first, else the first listed whose lower-cased name is the
        // name's; empty when there is none. lowerBuffer is scratch space.
        QString Find(const QString& folder, const QString& name, QString& lowerBuffer) const;

    private:
        friend class SideFileNames;
        void Add(const QString& name);
        QHash<QString, QString> m_names;
    };

    void Clear() { m_folders.clear(); }
    // Keeps the side files of the folder's listing (in listing order).
    void Keep(const QString& folder, const std::vector<WalkEntry>& entries);
    // The folder is to be listed again at its next look-up.
    void Forget(const QString& folder) { m_folders.remove(folder); }
    // The folder's side files, listed now when not kept; none for an empty
    // folder path.
    const Folder& Of(const QString& folder);

private:
    Folder& Replaced(const QString& folder);
    QHash<QString, Folder> m_folders;
};

// QString::toLower of the name, written into buffer (an ASCII name, nearly
// every one, without a new text each time).
const QString& LowerCasedInto(const QString& name, QString& buffer);
