#pragma once
// The bearer token of the TheTVDB API, shared by the whole process.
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
