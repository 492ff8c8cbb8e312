#pragma once
// The updater's downloads from the maker's site: https only, through the
// program's HTTP service (certificates verified, time-outs, stop flag), and
// always into a temporary file that replaces its target only when the
// answer arrived whole with status 200 and passed its check.
#include "platform/SafeDownload.h"

#include <QByteArray>
#include <QString>

#include <atomic>

struct UpdateSite {
    QString base;   // "https://host[:port]", without a trailing "/"
    QString caFile; // when set, the only certificate authority trusted (tests)
    const std::atomic<bool>* stop = nullptr;
    int connectTimeoutSeconds = 30;
    int stallTimeoutSeconds = 60;
};

// True when the site is https.
bool IsSecureSite(const UpdateSite& site);

// Downloads the server path (relative to the site) into target, with a body
// of at most maxBytes; accept looks at the complete file first.
DownloadResult FetchToFile(const UpdateSite& site, const QString& serverPath, const QString& target, qint64 maxBytes,
                           const DownloadCheck& accept = {});

// The SHA-256 of a file as 64 lower-case hexadecimal digits, read in pieces;
// empty when it cannot be read.
QByteArray FileSha256(const QString& path);

// True when the file has exactly that size and SHA-256.
bool FileMatches(const QString& path, const QByteArray& sha256, qint64 size);
