#pragma once

#include <juce_core/juce_core.h>

// The pending extra hits of a rolled step. A roll of r plays r hits in all,
// evenly spaced and alike, so the first due sample, the spacing and the number
// left describe the ones still to come.
class RollQueue
{
public:
    struct Hit
    {
        int gate = 0;          // samples
        float velocity = 0.0f;
        int note = 0;
    };

    void clear() noexcept { remaining = 0; }
    bool empty() const noexcept { return remaining == 0; }

    // `count` hits of `hit`, the first at absolute sample `firstDue`, then every `spacing` samples.
    void start (juce::int64 firstDue, juce::int64 spacing, int count, const Hit& hit) noexcept
    {
        nextDue = firstDue;
        interval = spacing;
        remaining = juce::jmax (0, count);
        pending = hit;
    }

    juce::int64 due() const noexcept { return nextDue; }
    const Hit& front() const noexcept { return pending; }
    void pop() noexcept
    {
        if (remaining > 0)
        {
            --remaining;
            nextDue += interval;
        }
    }

private:
    Hit pending;
    juce::int64 nextDue = 0;
    juce::int64 interval = 1;
    int remaining = 0;
};
