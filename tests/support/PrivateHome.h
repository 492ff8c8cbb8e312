#pragma once
// The environment of a program that a test starts: its home, XDG and
// temporary folders inside the test's own tree, the offscreen platform and
// an English locale, so that the program touches nothing outside the tree.
#include "tests/support/TempTree.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

inline QProcessEnvironment PrivateHomeEnvironment(const TempTree& tree)
{
    for (const char* folder : {"home", "data", "config", "cache", "run", "tmp"})
        QDir().mkpath(tree.path(QString::fromLatin1(folder)));
    QFile::setPermissions(tree.path(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), tree.path(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), tree.path(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), tree.path(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), tree.path(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), tree.path(QStringLiteral("run")));
    env.insert(QStringLiteral("TMPDIR"), tree.path(QStringLiteral("tmp")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    env.remove(QStringLiteral("LC_ALL"));
    return env;
}
