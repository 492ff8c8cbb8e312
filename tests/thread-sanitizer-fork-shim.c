/* Loaded into the test programs by tests/run-thread-sanitizer.sh.
 *
 * QProcess (Qt 6.4) starts a program with clone(CLONE_VM | CLONE_VFORK)
 * called from libQt6Core. The thread sanitizer's clone interceptor handles
 * every clone like a fork, and its bookkeeping for the new child, done in
 * memory that such a child shares with its parent, lands in the parent: the
 * starting thread's reads, writes and locks are ignored from then on (its
 * hand-overs to other threads then read as races) and the process counts
 * as forked while other threads ran, so the next thread start ends it
 * ("starting new threads after multi-threaded fork is not supported").
 *
 * This clone, found before the sanitizer's, drops CLONE_VM and CLONE_VFORK
 * from such a call and hands it on: the child gets memory of its own, as
 * after fork, and Qt's start of the program works as before (it learns of a
 * failed exec through a pipe, not through shared memory). Nothing else
 * changes; the program under test is built exactly as without it. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <sched.h>
#include <stdarg.h>
#include <sys/types.h>

typedef int (*CloneFunction)(int (*)(void*), void*, int, void*, ...);

int clone(int (*function)(void*), void* stack, int flags, void* argument, ...)
{
    static CloneFunction next;
    va_list rest;
    va_start(rest, argument);
    pid_t* parentTid = va_arg(rest, pid_t*);
    void* tls = va_arg(rest, void*);
    pid_t* childTid = va_arg(rest, pid_t*);
    va_end(rest);
    if (!next)
        next = (CloneFunction)dlsym(RTLD_NEXT, "clone");
    if ((flags & CLONE_VM) && (flags & CLONE_VFORK))
        flags &= ~(CLONE_VM | CLONE_VFORK);
    return next(function, stack, flags, argument, parentTid, tls, childTid);
}
