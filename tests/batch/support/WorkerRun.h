#pragma once
// Runs a job on a worker while this (the user-interface) thread handles
// events, as a job's window does; returns when the job has ended.
#include <QCoreApplication>

#include <atomic>
#include <thread>

template <typename Job>
void RunWhileHandlingEvents(Job&& job)
{
    std::atomic<bool> done{false};
    std::thread worker([&] {
        job();
        done = true;
    });
    while (!done.load())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
}
