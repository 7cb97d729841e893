#include "plugin/MessageThreadPoller.h"

MessageThreadPoller::MessageThreadPoller (std::function<void()> onTick)
    : tick (std::move (onTick))
{
}

MessageThreadPoller::~MessageThreadPoller()
{
    stopTimer();
}

void MessageThreadPoller::start()  { startTimer (intervalMs); }
void MessageThreadPoller::stop()   { stopTimer(); }

void MessageThreadPoller::timerCallback()
{
    if (tick)
        tick();
}
