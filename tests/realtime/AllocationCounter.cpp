/*
 * Replaces the C allocation functions for the whole binary, counts calls on threads that asked for
 * it, and forwards to glibc's internal entry points. Those names avoid a call back into the
 * replacements.
 */
#include "tests/realtime/AllocationCounter.h"
#include <cstdlib>
#include <cstring>
#include <malloc.h>

extern "C"
{
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void __libc_free (void*);
    void* __libc_memalign (std::size_t, std::size_t);
}

namespace
{
    thread_local bool counting = false;
    thread_local std::size_t count = 0;

    // Must not allocate, or it would call itself through malloc.
    inline void note() noexcept
    {
        if (counting)
            ++count;
    }
}

// The count is cleared before counting starts and stays readable until the next scope on this
// thread.
ScopedAllocationCount::ScopedAllocationCount()  { count = 0; counting = true; }
ScopedAllocationCount::~ScopedAllocationCount() { counting = false; }
std::size_t ScopedAllocationCount::calls() const { return count; }

extern "C"
{
    void* malloc (std::size_t size)                    { note(); return __libc_malloc (size); }
    void* calloc (std::size_t n, std::size_t size)     { note(); return __libc_calloc (n, size); }
    void* realloc (void* p, std::size_t size)          { note(); return __libc_realloc (p, size); }
    // Freeing null does no heap work, so it is not counted.
    void free (void* p)                                { if (p != nullptr) note(); __libc_free (p); }
    void* memalign (std::size_t a, std::size_t size)   { note(); return __libc_memalign (a, size); }
    void* aligned_alloc (std::size_t a, std::size_t size) { note(); return __libc_memalign (a, size); }

    int posix_memalign (void** out, std::size_t a, std::size_t size)
    {
        note();
        *out = __libc_memalign (a, size);
        // Failure is reported by the return value, not by the pointer alone.
        return *out != nullptr ? 0 : 12;
    }
}
