#include "platform/KernelFileCopy.h"

#include <unistd.h>

#include <cerrno>

KernelCopyResult CopyFileBytesInKernel(int from, int to, const std::atomic<bool>* stop)
{
    constexpr size_t kStep = size_t(8) << 20;
    bool copiedAny = false;
    while (true) {
        if (stop && stop->load())
            return KernelCopyResult::Failed;
        const ssize_t copied = copy_file_range(from, nullptr, to, nullptr, kStep, 0);
        if (copied == 0)
            return KernelCopyResult::Copied;
        if (copied > 0) {
            copiedAny = true;
            continue;
        }
        if (errno == EINTR)
            continue;
        if (!copiedAny && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP))
            return KernelCopyResult::Unsupported;
        return KernelCopyResult::Failed;
    }
}
