#pragma once
// Downloading one web address into a file, safely, through the HTTP service:
// the bytes go to a temporary file beside the target that replaces the
// target only when the transfer ended whole with status 200 (and the
// optional check accepted it). A failure never deletes or changes the old
// file and leaves no partial file behind.
#include "platform/HttpService.h"

#include <QString>
#include <functional>

struct DownloadResult {
    bool ok = false;
    long status = 0;  // HTTP status of the last answer; 0 when there was none
    qint64 bytes = 0; // size of the file written
    QString error;    // why it failed; empty on success
    HttpFailure failure = HttpFailure::None; // the transfer's reason when it failed there
};

// Looks at the complete temporary file before it replaces the target (a
// font signature, a picture that decodes); false refuses it.
using DownloadCheck = std::function<bool(const QString& downloadedFile)>;

// The request's bodySink is ignored: the body goes to the file.
DownloadResult DownloadToFile(const HttpRequest& request, const QString& target, const DownloadCheck& accept = {});
