/*
 * Turns calls from any thread into a callback on the message loop through an eventfd counter. A
 * wake adds 1, the loop finds the descriptor readable, and its handler locks the shared link and
 * drains the waker, which runs the callback. The destructor cuts the link under the same lock
 * before it unregisters and closes the descriptor.
 */
#include "plugin/MessageThreadWaker.h"

#if JUCE_LINUX || JUCE_BSD
 #include <sys/eventfd.h>
 #include <unistd.h>
#endif

MessageThreadWaker::MessageThreadWaker (std::function<void()> onWake)
    : callback (std::move (onWake)), link (std::make_shared<Link>())
{
    link->waker = this;

   #if JUCE_LINUX || JUCE_BSD
    // The loop that watches descriptors comes with the message manager.
    juce::MessageManager::getInstance();
    descriptor = eventfd (0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (descriptor >= 0)
    {
        juce::LinuxEventLoop::registerFdCallback (descriptor, [weak = std::weak_ptr<Link> (link)] (int)
        {
            if (auto shared = weak.lock())
            {
                const juce::ScopedLock lock (shared->lock);
                if (shared->waker != nullptr)
                    shared->waker->drain();
            }
        });
    }
   #endif
}

MessageThreadWaker::~MessageThreadWaker()
{
    {
        // Waits for a drain running on another thread; a handler that comes later finds null and
        // does nothing.
        const juce::ScopedLock lock (link->lock);
        link->waker = nullptr;
    }

   #if JUCE_LINUX || JUCE_BSD
    if (descriptor >= 0)
    {
        juce::LinuxEventLoop::unregisterFdCallback (descriptor);
        close (descriptor);
    }
   #endif
}

void MessageThreadWaker::wake() noexcept
{
   #if JUCE_LINUX || JUCE_BSD
    if (descriptor >= 0)
    {
        // A counter too full to add to is readable already, so a failed write loses no wake.
        const eventfd_t one = 1;
        [[maybe_unused]] const auto written = write (descriptor, &one, sizeof (one));
    }
   #endif
}

void MessageThreadWaker::drain()
{
   #if JUCE_LINUX || JUCE_BSD
    eventfd_t count = 0;
    // One read returns the whole count and zeroes it, so three wakes give one callback. Reading
    // first lets a wake during the callback trigger another.
    [[maybe_unused]] const auto taken = read (descriptor, &count, sizeof (count));
   #endif

    if (callback)
        callback();
}
