#pragma once
// Removing the actors, directors, writers or composers that no movie refers
// to, with every movie's references moved down to match, and the removed
// actors' photo files. Runs on the user-interface thread on the store.
#include <QString>
#include <QStringList>
#include <functional>

enum class UnusedPersonKind
{
    Actors,
    Directors,
    Writers,
    Composers
};

// The job's text numbers for a kind: the window's opening line, the lines
// of its two passes, the line per removed person ("%s"), and the result
// when none or n ("%d") were removed.
struct UnusedPersonTexts
{
    int opening;
    int scanning;
    int verifying;
    int removing;
    int none;
    int removed;
};
UnusedPersonTexts TextsOfKind(UnusedPersonKind kind);

struct UnusedPersonsHooks
{
    std::function<void(const QString& line)> addLine;
    std::function<void(int percent)> setProgress;
    // Deletes one photo file; false when it could not be deleted.
    std::function<bool(const QString& path)> deletePhoto;
    // Called when persons are found to go, before the store changes; false
    // stops the job with nothing changed (the caller keeps a copy here).
    std::function<bool()> beforeChange;
    // Called once the store has changed and before any photo goes (the
    // caller saves the collection here, so the file never names a photo
    // that is gone).
    std::function<void()> afterChange;
};

struct UnusedPersonsResult
{
    bool stopped = false;      // beforeChange said no: nothing changed
    QStringList removed;      // the names, from the last position to the first
    QStringList photoFailures; // photo files that could not be deleted
};

// Marks the persons used by some movie (a voice role counts for its actor;
// an entry outside the list counts for nobody), then removes the others from
// the last to the first, each with its line. Every movie's list is written
// again only when it changed. For an actor the photo named by its key goes,
// and, for a key marked as the user's own ("c" in front), the photo named by
// the key without that mark too - each only when no remaining actor's key
// names the same file. Sets DatabaseModified when a person went.
UnusedPersonsResult RemoveUnusedPersons(UnusedPersonKind kind, const UnusedPersonsHooks& hooks);
