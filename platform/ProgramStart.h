#pragma once
// Starting another program: always with an argument list, never through a
// shell command line, so no argument can change what runs.
#include <QByteArray>
#include <QString>
#include <QStringList>

// Starts the program detached. True when it started.
bool StartProgram(const QString& program, const QStringList& arguments, const QString& workingFolder = QString());

struct ProgramRun {
    bool started = false;
    bool finished = false; // false when it was still running at the time-out (it is then killed)
    int exitCode = -1;
    QByteArray output;     // what it wrote to its standard output
};

// Runs the program and waits for it at most timeoutMs milliseconds.
ProgramRun RunProgram(const QString& program, const QStringList& arguments, int timeoutMs);
