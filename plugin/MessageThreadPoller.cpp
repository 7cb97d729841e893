#include "plugin/MessageThreadPoller.h"

MessageThreadPoller::Registration::Registration (MessageThreadPoller& poller, Poll pollToRun)
    : owner (poller), poll (std::move (pollToRun))
{
    const juce::ScopedLock lock (owner.clientLock);
    owner.clients.push_back (this);
}

MessageThreadPoller::Registration::~Registration()
{
    // Waits for a poll in progress on the message thread to finish with this client.
    const juce::ScopedLock lock (owner.clientLock);
    owner.clients.erase (std::remove (owner.clients.begin(), owner.clients.end(), this), owner.clients.end());
}

MessageThreadPoller::MessageThreadPoller()
{
    if (waker.isAvailable())
        enterIdle();
    else
        enterBusy();
}

MessageThreadPoller::~MessageThreadPoller()
{
    stopTimer();
}

void MessageThreadPoller::wake() noexcept
{
    if (! busy.exchange (true))
        waker.wake();
}

void MessageThreadPoller::keepBusyFor (int milliseconds)
{
    quietPolls = 0;
    busyUntil = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, milliseconds);
    enterBusy();
}

void MessageThreadPoller::woken()
{
    // The poll itself waits for the timer: JUCE's timer thread counts a timer
    // started while it sleeps from its last wake, so the clients' timers start
    // true only from inside a timer callback, when that thread has just woken.
    quietPolls = 0;
    enterBusy();
}

void MessageThreadPoller::timerCallback()
{
    if (pollClients())
    {
        quietPolls = 0;
        enterBusy();
    }
    else if (busy.load() && waker.isAvailable() && ++quietPolls >= quietPollsBeforeIdle
             && (juce::int32) (juce::Time::getMillisecondCounter() - busyUntil) >= 0)
    {
        enterIdle();
    }
}

bool MessageThreadPoller::pollClients()
{
    const juce::ScopedLock lock (clientLock);
    bool working = false;
    for (auto* client : clients)
        working = client->poll() || working;
    return working;
}

void MessageThreadPoller::enterBusy()
{
    busy.store (true);
    if (getTimerInterval() != busyIntervalMs)
        startTimer (busyIntervalMs);
}

void MessageThreadPoller::enterIdle()
{
    quietPolls = 0;
    busy.store (false);
    std::atomic_thread_fence (std::memory_order_seq_cst);
    startTimer (idleIntervalMs);

    // A signal raised after the last poll but before `busy` fell woke no one: look once more.
    if (pollClients())
        enterBusy();
}
