#include "platform/MappedFile.h"

#include "platform/MemoryPages.h"

#include <QFile>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <mutex>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The mapped ranges the bus-error handler knows; a slot is free while its
// end is 0.
struct GuardSlot
{
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::uintptr_t> end{0};
    std::atomic<bool> faulted{false};
};

constexpr int kGuardSlots = 16;
GuardSlot guardSlots[kGuardSlots];
struct sigaction previousBusAction;

// A page of a mapping whose file has shrunk is replaced by a page of zero
// bytes, and the access is tried again; a bus error anywhere else goes to
// the handler that was there before.
void OnBusError(int signal, siginfo_t* info, void* context)
{
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (GuardSlot& slot : guardSlots) {
        if (address < slot.begin.load() || address >= slot.end.load())
            continue;
        const std::uintptr_t page = address / MemoryPageSize() * MemoryPageSize();
        if (mmap(reinterpret_cast<void*>(page), MemoryPageSize(), PROT_READ,
                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0)
            != MAP_FAILED) {
            slot.faulted = true;
            return;
        }
        break;
    }
    if ((previousBusAction.sa_flags & SA_SIGINFO) != 0 && previousBusAction.sa_sigaction) {
        previousBusAction.sa_sigaction(signal, info, context);
        return;
    }
    if (previousBusAction.sa_handler != SIG_DFL && previousBusAction.sa_handler != SIG_IGN) {
        previousBusAction.sa_handler(signal);
        return;
    }
    // The default action ends the program as a bus error always did, once
    // this handler returns.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void InstallBusErrorHandler()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        MemoryPageSize(); // worked out here, never first in the handler
        struct sigaction action = {};
        action.sa_sigaction = &OnBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        sigaction(SIGBUS, &action, &previousBusAction);
    });
}

int TakeGuardSlot(const char* data, qint64 size)
{
    static std::mutex slotsMutex;
    std::lock_guard lock(slotsMutex);
    for (int i = 0; i < kGuardSlots; ++i) {
        GuardSlot& slot = guardSlots[i];
        if (slot.end.load() != 0)
            continue;
        slot.faulted = false;
        slot.begin = reinterpret_cast<std::uintptr_t>(data);
        slot.end = reinterpret_cast<std::uintptr_t>(data) + std::uintptr_t(size);
        return i;
    }
    return -1;
}

void FreeGuardSlot(int index)
{
    guardSlots[index].end = 0;
    guardSlots[index].begin = 0;
}

qint64 ModifiedNs(const struct stat& info)
{
    return qint64(info.st_mtim.tv_sec) * 1000000000 + qint64(info.st_mtim.tv_nsec);
}

} // namespace

MappedFile::~MappedFile()
{
    Close();
}

bool MappedFile::Open(const QString& path)
{
    Close();
    InstallBusErrorHandler();
    // O_NONBLOCK: opening a FIFO never waits for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat info = {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0) {
        ::close(fd);
        return false;
    }
    void* data = mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (data == MAP_FAILED) {
        ::close(fd);
        return false;
    }
    const int guard = TakeGuardSlot(static_cast<const char*>(data), qint64(info.st_size));
    if (guard < 0) {
        munmap(data, size_t(info.st_size));
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_data = static_cast<const char*>(data);
    m_size = qint64(info.st_size);
    m_guard = guard;
    m_modifiedNs = ModifiedNs(info);
    return true;
}

void MappedFile::Close()
{
    if (!m_data)
        return;
    FreeGuardSlot(m_guard);
    munmap(const_cast<char*>(m_data), size_t(m_size));
    ::close(m_fd);
    m_fd = -1;
    m_data = nullptr;
    m_size = 0;
    m_guard = -1;
}

bool MappedFile::Intact() const
{
    if (!m_data)
        return false;
    struct stat info = {};
    return !guardSlots[m_guard].faulted.load() && fstat(m_fd, &info) == 0 && qint64(info.st_size) == m_size
           && ModifiedNs(info) == m_modifiedNs;
}

bool MappedFile::IsFileAt(const QString& path) const
{
    if (!m_data)
        return false;
    struct stat mapped = {};
    struct stat named = {};
    return fstat(m_fd, &mapped) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0
           && mapped.st_dev == named.st_dev && mapped.st_ino == named.st_ino;
}
