#pragma once
// The user the tests run the real programs as. The updater refuses the
// superuser, and CI runs the tests as root: the programs then run as the
// unprivileged user "nobody" (65534) through setpriv, in a tree handed to
// that user. Run as anybody else, the programs run as the tests' own user.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <unistd.h>

namespace ProgramUserDetail {

constexpr uid_t kNobody = 65534;

inline bool IsSuperuser()
{
    return ::geteuid() == 0;
}

inline QString Setpriv()
{
    return QStandardPaths::findExecutable(QStringLiteral("setpriv"));
}

inline void GiveAway(const QString& path)
{
    [[maybe_unused]] const int changed = ::lchown(QFile::encodeName(path).constData(), kNobody, kNobody);
}

} // namespace ProgramUserDetail

// False when the tests run as root and setpriv is missing.
inline bool CanRunAsProgramUser()
{
    return !ProgramUserDetail::IsSuperuser() || !ProgramUserDetail::Setpriv().isEmpty();
}

// The template of a tree under /tmp, which every user can pass through (the
// tests' own temporary folder is private to them), for a TempTree that is
// given to the programs' user once filled.
inline QString ProgramUserTreeTemplate()
{
    return QStringLiteral("/tmp/kivo-programs-XXXXXX");
}

// Gives every entry under the folder, the folder included, to the programs'
// user (nothing to do when the tests do not run as root). Links are changed
// themselves, never followed.
inline void HandToProgramUser(const QString& folder)
{
    if (!ProgramUserDetail::IsSuperuser())
        return;
    ProgramUserDetail::GiveAway(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        ProgramUserDetail::GiveAway(it.next());
}

// Starts the program with the arguments as the programs' user.
inline void StartAsProgramUser(QProcess& process, const QString& program, const QStringList& arguments)
{
    if (ProgramUserDetail::IsSuperuser()) {
        process.setProgram(ProgramUserDetail::Setpriv());
        process.setArguments(QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                         QStringLiteral("--clear-groups"), QStringLiteral("--"), program}
                             + arguments);
    } else {
        process.setProgram(program);
        process.setArguments(arguments);
    }
    process.start();
}
