/*
 * Defines functions with the names of the C library's waiting calls, so calls from the program
 * arrive here first. Each one notes its name in thread-local counters, finds the real function
 * through the dynamic linker and passes the arguments on. ScopedBlockingCallCount turns the noting
 * on for its own thread and reads the difference in the running total.
 */
#include "tests/realtime/BlockingCallCounter.h"
#include <atomic>
#include <dlfcn.h>
#include <poll.h>
#include <pthread.h>
#include <semaphore.h>
#include <sys/epoll.h>
#include <sys/select.h>
#include <time.h>
#include <unistd.h>

namespace
{
    thread_local int depth = 0;
    thread_local std::size_t total = 0;
    thread_local const char* first = nullptr;

    // Does nothing outside a scope. It keeps only the pointer to the name, which is a string
    // literal from the macro and so stays valid.
    void note (const char* name) noexcept
    {
        if (depth == 0)
            return;
        if (first == nullptr)
            first = name;
        ++total;
    }

    // The C library's function of that name, looked up once. Only a plain
    // atomic guards the lookup: a function-local static could itself lock.
    template <typename Function>
    Function* next (std::atomic<Function*>& slot, const char* name, const char* version = nullptr) noexcept
    {
        // Two threads may both find the slot empty and look the name up; they store the same
        // address, so no lock is needed.
        auto* f = slot.load (std::memory_order_acquire);
        if (f == nullptr)
        {
            // RTLD_NEXT searches the libraries after this binary, which skips the replacement
            // itself; a plain lookup could find it again and recurse forever.
            void* symbol = version != nullptr ? dlvsym (RTLD_NEXT, name, version) : dlsym (RTLD_NEXT, name);
            f = reinterpret_cast<Function*> (symbol);
            slot.store (f, std::memory_order_release);
        }
        return f;
    }
}

// Counts the call, then hands it to the C library's function (of a given
// symbol version where the library keeps more than one).
#define QOVREL_FORWARD(name, version)                             \
    static std::atomic<decltype (::name)*> real { nullptr };     \
    note (#name);                                                 \
    return next (real, #name, version)

ScopedBlockingCallCount::ScopedBlockingCallCount()
{
    // Only the outermost scope clears the name, so firstCall inside a nested scope may report a
    // call made before it began.
    if (depth++ == 0)
        first = nullptr;
    // The total is never reset. If it stands at 5 here and two calls follow, calls() gives 7 - 5 =
    // 2, and an enclosing scope counts those two as well.
    start = total;
}

ScopedBlockingCallCount::~ScopedBlockingCallCount() { --depth; }
std::size_t ScopedBlockingCallCount::calls() const  { return total - start; }
const char* ScopedBlockingCallCount::firstCall() const { return first != nullptr ? first : "none"; }

extern "C"
{
    int pthread_mutex_lock (pthread_mutex_t* m) noexcept                     { QOVREL_FORWARD (pthread_mutex_lock, nullptr) (m); }
    int pthread_mutex_timedlock (pthread_mutex_t* m, const timespec* t) noexcept { QOVREL_FORWARD (pthread_mutex_timedlock, nullptr) (m, t); }
    int pthread_rwlock_rdlock (pthread_rwlock_t* l) noexcept                 { QOVREL_FORWARD (pthread_rwlock_rdlock, nullptr) (l); }
    int pthread_rwlock_wrlock (pthread_rwlock_t* l) noexcept                 { QOVREL_FORWARD (pthread_rwlock_wrlock, nullptr) (l); }
    int pthread_spin_lock (pthread_spinlock_t* l) noexcept                   { QOVREL_FORWARD (pthread_spin_lock, nullptr) (l); }
    // The condition waits ask for a symbol version by name, so that they match the pthread_cond_t
    // layout the callers were built with.
    int pthread_cond_wait (pthread_cond_t* c, pthread_mutex_t* m)            { QOVREL_FORWARD (pthread_cond_wait, "GLIBC_2.3.2") (c, m); }
    int pthread_cond_timedwait (pthread_cond_t* c, pthread_mutex_t* m, const timespec* t) { QOVREL_FORWARD (pthread_cond_timedwait, "GLIBC_2.3.2") (c, m, t); }
    int pthread_join (pthread_t t, void** result)                            { QOVREL_FORWARD (pthread_join, nullptr) (t, result); }
    int sem_wait (sem_t* s)                                                  { QOVREL_FORWARD (sem_wait, nullptr) (s); }
    int sem_timedwait (sem_t* s, const timespec* t)                          { QOVREL_FORWARD (sem_timedwait, nullptr) (s, t); }
    int nanosleep (const timespec* t, timespec* left)                        { QOVREL_FORWARD (nanosleep, nullptr) (t, left); }
    int clock_nanosleep (clockid_t c, int flags, const timespec* t, timespec* left) { QOVREL_FORWARD (clock_nanosleep, nullptr) (c, flags, t, left); }
    int usleep (useconds_t us)                                               { QOVREL_FORWARD (usleep, nullptr) (us); }
    int poll (pollfd* fds, nfds_t n, int timeout)                            { QOVREL_FORWARD (poll, nullptr) (fds, n, timeout); }
    int select (int n, fd_set* r, fd_set* w, fd_set* e, timeval* t)          { QOVREL_FORWARD (select, nullptr) (n, r, w, e, t); }
    int epoll_wait (int fd, epoll_event* events, int n, int timeout)         { QOVREL_FORWARD (epoll_wait, nullptr) (fd, events, n, timeout); }
}
