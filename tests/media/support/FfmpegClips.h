#pragma once
// Tiny clips made by ffmpeg in the test's own folder, and what the real
// MediaInfo program reports of a file (its JSON output), for tests that
// compare what the program stores with what MediaInfo itself says.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

inline QString FfmpegProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}

// The encoders of the ffmpeg on the PATH (empty when there is none).
inline const QSet<QString>& FfmpegEncoders()
{
    static const QSet<QString> encoders = [] {
        QSet<QString> names;
        const QString program = FfmpegProgram();
        if (program.isEmpty())
            return names;
        QProcess ffmpeg;
        ffmpeg.start(program, {QStringLiteral("-hide_banner"), QStringLiteral("-encoders")});
        if (!ffmpeg.waitForFinished(30000))
            return names;
        // " V....D libx264   libx264 H.264 ...": flags, then the name.
        for (const QString& line : QString::fromUtf8(ffmpeg.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            const QStringList fields = line.simplified().split(QLatin1Char(' '));
            if (fields.size() >= 2 && fields[0].size() == 6)
                names.insert(fields[1]);
        }
        return names;
    }();
    return encoders;
}

// The first of the encoders that the ffmpeg has; empty when it has none.
inline QString FirstEncoder(const QStringList& choices)
{
    for (const QString& encoder : choices)
        if (FfmpegEncoders().contains(encoder))
            return encoder;
    return QString();
}

// Runs ffmpeg with the arguments (ending in the output path); the error
// output when it fails, else empty.
inline QString RunFfmpeg(const QStringList& arguments)
{
    QProcess ffmpeg;
    ffmpeg.start(FfmpegProgram(), QStringList{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                                              QStringLiteral("error"), QStringLiteral("-y")}
                                      + arguments);
    if (!ffmpeg.waitForFinished(120000)) {
        ffmpeg.kill();
        ffmpeg.waitForFinished();
        return QStringLiteral("ffmpeg did not finish");
    }
    if (ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0)
        return QString::fromUtf8(ffmpeg.readAllStandardError());
    return QString();
}

// The tracks of MediaInfo's own report of the file, by kind: "General",
// "Video", "Audio" (in stream order).
inline QList<QJsonObject> MediaInfoTracks(const QString& path, const QString& kind)
{
    QProcess mediainfo;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    mediainfo.setProcessEnvironment(environment);
    mediainfo.start(QStandardPaths::findExecutable(QStringLiteral("mediainfo")),
                    {QStringLiteral("--Output=JSON"), path});
    QList<QJsonObject> tracks;
    if (!mediainfo.waitForFinished(60000))
        return tracks;
    const QJsonArray all = QJsonDocument::fromJson(mediainfo.readAllStandardOutput())
                               .object()
                               .value(QStringLiteral("media"))
                               .toObject()
                               .value(QStringLiteral("track"))
                               .toArray();
    for (const QJsonValue& track : all)
        if (track.toObject().value(QStringLiteral("@type")).toString() == kind)
            tracks.append(track.toObject());
    return tracks;
}
