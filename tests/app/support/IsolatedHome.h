#pragma once
// Points HOME and the XDG folders at a private temporary tree for the life
// of the object, and forgets every cached folder and the loaded settings
// store on the way in and out, so that a test sees only its own files.
#include "tests/support/TempTree.h"

#include <QByteArray>
#include <QString>
#include <vector>

class IsolatedHome
{
public:
    IsolatedHome();
    ~IsolatedHome();
    IsolatedHome(const IsolatedHome&) = delete;
    IsolatedHome& operator=(const IsolatedHome&) = delete;

    const TempTree& tree() const { return m_tree; }
    QString home() const { return m_tree.path(QStringLiteral("home")); }
    // $XDG_DATA_HOME; the configuration of an installed program lies in
    // its "KIVO" folder.
    QString dataHome() const { return m_tree.path(QStringLiteral("data")); }
    QString configFolder() const { return dataHome() + QStringLiteral("/KIVO"); }

    // Makes the program folder answer "program" inside the tree, with the
    // "portable" marker when asked, and forgets the cached folders. Undone
    // when the object goes.
    QString useProgramFolder(bool portable);

private:
    struct Saved
    {
        const char* name;
        bool wasSet;
        QByteArray value;
    };
    TempTree m_tree;
    std::vector<Saved> m_saved;
};
