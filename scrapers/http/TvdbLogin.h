#pragma once
// The bearer token of the TheTVDB API, shared by the whole process.
#include "platform/HttpService.h"

#include <QString>

#include <atomic>

QString TvdbToken();
void SetTvdbToken(const QString& token);

// Logs in with the TvdbApiKey setting (POST "/login" of the TvdbApi address,
// the key sent as JSON "apikey", with the TvdbPin setting as "pin" when it
// is set) and keeps the "data" object's "token" of a 200 answer as the new
// token. A refused or failed login leaves the token as it was and returns
// false; so does an empty key (no request is made).
bool LoginToTvdb(const std::atomic<bool>* stop = nullptr);

// The login request with that key and PIN (left out when empty) to the
// TvdbApi address: POST "/login" with the JSON "apikey" and "pin".
HttpRequest TvdbLoginRequest(const QString& apiAddress, const QString& key, const QString& pin);
// The "data" object's "token" of a login answer with status 200; empty
// when there is none.
QString TvdbTokenOfAnswer(const HttpReply& reply);
