#pragma once
// Copying a file's bytes from one open file to another inside the system
// (copy_file_range): no buffer of the program holds them on the way, so a
// large copy beside other work takes little memory traffic and no memory of
// its own.
#include <atomic>

enum class KernelCopyResult {
    Copied,
    // The system cannot copy between these files (another file system, an
    // old kernel) and nothing was written: copy them another way.
    Unsupported,
    Failed, // a read or write failed, or stop was set
};

// Copies what follows the read position of from to the write position of
// to, up to the end of from, in steps that look at stop in between.
KernelCopyResult CopyFileBytesInKernel(int from, int to, const std::atomic<bool>* stop);
