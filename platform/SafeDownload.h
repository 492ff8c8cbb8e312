#pragma once
// Downloading one web address into a file, safely: TLS certificates are
// always verified, redirects are followed only to http(s) addresses, and the
// bytes go to a temporary file beside the target that replaces the target
// only when the transfer ended whole with status 200 (and the optional check
// accepted it). A failure never deletes or changes the old file.
#include <QString>
#include <functional>

struct DownloadOptions {
    int connectTimeoutSeconds = 30;
    // The transfer is given up when it moves less than one byte a second for
    // this long.
    int stallTimeoutSeconds = 60;
    // 0 for no limit; a larger body fails.
    qint64 maxBytes = 0;
    QString userAgent;
    // "host:port"; empty uses the environment's proxy settings.
    QString proxy;
    // Looks at the complete temporary file before it replaces the target
    // (a font signature, a picture that decodes); false refuses it.
    std::function<bool(const QString& downloadedFile)> accept;
};

struct DownloadResult {
    bool ok = false;
    long status = 0; // HTTP status of the last answer; 0 when there was none
    QString error;   // why it failed; empty on success
};

DownloadResult DownloadToFile(const QString& url, const QString& target, const DownloadOptions& options = {});
