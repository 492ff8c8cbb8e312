#pragma once
// Runs work on a worker thread while this (user-interface) thread handles
// its events, so that the work's calls onto this thread are answered; the
// worker is joined before this returns.
#include <QCoreApplication>

#include <atomic>
#include <thread>

template <typename Work>
void RunWorkerWhileHandlingEvents(Work&& work)
{
    std::atomic<bool> done{false};
    std::thread worker([&] {
        work();
        done = true;
    });
    while (!done.load())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
}
