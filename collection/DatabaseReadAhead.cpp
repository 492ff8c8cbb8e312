/*
 * Reads a database file, finds out its form and version, and checks it for damage, either in the
 * caller's thread or ahead of the load on a thread of its own. One process-wide slot holds that
 * thread and its result. Starting, taking and dropping all lock the slot's mutex and join the
 * thread before they touch the result, so at most one read-ahead exists at a time.
 */
#include "collection/DatabaseReadAhead.h"

#include "app/StartupTimeline.h"
#include "collection/DatabaseFormat.h"
#include "collection/DatabaseIntegrity.h"
#include "collection/SectionedDatabase.h"

#include <mutex>
#include <thread>

bool ReadAndJudgeDatabaseText(const QString& path, bool mapping, JudgedDatabaseText& judged)
{
    if (!judged.file.Read(path, mapping))
        return false;
    const QStringView text = judged.file.View();
    MarkStartupStep("load: file read");
    judged.objectForm = text.startsWith(u'{');
    judged.version = judged.objectForm ? ObjectFormVersion(text) : SectionedFormVersion(text);
    if (judged.version > dbformat::kCurrentVersion)
        return true;
    if (judged.objectForm) {
        judged.outline = ObjectFormOutline::Find(text);
        judged.movies = FindMovieObjects(text, judged.outline);
        judged.outline.braces = {};
    }
    judged.whole = judged.objectForm ? IsWholeObjectText(text, judged.movies) : IsWholeSectionedText(text);
    MarkStartupStep("load: damage checks");
    return true;
}

namespace {
struct ReadAhead
{
    ~ReadAhead()
    {
        // A std::thread destroyed while still joinable terminates the program, so a read-ahead
        // nobody took is waited for here.
        if (thread.joinable())
            thread.join();
    }
    std::mutex mutex;
    std::thread thread;
    // Set by the thread; read once it has been joined.
    std::unique_ptr<JudgedDatabaseText> judged;
};

ReadAhead& TheReadAhead()
{
    static ReadAhead readAhead;
    return readAhead;
}

// The read-ahead's result, the thread joined; the caller holds the mutex.
std::unique_ptr<JudgedDatabaseText> EndReadAhead(ReadAhead& readAhead)
{
    if (readAhead.thread.joinable())
        readAhead.thread.join();
    // The move leaves the slot null, so a second take without a new start gets nothing.
    return std::move(readAhead.judged);
}
} // namespace

void StartDatabaseReadAhead(const QString& path)
{
    ReadAhead& readAhead = TheReadAhead();
    const std::lock_guard lock(readAhead.mutex);
    // Joined before the assignment below, as assigning to a joinable std::thread terminates the
    // program.
    EndReadAhead(readAhead);
    readAhead.thread = std::thread([&readAhead, path] {
        std::unique_ptr<JudgedDatabaseText> judged;
        try {
            judged = std::make_unique<JudgedDatabaseText>();
            if (!ReadAndJudgeDatabaseText(path, true, *judged))
                judged.reset();
        } catch (...) {
            // The load reads the file itself and reports what it finds.
            judged.reset();
        }
        // Written without the mutex: a caller holding it may be waiting in join, and locking here
        // would deadlock. The join orders this write before the read.
        readAhead.judged = std::move(judged);
        if (const auto done = DatabaseReadAheadDoneHook().Get(); done && *done)
            (*done)();
    });
}

std::unique_ptr<JudgedDatabaseText> TakeDatabaseReadAhead(const QString& path)
{
    ReadAhead& readAhead = TheReadAhead();
    const std::lock_guard lock(readAhead.mutex);
    std::unique_ptr<JudgedDatabaseText> judged = EndReadAhead(readAhead);
    if (judged && !judged->file.IsUnchangedFileAt(path))
        judged.reset();
    return judged;
}

ProcessOverride<std::function<void()>>& DatabaseReadAheadDoneHook()
{
    static ProcessOverride<std::function<void()>> hook;
    return hook;
}

void DropDatabaseReadAhead()
{
    ReadAhead& readAhead = TheReadAhead();
    const std::lock_guard lock(readAhead.mutex);
    EndReadAhead(readAhead);
}
