#pragma once
// Checks a key of a web service with one request, before it is stored: the
// TheMovieDb API key asks the API's configuration, the TheTVDB key (with
// its subscriber PIN when one is given) logs in once; the token of that
// login is not kept. The addresses, the proxy and the time-outs are those
// of the settings. A key never appears in a result or an error text.
#include <QString>

#include <atomic>

enum class WebKeyCheck
{
    Empty,    // no key given: no request was made
    Accepted, // the service answered with status 200 and its data
    Refused,  // the service answered 401 or 403: the key (or PIN) is wrong
    NoAnswer, // no usable answer (no connection, another status, no data)
};

WebKeyCheck CheckTmdbKey(const QString& key, const std::atomic<bool>* stop = nullptr);
WebKeyCheck CheckTvdbKey(const QString& key, const QString& pin, const std::atomic<bool>* stop = nullptr);
