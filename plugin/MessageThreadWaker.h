#pragma once

#include <juce_events/juce_events.h>
#include <functional>
#include <memory>

// Lets any thread, the audio thread included, wake the message thread without
// a lock, an allocation or a call that can block: on Linux one non-blocking
// write to an eventfd that the message loop watches. Where no such descriptor
// exists, isAvailable() is false and the owner has to poll instead.
class MessageThreadWaker
{
public:
    // `onWake` runs on the message thread, once for any number of wake() calls
    // made since it last ran.
    explicit MessageThreadWaker (std::function<void()> onWake);
    ~MessageThreadWaker();

    bool isAvailable() const noexcept { return descriptor >= 0; }

    // Any thread; real-time safe.
    void wake() noexcept;

private:
    // The message loop may still hold a copy of the descriptor's callback while
    // the waker goes away on another thread: the callback reaches the waker only
    // through this link, which the destructor cuts first.
    struct Link
    {
        juce::CriticalSection lock;
        MessageThreadWaker* waker = nullptr;
    };

    void drain();

    std::function<void()> callback;
    std::shared_ptr<Link> link;
    int descriptor = -1;

    JUCE_DECLARE_NON_COPYABLE (MessageThreadWaker)
};
