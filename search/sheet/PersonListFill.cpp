#include "search/sheet/PersonListFill.h"

#include "platform/WorkerExceptions.h"

#include <QMetaObject>
#include <QObject>

void PersonListFill::Start(PersonListInput input, QObject* context, Done done)
{
    Stop();
    const quint64 generation = ++m_generation;
    m_pending = true;
    m_stop = std::make_shared<std::atomic<bool>>(false);
    m_thread = std::thread([this, input = std::move(input), stop = m_stop, context,
                            done = std::move(done), generation]() mutable {
        std::optional<PersonList> list;
        // A failed build shows nothing new; the page keeps its placeholder.
        RunCatching([&] { list = BuildPersonList(input, *stop); });
        if (!list || stop->load())
            return;
        auto result = std::make_shared<PersonList>(std::move(*list));
        // The context is alive here: its owner joins this thread before it goes.
        QMetaObject::invokeMethod(
            context,
            [this, result, done = std::move(done), generation] {
                if (generation != m_generation)
                    return; // stopped or restarted after this build ended
                m_pending = false;
                done(std::move(*result));
            },
            Qt::QueuedConnection);
    });
}

void PersonListFill::Stop()
{
    if (m_stop)
        m_stop->store(true);
    if (m_thread.joinable())
        m_thread.join();
    ++m_generation;
    m_pending = false;
}
