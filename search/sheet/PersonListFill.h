#pragma once
// One background build of a person page's all-people list at a time. The
// worker only computes (BuildPersonList); its result reaches the page as a
// queued call on the user-interface thread, and only when no later Start or
// Stop came in between. Stop sets the worker's stop flag and joins it, so
// after Stop no worker runs and no result of it arrives.
#include "search/sheet/PersonListBuild.h"

#include <QtGlobal>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class QObject;

class PersonListFill
{
public:
    using Done = std::function<void(PersonList&&)>;

    PersonListFill() = default;
    PersonListFill(const PersonListFill&) = delete;
    PersonListFill& operator=(const PersonListFill&) = delete;
    ~PersonListFill() { Stop(); }

    // Stops a running build, then starts one over input; done runs on
    // context's thread once the list is complete (context must outlive this
    // object or be the object that owns it).
    void Start(PersonListInput input, QObject* context, Done done);
    void Stop();
    // A build was started and its result has not been delivered yet.
    bool IsPending() const { return m_pending; }

private:
    std::thread m_thread;
    std::shared_ptr<std::atomic<bool>> m_stop;
    quint64 m_generation = 0;
    bool m_pending = false;
};
