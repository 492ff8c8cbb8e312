#pragma once
// Requests to the TheMovieDb API: the address of a path on the API of the
// settings with its key, and the fetch of one answer with its connection
// error shown and its dump. Answers are kept as sent, for the JSON parser.
#include <QString>

#include <atomic>

struct FetchedText;

// True when the settings hold an API key.
bool HasTmdbApiKey();

// The text a user reads when no key is set: the page where it is entered.
QString NoTmdbKeyText();

// The API base of the settings + path + "api_key=<key>" joined with "?" or
// "&" as the path needs; empty when no key is set.
QString TmdbAddress(const QString& pathAndQuery);

// Fetches the answer; empty dumpName: not dumped. Empty text on failure;
// outcome, when given, receives the status and the failure's reason.
bool FetchTmdbAnswer(const QString& pathAndQuery, const QString& dumpName, QString& text,
                     const std::atomic<bool>* stop = nullptr, FetchedText* outcome = nullptr);

// True when the text is a JSON object or array (its first character after
// blanks is "{" or "[").
bool IsJsonAnswerText(const QString& text);

// A value percent-encoded for a path segment or query value (UTF-8).
QString TmdbEncode(const QString& value);
