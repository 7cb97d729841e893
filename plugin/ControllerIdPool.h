#pragma once

#include <juce_core/juce_core.h>
#include <deque>

// Interned parameter ids for the controller tables. The audio thread reads and
// swaps ids by pointer; the pool keeps every string alive for its own lifetime,
// so the audio thread never drops the last reference to one.
class ControllerIdPool
{
public:
    ControllerIdPool();

    // Message thread only. Returns the pooled copy of `id`; equal ids share one entry.
    const juce::String* intern (const juce::String& id);

    // The pooled empty id ("" = unassigned).
    const juce::String* empty() const noexcept { return emptyId; }

    int size() const noexcept { return (int) ids.size(); }

private:
    std::deque<juce::String> ids;   // a deque never moves its elements when it grows
    const juce::String* emptyId = nullptr;

    JUCE_DECLARE_NON_COPYABLE (ControllerIdPool)
};
