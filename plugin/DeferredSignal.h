#pragma once

#include <juce_core/juce_core.h>
#include <atomic>

// A lock-free "something happened at time t" mark. Any thread may raise it;
// the message thread takes it and schedules the follow-up work there, so a
// real-time thread never has to start a timer itself.
class DeferredSignal
{
public:
    // Real-time safe: records the current millisecond counter.
    void raise() noexcept;
    void raiseAt (juce::uint32 millisecondCounter) noexcept;

    // Clears the mark. Returns false when nothing was raised, else true and
    // the delay left from `delayMs` measured from the latest raise (at least 1 ms).
    bool take (int delayMs, int& remainingMs) noexcept;
    bool take (int delayMs, int& remainingMs, juce::uint32 now) noexcept;

    bool isRaised() const noexcept { return stamp.load (std::memory_order_acquire) != 0; }

private:
    std::atomic<juce::uint32> stamp { 0 };   // 0 = not raised
};
