#pragma once
// The one argument the catalogue starts the updater program with. Both
// programs take the words from here, so what one sends the other knows.
#include <QString>

// Install the update; "#" and the installed version number (times 100, 540
// for 5.40) follow when the catalogue sends it.
inline const QString kUpdaterArgumentUpdate = QStringLiteral("/ku-zugp-hwtdd");
inline const QString kUpdaterArgumentHotfix = QStringLiteral("/hotfix");
inline const QString kUpdaterArgumentRestore = QStringLiteral("/restore-previous-version");
inline const QString kUpdaterArgumentMediaInfo = QStringLiteral("/download-media-info");
inline const QString kUpdaterArgumentAssets = QStringLiteral("/assets");
inline const QString kUpdaterArgumentUpdateMyself = QStringLiteral("/update-myself");
inline const QString kUpdaterArgumentRestart = QStringLiteral("/restart");

// "/ku-zugp-hwtdd#540" for the installed version 540.
inline QString UpdaterUpdateArgument(int installedVersion)
{
    return kUpdaterArgumentUpdate + QLatin1Char('#') + QString::number(installedVersion);
}
