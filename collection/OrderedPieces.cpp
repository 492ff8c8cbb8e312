#include "collection/OrderedPieces.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace {
struct PieceSlot
{
    std::optional<QString> text;
    std::exception_ptr failure;
};
} // namespace

bool RunOrderedPieces(int count, int threads, const std::function<void(int piece, QString& out)>& make,
                      const std::function<bool(QStringView text)>& take)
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
    // The buffers of pieces handed on, emptied, for later pieces: a piece is
    // large, and taking fresh memory for each (and giving it back while the
    // makers run) costs more than making it.
    std::vector<QString> spare;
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
            PieceSlot made;
            made.text.emplace();
            if (!spare.empty()) {
                *made.text = std::move(spare.back());
                spare.pop_back();
            }
            lock.unlock();
            try {
                make(piece, *made.text);
            } catch (...) {
                made.text.reset();
                made.failure = std::current_exception();
            }
            lock.lock();
            pieces[size_t(piece)] = std::move(made);
            madeOne.notify_all();
        }
    };
    // Half the makers start; one more joins each time the taker has to wait
    // for a piece, so only as many make as keep the taking fed: more would
    // only take the memory and the cores the taking needs.
    std::vector<std::thread> makers;
    makers.reserve(size_t(threads));
    const auto addMaker = [&] {
        try {
            makers.emplace_back(maker);
        } catch (const std::system_error&) {
            // The system has no thread to give: those running go on.
            if (makers.empty())
                throw;
        }
    };
    const int starting = std::max(1, threads / 2);
    for (int t = 0; t < starting; ++t)
        addMaker();

    bool taken = true;
    std::exception_ptr failure;
    {
        std::unique_lock lock(mutex);
        while (nextToTake < count) {
            PieceSlot& slot = pieces[size_t(nextToTake)];
            if (!slot.text && !slot.failure && int(makers.size()) < threads && nextToTake >= starting)
                addMaker();
            madeOne.wait(lock, [&] { return slot.text || slot.failure; });
            if (slot.failure) {
                failure = slot.failure;
                break;
            }
            QString text = std::move(*slot.text);
            slot.text.reset();
            lock.unlock();
            const bool more = take(text);
            text.truncate(0); // keeps its room
            lock.lock();
            spare.push_back(std::move(text));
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
