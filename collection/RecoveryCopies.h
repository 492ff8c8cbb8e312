#pragma once
// The recovery copies of the current database's "kivo.dat", made beside it:
// "lastknowngood.dat" after a whole load, "before_merge.dat" before a merge,
// "damaged.dat" of a file that had to be repaired or could not be loaded.
// Each copy replaces an older one only when it is complete; a failed copy is
// ignored (the result says so).
#include <QString>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

QString CurrentDatabaseFile(); // the current database folder's "kivo.dat"

// Copies the current "kivo.dat" to "lastknowngood.dat".
bool SaveLastKnownGoodCopy();

// The same copy made beside other work: once Keep() or KeepWhenDone() has
// decided to keep it, the copy is written under a hidden name beside the
// target on a thread of its own and put in place as "lastknowngood.dat";
// Drop() or the destructor before that decision writes nothing (and after a
// decision to drop, stops a copy still under way instead of waiting for its
// end). The copy waits for the decision so that it never takes the cores
// and the memory's bandwidth from the load it follows. The folder is the one current when the object is made; the
// source is opened before the constructor returns, so a save that replaces
// "kivo.dat" afterwards does not change what is copied.
class LastKnownGoodCopyInBackground
{
public:
    LastKnownGoodCopyInBackground();
    ~LastKnownGoodCopyInBackground();
    LastKnownGoodCopyInBackground(const LastKnownGoodCopyInBackground&) = delete;
    LastKnownGoodCopyInBackground& operator=(const LastKnownGoodCopyInBackground&) = delete;

    // Waits for the copy; true when it was complete and is now in place.
    bool Keep();
    // Has the copy's own thread put it in place once complete, without
    // waiting; the destructor then waits for that instead of stopping it.
    void KeepWhenDone();
    void Drop();

private:
    enum class Decision { Undecided, Keep, Drop };
    void Decide(Decision decision);
    bool Join();

    QString m_target;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::condition_variable m_decided;
    Decision m_decision = Decision::Undecided;
    bool m_inPlace = false;
    std::thread m_thread;
};

// The copy of the start-up load, finished on its own thread while the
// program goes on: the loader hands it over here once the load has ended
// well (a copy handed over earlier is waited for first).
void KeepLastKnownGoodCopyWhenDone(std::unique_ptr<LastKnownGoodCopyInBackground> copy);
// Waits until no handed-over copy is still being written: before another
// copy of "kivo.dat" is begun, and before the program ends.
void WaitForLastKnownGoodCopy();
// Copies the current "kivo.dat" to "before_merge.dat".
bool SaveBeforeMergeCopy();
// Copies the given file (by default the current "kivo.dat") to "damaged.dat"
// in the current database folder.
bool SaveDamagedCopy(const QString& source = QString());
