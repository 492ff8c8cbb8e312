#pragma once
// The recovery copies of the current database's "kivo.dat", made beside it:
// "lastknowngood.dat" after a whole load, "before_merge.dat" before a merge,
// "damaged.dat" of a file that had to be repaired or could not be loaded.
// Each copy replaces an older one only when it is complete; a failed copy is
// ignored (the result says so).
#include <QString>
#include <atomic>
#include <thread>

QString CurrentDatabaseFile(); // the current database folder's "kivo.dat"

// Copies the current "kivo.dat" to "lastknowngood.dat".
bool SaveLastKnownGoodCopy();

// The same copy made beside other work: the copy is written under a passing
// name on a thread of its own from the start, and put in place as
// "lastknowngood.dat" by Keep() (or dropped, by Drop() or the destructor,
// which stop a copy still under way instead of waiting for its end).
// The folder is the one current when the object is made.
class LastKnownGoodCopyInBackground
{
public:
    LastKnownGoodCopyInBackground();
    ~LastKnownGoodCopyInBackground();
    LastKnownGoodCopyInBackground(const LastKnownGoodCopyInBackground&) = delete;
    LastKnownGoodCopyInBackground& operator=(const LastKnownGoodCopyInBackground&) = delete;

    // Waits for the copy; true when it was complete and is now in place.
    bool Keep();
    void Drop();

private:
    bool Wait();

    QString m_target;
    QString m_pending;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    bool m_copied = false;
};
// Copies the current "kivo.dat" to "before_merge.dat".
bool SaveBeforeMergeCopy();
// Copies the given file (by default the current "kivo.dat") to "damaged.dat"
// in the current database folder.
bool SaveDamagedCopy(const QString& source = QString());
