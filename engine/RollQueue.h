#pragma once

#include <juce_core/juce_core.h>
#include <array>

// The pending extra hits of a rolled step, first due first. A roll of r plays
// r hits in all, so at most seven wait here.
class RollQueue
{
public:
    struct Hit
    {
        juce::int64 due = 0;   // absolute sample
        int gate = 0;          // samples
        float velocity = 0.0f;
        int note = 0;
    };

    static constexpr int capacity = 8;

    void clear() noexcept { head = count = 0; }
    bool empty() const noexcept { return count == head; }
    void push (const Hit& hit) noexcept
    {
        if (count < capacity)
            hits[(size_t) count++] = hit;
    }
    const Hit& front() const noexcept { return hits[(size_t) head]; }
    void pop() noexcept
    {
        if (++head >= count)
            clear();
    }

private:
    std::array<Hit, capacity> hits {};
    int head = 0;
    int count = 0;
};
