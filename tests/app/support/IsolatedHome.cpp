/*
 * Swaps the process environment for paths in a temporary tree and puts it back on destruction. The
 * caches are dropped after the variables change, never before, because a lookup in between would
 * store the old folders again. The environment belongs to the whole process, so two overlapping
 * objects must be destroyed in reverse order.
 */
#include "tests/app/support/IsolatedHome.h"

#include "app/Folders.h"
#include "app/SettingsStore.h"
#include "platform/StandardFolders.h"

#include <QDir>

namespace {
const char* const kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"};

void forgetEverything()
{
    ResetAllFolderCaches();
    ResetSettingsStore();
}
}

IsolatedHome::IsolatedHome()
{
    // An unset variable and an empty one both read as empty, so wasSet is kept to tell them apart
    // when restoring.
    for (const char* name : kVariables)
        m_saved.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
    QDir().mkpath(home());
    QDir().mkpath(dataHome());
    qputenv("HOME", QFile::encodeName(home()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_tree.path(QStringLiteral("config"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_tree.path(QStringLiteral("cache"))));
    forgetEverything();
}

IsolatedHome::~IsolatedHome()
{
    for (const Saved& saved : m_saved) {
        if (saved.wasSet)
            qputenv(saved.name, saved.value);
        else
            qunsetenv(saved.name);
    }
    StandardFolders::SetProgramFolderOverride(QString());
    forgetEverything();
}

QString IsolatedHome::useProgramFolder(bool portable)
{
    const QString folder = m_tree.path(QStringLiteral("program"));
    QDir().mkpath(folder);
    // An earlier call may have left the marker in the same tree, so false has to remove it.
    if (portable)
        m_tree.writeFile(QStringLiteral("program/portable"), QByteArray());
    else
        QFile::remove(folder + QStringLiteral("/portable"));
    StandardFolders::SetProgramFolderOverride(folder);
    forgetEverything();
    return folder;
}
