#pragma once
// Runs a job on a worker while this (the user-interface) thread handles
// events, as a job's window does; returns when the job has ended.
#include "app/AppSettings.h"

#include <QCoreApplication>

#include <atomic>
#include <thread>

template <typename Job>
void RunWhileHandlingEvents(Job&& job)
{
    std::atomic<bool> done{false};
    // As a job's window does: the worker reads the settings as they are now.
    PublishSettings();
    std::thread worker([&] {
        job();
        done = true;
    });
    while (!done.load())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
}
