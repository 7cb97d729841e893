#pragma once

#include <cstddef>

// Counts heap calls (malloc, calloc, realloc, free and their aligned forms) made
// by the calling thread while a ScopedAllocationCount is alive. The counting
// replacements of the C allocation functions live in AllocationCounter.cpp, so
// this file is linked only into the real-time test binary.
class ScopedAllocationCount
{
public:
    ScopedAllocationCount();
    ~ScopedAllocationCount();

    std::size_t calls() const;
};
