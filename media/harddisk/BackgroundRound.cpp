#include "media/harddisk/BackgroundRound.h"

#include "collection/PartThreads.h"

#include <utility>

BackgroundRound::~BackgroundRound()
{
    if (m_thread.joinable())
        m_thread.join();
}

void BackgroundRound::Start(std::function<void()> work)
{
    m_failure = nullptr;
    if (PartThreads::InForkedChild()) {
        work(); // what it throws goes to the caller at once
        return;
    }
    m_thread = std::thread([this, work = std::move(work)] {
        try {
            work();
        } catch (...) {
            m_failure = std::current_exception();
        }
    });
}

void BackgroundRound::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
    if (m_failure)
        std::rethrow_exception(std::exchange(m_failure, nullptr));
}
