/*
 * Maps each controller number to a string pointer held in its own atomic. Writers store a pooled
 * pointer with release and readers load it with acquire, so the string behind it is fully visible
 * to them. The constructor fills every entry and null is refused later, so a read can dereference
 * without a check.
 */
#include "plugin/CcMapTable.h"

CcMapTable::CcMapTable (ControllerIdPool& idPool)
    : pool (idPool)
{
    for (auto& entry : entries)
        entry.store (pool.empty(), std::memory_order_relaxed);
}

juce::String CcMapTable::operator[] (int cc) const
{
    return idRef (cc);
}

const juce::String* CcMapTable::pooledId (int cc) const noexcept
{
    if (! juce::isPositiveAndBelow (cc, numControllers))
        return pool.empty();

    return entries[(size_t) cc].load (std::memory_order_acquire);
}

const juce::String& CcMapTable::idRef (int cc) const noexcept
{
    return *pooledId (cc);
}

void CcMapTable::set (int cc, const juce::String& id)
{
    if (juce::isPositiveAndBelow (cc, numControllers))
        setPooled (cc, pool.intern (id));
}

void CcMapTable::setPooled (int cc, const juce::String* pooled) noexcept
{
    if (juce::isPositiveAndBelow (cc, numControllers) && pooled != nullptr)
        entries[(size_t) cc].store (pooled, std::memory_order_release);
}

int CcMapTable::findFirst (const juce::String& id) const
{
    for (int cc = 0; cc < numControllers; ++cc)
        if (idRef (cc) == id)
            return cc;

    return -1;
}

void CcMapTable::copyFrom (const CcMapTable& other) noexcept
{
    // Only pointers are taken over, so entries from another pool would dangle once that pool is
    // gone.
    jassert (&other.pool == &pool);

    for (int cc = 0; cc < numControllers; ++cc)
        setPooled (cc, other.pooledId (cc));
}

void CcMapTable::assignAll (const std::array<juce::String, numControllers>& newIds)
{
    std::array<const juce::String*, numControllers> pooled {};
    // Interning may allocate, so it is finished before the first store; a concurrent reader can
    // still meet a mix of old and new entries.
    for (size_t cc = 0; cc < pooled.size(); ++cc)
        pooled[cc] = pool.intern (newIds[cc]);

    for (size_t cc = 0; cc < pooled.size(); ++cc)
        entries[cc].store (pooled[cc], std::memory_order_release);
}
