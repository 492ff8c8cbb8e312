#include "platform/UiThread.h"

#include "platform/WorkerExceptions.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>

bool IsUiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

namespace {

// Orders a worker's posting of a job before the job's start on the
// user-interface thread in a form that race detectors see (Qt's own
// hand-over lies inside its library): the worker holds it while it posts,
// the job takes it once before it starts.
std::mutex g_posting;

// The end of one call: the job ran (with what it threw), or the event that
// carried it went without running it.
struct CallEnd {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::exception_ptr error;

    void Finish(std::exception_ptr thrown)
    {
        const std::lock_guard lock(mutex);
        error = std::move(thrown);
        done = true;
        ended.notify_one();
    }
};

// The posted job; it ends the call also when it is dropped unrun.
class PostedJob
{
public:
    PostedJob(const std::function<void()>& job, std::shared_ptr<CallEnd> end) : m_job(&job), m_end(std::move(end)) {}
    PostedJob(PostedJob&& other) noexcept : m_job(other.m_job), m_end(std::move(other.m_end)) {}
    PostedJob(const PostedJob&) = delete;
    PostedJob& operator=(const PostedJob&) = delete;
    PostedJob& operator=(PostedJob&&) = delete;
    ~PostedJob()
    {
        if (m_end)
            m_end->Finish(std::make_exception_ptr(std::runtime_error("The job was dropped before it ran.")));
    }

    void operator()()
    {
        {
            const std::lock_guard posted(g_posting);
        }
        const std::shared_ptr<CallEnd> end = std::move(m_end);
        end->Finish(RunCatching(*m_job));
    }

private:
    const std::function<void()>* m_job;
    std::shared_ptr<CallEnd> m_end;
};

// A posted call that takes the posting lock before it touches anything.
class PostedCall
{
public:
    explicit PostedCall(std::function<void()> call) : m_call(std::move(call)) {}

    void operator()()
    {
        {
            const std::lock_guard posted(g_posting);
        }
        m_call();
    }

private:
    std::function<void()> m_call;
};

} // namespace

void PostCall(QObject* context, std::function<void()> call)
{
    const std::lock_guard posting(g_posting);
    QMetaObject::invokeMethod(context, PostedCall(std::move(call)), Qt::QueuedConnection);
}

void RunOnUiThread(const std::function<void()>& job)
{
    if (IsUiThread()) {
        job();
        return;
    }
    // What the job throws ends the worker's action as well, not the event
    // that ran the job.
    const auto end = std::make_shared<CallEnd>();
    {
        const std::lock_guard posting(g_posting);
        QMetaObject::invokeMethod(QCoreApplication::instance(), PostedJob(job, end), Qt::QueuedConnection);
    }
    std::unique_lock lock(end->mutex);
    end->ended.wait(lock, [&end] { return end->done; });
    if (end->error)
        std::rethrow_exception(end->error);
}
