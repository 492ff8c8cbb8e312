#pragma once
// The main window's own worker threads: each is stopped through its flag
// and joined when it goes, so no worker outlives the window.
#include "scrapers/http/FetchUrlText.h"

#include <atomic>
#include <thread>

// The maker's home page, fetched while the window starts.
struct HomePageRead {
    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
    FetchedText page;
    std::thread thread;
    ~HomePageRead()
    {
        stop = true;
        if (thread.joinable())
            thread.join();
    }
};

// The update check's decision (and the updater's self-update start).
struct UpdateCheckWorker {
    std::thread thread;
    std::atomic<bool> stop{false}; // ends the wait for the updater's self-update
    ~UpdateCheckWorker()
    {
        stop = true;
        if (thread.joinable())
            thread.join();
    }
};

// The media-folder scan.
struct MediaScanWorker {
    std::atomic<bool> stop{false};
    std::atomic<bool> running{true};
    std::thread thread;
    ~MediaScanWorker()
    {
        stop = true;
        if (thread.joinable())
            thread.join();
    }
};
