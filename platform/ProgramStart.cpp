#include "platform/ProgramStart.h"

#include <QProcess>

bool StartProgram(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, arguments, workingFolder);
}

ProgramRun RunProgram(const QString& program, const QStringList& arguments, int timeoutMs)
{
    ProgramRun run;
    if (program.isEmpty())
        return run;
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments);
    run.started = process.waitForStarted(timeoutMs);
    if (!run.started)
        return run;
    run.finished = process.waitForFinished(timeoutMs);
    if (!run.finished) {
        process.kill();
        process.waitForFinished(1000);
    }
    run.output = process.readAllStandardOutput();
    if (run.finished)
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}
