/*
 * Stores each distinct string once, the empty one first, so interning "" returns the same pointer
 * as empty().
 */
#include "plugin/ControllerIdPool.h"

ControllerIdPool::ControllerIdPool()
{
    ids.emplace_back();
    emptyId = &ids.back();
}

const juce::String* ControllerIdPool::intern (const juce::String& id)
{
    for (auto& pooled : ids)
        if (pooled == id)
            return &pooled;

    ids.push_back (id);
    return &ids.back();
}
