#pragma once
// The blocking call onto the user-interface thread: a worker that needs the
// user or a window runs that part on the user-interface thread and waits for
// it. On the user-interface thread itself (or before the application object
// exists) the job runs at once.
//
// The user-interface thread must be dispatching events while a worker waits
// (a modal window, or a QEventLoop ended by the worker), never blocked on
// that worker.
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

class QObject;

// True on the thread of the application object (or when there is none).
bool IsUiThread();

// An exception that the job throws is rethrown on the calling thread.
void RunOnUiThread(const std::function<void()>& job);

// Queues the call to run later on the thread of context, without waiting;
// it never runs when context is gone first. Unlike a plain queued
// QMetaObject::invokeMethod, the posting is ordered before the run in a form
// that race detectors see.
void PostCall(QObject* context, std::function<void()> call);

// The same, handing back the job's result.
template <typename Job>
auto RunOnUiThreadWithResult(Job&& job) -> std::invoke_result_t<Job>
{
    using Result = std::invoke_result_t<Job>;
    if constexpr (std::is_void_v<Result>) {
        RunOnUiThread(std::forward<Job>(job));
    } else {
        std::optional<Result> result;
        RunOnUiThread([&] { result.emplace(job()); });
        return std::move(*result);
    }
}
