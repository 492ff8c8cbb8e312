#pragma once
// Finding persons entered twice: actors (by name, and by key, the IMDb
// person id, where the IMDb person page settles which of two names owns a
// shared id) and directors (by name). The jobs work on a PersonListMerge, so
// they may run on a worker while the store stays untouched; what they tell
// and ask goes through DuplicateJobHooks.
//
// Names are compared as a reader sees them: character entities ("&amp;",
// "&apos;", "&#39;") and the page's JSON escapes are decoded first, so
// "O&apos;Brien" on a page and "O'Brien" in the list are one name. Keys are
// compared exactly.
#include "options/maintenance/PersonListMerge.h"

#include <QString>
#include <functional>
#include <optional>

struct DuplicateJobHooks
{
    std::function<void(const QString& line)> addLine;
    std::function<void(const QString& line)> replaceLastLine;
    std::function<void(int percent)> setProgress;
    std::function<bool()> aborted;
    // Milliseconds since the job started.
    std::function<qint64()> elapsed;
    // The text of a web page; nullopt when it could not be fetched.
    std::function<std::optional<QString>(const QString& url)> fetchPage;
    // The address of the IMDb person page of a key; empty when the key
    // names no IMDb person (nothing is then fetched).
    std::function<QString(const QString& key)> personPageUrl;
    // Called after every 250th outer step of the actors job with the list as
    // it stands, so that a long run can be saved.
    std::function<void(const PersonListMerge& merge)> checkpoint;
};

struct DuplicateJobResult
{
    int merged = 0;
    int fixedIds = 0;
    bool aborted = false;
    QString elapsed; // "%02d:%02d:%02d"
};

// The name as compared: "&apos;" and the other character entities decoded.
QString ComparablePersonName(const QString& name);

// The person's name on an IMDb person page: the name of its JSON-LD person,
// else the first "name" value of the page (its JSON escapes and entities
// decoded); nullopt when the page holds neither.
std::optional<QString> ImdbPageName(const QString& page);

// "%02d:%02d:%02d" of whole seconds.
QString ElapsedText(qint64 seconds);

// The remaining-time line of outer step i of n after elapsedSeconds: 99:59:59
// while i is 0, else (n - i) * (elapsed / i).
QString DuplicateProgressLine(int textNumber, int i, int n, qint64 elapsedSeconds);

DuplicateJobResult FixDuplicateActors(PersonListMerge& actors, const DuplicateJobHooks& hooks);
DuplicateJobResult FixDuplicateDirectors(PersonListMerge& directors, const DuplicateJobHooks& hooks);
