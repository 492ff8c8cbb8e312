#pragma once
// Fetching a web page or an API answer as text: the header lines of its
// source (TheTVDB with its bearer token, logging in when there is none,
// sending nothing when that login fails, and once more after a 401; TheMovieDb; IMDb with the culture of the scraper
// options or the caller's), the proxy of the options, the time-outs of
// WebRequest, one re-request for a "308" answer whose "Refresh" header names
// the new address after "url=", and the decoding of DecodeWebBody.
// Anything but a whole answer with status 200 is a failure. Keys and
// addresses never appear in an error text.
#include "platform/HttpService.h"

#include <QString>

#include <atomic>
#include <functional>

struct FetchTextOptions {
    int maxChars = -1; // -1 everything, else the text is cut to that many characters
    bool showErrors = false; // a connection error goes to the error reporter
    QString tvdbLanguage; // "Accept-Language" of TheTVDB requests
    QString imdbCulture;  // the IMDb culture for this request; empty: from the options
    const std::atomic<bool>* stop = nullptr;
};

struct FetchedText {
    bool ok = false;
    long status = 0;
    QString text;    // empty on failure
    QString headers; // raw header lines of the last answer
    QString error;   // empty on success
    HttpFailure failure = HttpFailure::None; // why it failed
};

FetchedText FetchUrlText(const QString& url, const FetchTextOptions& options = {});

// The same as 1 (fetched) or 0 (failed), text emptied first; headers, when
// given, receive the raw header lines.
int FetchUrlText(const QString& url, QString& text, int maxChars, bool showErrors, QString* headers = nullptr,
                 const QString& tvdbLanguage = QString());

// Where errors of showErrors requests go ("Connection error %d: %s", the
// transfer's error number and text). By default (and after an empty
// reporter) they go to the program's message box (ShowAppMessageBox with
// the error icon), which a worker's call waits for.
void SetConnectionErrorReporter(std::function<void(const QString& message)> reporter);
