#pragma once
// Starting another program: always with an argument list, never through a
// shell command line, so no argument can change what runs.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>

// Starts the program detached. True when it started.
bool StartProgram(const QString& program, const QStringList& arguments, const QString& workingFolder = QString());

struct ProgramRun {
    bool started = false;
    bool finished = false; // false when it was still running at the time-out (it is then killed)
    int exitCode = -1;
    QByteArray output;     // what it wrote to its standard output
    bool stopped = false;  // ended early by the stop flag (it is then killed)
};

// Runs the program and waits for it at most timeoutMs milliseconds. A set
// stop flag (tested every few tens of milliseconds) kills it at once. The
// program inherits this process's environment with the "NAME=value"
// entries of environment set over it.
ProgramRun RunProgram(const QString& program, const QStringList& arguments, int timeoutMs,
                      const std::atomic<bool>* stop = nullptr, const QStringList& environment = {});
