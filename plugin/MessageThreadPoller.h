#pragma once

#include "plugin/MessageThreadWaker.h"
#include <juce_events/juce_events.h>
#include <atomic>
#include <functional>
#include <vector>

// One message-thread poll for every processor in the process (shared through
// juce::SharedResourcePointer). The audio thread only raises lock-free signals
// and calls wake(); the poller picks the signals up on the message thread,
// where the follow-up timers can be started.
//
// It polls at a screen's pace while a client reports work in flight and for a
// short quiet spell after it, then goes idle: an idle poller runs only a slow
// beat (which notices an editor that opened), and wake() makes it busy again.
// Where the platform offers no lock-free wake, it never goes idle.
class MessageThreadPoller : private juce::Timer
{
public:
    static constexpr int busyIntervalMs = 15;
    static constexpr int idleIntervalMs = 250;
    static constexpr int quietPollsBeforeIdle = 10;

    // A client's poll: message thread; returns whether it has work in flight.
    using Poll = std::function<bool()>;

    // Keeps a client's poll registered for the registration's life.
    class Registration
    {
    public:
        Registration (MessageThreadPoller& poller, Poll poll);
        ~Registration();

    private:
        friend class MessageThreadPoller;
        MessageThreadPoller& owner;
        Poll poll;

        JUCE_DECLARE_NON_COPYABLE (Registration)
    };

    MessageThreadPoller();
    ~MessageThreadPoller() override;

    // Any thread; real-time safe (no lock, no allocation, no blocking call):
    // a poll follows within busyIntervalMs, idle or not.
    void wake() noexcept;

    // Message thread: polls at the busy pace for at least the given time.
    // JUCE's timer thread counts a timer started while it sleeps (up to
    // 100 ms when nothing is due) from its last wake, so it can fire that
    // much early; the busy pace keeps the timers of an editor in use true.
    void keepBusyFor (int milliseconds);

    bool isBusy() const noexcept { return busy.load(); }
    int getCurrentIntervalMs() const { return getTimerInterval(); }

private:
    void timerCallback() override;
    void woken();
    bool pollClients();
    void enterBusy();
    void enterIdle();

    juce::CriticalSection clientLock;
    std::vector<Registration*> clients;
    // True while a poll is due within busyIntervalMs: wake() then writes nothing.
    std::atomic<bool> busy { false };
    int quietPolls = 0;
    juce::uint32 busyUntil = 0;
    MessageThreadWaker waker { [this] { woken(); } };

    JUCE_DECLARE_NON_COPYABLE (MessageThreadPoller)
};
