#pragma once

#include <cstddef>

// Counts the calls that can make the calling thread wait: mutex, read-write and
// spin locks, condition and semaphore waits, sleeps, polls and joins, made
// while a ScopedBlockingCallCount is alive on that thread. Scopes nest: each
// one counts the calls made during its own life. The replacements live in
// BlockingCallCounter.cpp and forward to the C library, so this file is linked
// only into the real-time test binary.
class ScopedBlockingCallCount
{
public:
    ScopedBlockingCallCount();
    ~ScopedBlockingCallCount();

    std::size_t calls() const;
    // The function the first counted call went to, for the failure message.
    const char* firstCall() const;

private:
    std::size_t start = 0;
};
