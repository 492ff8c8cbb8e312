#include "collection/DeferredRelease.h"

#include <mutex>
#include <vector>

namespace {
struct Deferral
{
    std::mutex lock;
    int open = 0;
    std::vector<std::function<void()>> kept;
};

Deferral& TheDeferral()
{
    // Never destroyed: what is still kept when the program ends goes back
    // to the system whole, not text by text.
    static Deferral* deferral = new Deferral;
    return *deferral;
}
} // namespace

void OpenReleaseDeferral()
{
    Deferral& d = TheDeferral();
    const std::lock_guard<std::mutex> guard(d.lock);
    ++d.open;
}

void CloseReleaseDeferral()
{
    Deferral& d = TheDeferral();
    std::vector<std::function<void()>> releases;
    {
        const std::lock_guard<std::mutex> guard(d.lock);
        if (d.open == 0 || --d.open > 0)
            return;
        releases.swap(d.kept);
    }
    for (std::function<void()>& release : releases)
        release();
}

bool DeferRelease(std::function<void()>& release)
{
    Deferral& d = TheDeferral();
    const std::lock_guard<std::mutex> guard(d.lock);
    if (d.open == 0)
        return false;
    d.kept.push_back(std::move(release));
    return true;
}
