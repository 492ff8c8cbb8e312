#include "collection/OrderedPieces.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {
struct PieceSlot
{
    std::optional<QString> text;
    std::exception_ptr failure;
};
} // namespace

bool RunOrderedPieces(int count, int threads, const std::function<QString(int piece)>& make,
                      const std::function<bool(QString&& text)>& take)
{
    if (count <= 0)
        return true;
    threads = std::clamp(threads, 1, count);
    // How far the makers may run ahead of the piece handed on last.
    const int ahead = 2 * threads + 2;
    std::vector<PieceSlot> pieces(static_cast<size_t>(count));
    std::mutex mutex;
    std::condition_variable madeOne;
    std::condition_variable tookOne;
    int nextToMake = 0;
    int nextToTake = 0;
    bool stop = false;

    const auto maker = [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            tookOne.wait(lock, [&] { return stop || nextToMake >= count || nextToMake < nextToTake + ahead; });
            if (stop || nextToMake >= count)
                return;
            const int piece = nextToMake++;
            lock.unlock();
            PieceSlot made;
            try {
                made.text = make(piece);
            } catch (...) {
                made.failure = std::current_exception();
            }
            lock.lock();
            pieces[size_t(piece)] = std::move(made);
            madeOne.notify_all();
        }
    };
    std::vector<std::thread> makers;
    makers.reserve(size_t(threads));
    for (int t = 0; t < threads; ++t)
        makers.emplace_back(maker);

    bool taken = true;
    std::exception_ptr failure;
    {
        std::unique_lock lock(mutex);
        while (nextToTake < count) {
            PieceSlot& slot = pieces[size_t(nextToTake)];
            madeOne.wait(lock, [&] { return slot.text || slot.failure; });
            if (slot.failure) {
                failure = slot.failure;
                break;
            }
            QString text = std::move(*slot.text);
            slot.text.reset();
            lock.unlock();
            const bool more = take(std::move(text));
            lock.lock();
            if (!more) {
                taken = false;
                break;
            }
            ++nextToTake;
            tookOne.notify_all();
        }
        stop = true;
        tookOne.notify_all();
    }
    for (std::thread& thread : makers)
        thread.join();
    if (failure)
        std::rethrow_exception(failure);
    return taken;
}
