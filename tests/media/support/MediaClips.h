#pragma once
// Tiny video clips made by ffmpeg (fixtures/README.md), and the environment
// of a user on a plain system: a fresh home and a locale that is not
// installed.
#include "tests/support/ScopedEnvironment.h"

#include <QDir>
#include <QFile>
#include <QString>

// The clips: "hd-1080p.mkv" (H.264, 1920x1080, Matroska), "uhd-2160p.mp4"
// (H.264, 3840x2160, MPEG-4) and "sd-fmp4.avi" (MPEG-4 Part 2 tagged FMP4,
// 320x240, AVI).
inline QString MediaClip(const char* name)
{
    return QStringLiteral(KIVO_SOURCE_DIR "/tests/media/fixtures/clips/") + QLatin1String(name);
}

// HOME becomes the (new) folder home; LANG and LC_ALL name a locale that
// no system installs.
inline void UseLocaleThatIsNotInstalled(ScopedEnvironment& environment, const QString& home)
{
    QDir().mkpath(home);
    environment.Set("HOME", QFile::encodeName(home));
    environment.Set("LANG", "xx_YY.UTF-8");
    environment.Set("LC_ALL", "xx_YY.UTF-8");
}
