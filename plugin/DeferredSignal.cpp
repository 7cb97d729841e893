/*
 * Holds one atomic millisecond stamp: a later raise overwrites an earlier one, and a take swaps in
 * 0, so one mark is consumed only once.
 */
#include "plugin/DeferredSignal.h"

namespace
{
    int remainingDelay (juce::uint32 raisedAt, juce::uint32 now, int delayMs) noexcept
    {
        // A raise stamped after `now` was read counts as just raised.
        const auto elapsed = (juce::int32) (now - raisedAt);
        // With delayMs 100, a raise at 1000 taken at 1030 leaves 70; at 1200 the elapsed time is
        // clamped to 100 and the result is 1.
        const auto left = (juce::int64) delayMs - juce::jlimit (0, delayMs, (int) elapsed);
        return (int) juce::jmax ((juce::int64) 1, left);
    }
}

void DeferredSignal::raise() noexcept
{
    raiseAt (juce::Time::getMillisecondCounter());
}

void DeferredSignal::raiseAt (juce::uint32 millisecondCounter) noexcept
{
    // A counter reading of 0 would look like no raise, so it is stored as 1.
    stamp.store (juce::jmax ((juce::uint32) 1, millisecondCounter), std::memory_order_release);
}

bool DeferredSignal::take (int delayMs, int& remainingMs) noexcept
{
    const auto raisedAt = stamp.exchange (0, std::memory_order_acq_rel);
    if (raisedAt == 0)
        return false;

    remainingMs = remainingDelay (raisedAt, juce::Time::getMillisecondCounter(), delayMs);
    return true;
}

bool DeferredSignal::take (int delayMs, int& remainingMs, juce::uint32 now) noexcept
{
    const auto raisedAt = stamp.exchange (0, std::memory_order_acq_rel);
    if (raisedAt == 0)
        return false;

    remainingMs = remainingDelay (raisedAt, now, delayMs);
    return true;
}
