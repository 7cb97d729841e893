#pragma once

#include <juce_events/juce_events.h>
#include <functional>

// A repeating message-thread timer that hands its tick to a callback. The
// processor uses it to pick up what the audio thread signalled through
// atomics, and schedules the follow-up work from the message thread.
class MessageThreadPoller : private juce::Timer
{
public:
    static constexpr int intervalMs = 1;

    explicit MessageThreadPoller (std::function<void()> onTick);
    ~MessageThreadPoller() override;

    void start();
    void stop();
    bool isRunning() const noexcept { return isTimerRunning(); }

private:
    void timerCallback() override;

    std::function<void()> tick;
};
