#include "platform/ProgramStart.h"

#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>

bool StartProgram(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, arguments, workingFolder);
}

ProgramRun RunProgram(const QString& program, const QStringList& arguments, int timeoutMs,
                      const std::atomic<bool>* stop, const QStringList& environment)
{
    ProgramRun run;
    if (program.isEmpty())
        return run;
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    if (!environment.isEmpty()) {
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        for (const QString& entry : environment) {
            const qsizetype equals = entry.indexOf(QLatin1Char('='));
            if (equals > 0)
                variables.insert(entry.left(equals), entry.mid(equals + 1));
        }
        process.setProcessEnvironment(variables);
    }
    process.start(program, arguments);
    run.started = process.waitForStarted(timeoutMs);
    if (!run.started)
        return run;
    constexpr int kStopTestMs = 50;
    QElapsedTimer clock;
    clock.start();
    while (true) {
        const qint64 left = timeoutMs - clock.elapsed();
        run.finished = process.waitForFinished(static_cast<int>(std::clamp<qint64>(left, 1, kStopTestMs)))
                       || process.state() == QProcess::NotRunning;
        if (run.finished || (stop != nullptr && stop->load()) || clock.elapsed() >= timeoutMs)
            break;
    }
    run.stopped = !run.finished && stop != nullptr && stop->load();
    if (!run.finished) {
        process.kill();
        process.waitForFinished(1000);
    }
    run.output = process.readAllStandardOutput();
    if (run.finished)
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}
