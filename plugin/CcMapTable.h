#pragma once

#include "plugin/ControllerIdPool.h"
#include <array>
#include <atomic>

// Parameter ids indexed by MIDI controller number 0..127 ("" = unassigned).
// Each entry is swapped as a whole, so a reader on another thread sees either
// the old or the new id; the ids themselves live in a shared ControllerIdPool.
class CcMapTable
{
public:
    static constexpr int numControllers = 128;

    explicit CcMapTable (ControllerIdPool& pool);

    // The id of controller `cc`; "" for an unassigned or out-of-range number.
    juce::String operator[] (int cc) const;

    // Audio-thread read: the pooled id, valid for the pool's lifetime.
    const juce::String& idRef (int cc) const noexcept;
    const juce::String* pooledId (int cc) const noexcept;

    // Message thread: assigns `id` (interned first). Out-of-range numbers are ignored.
    void set (int cc, const juce::String& id);

    // Any thread: assigns an id that is already pooled.
    void setPooled (int cc, const juce::String* pooled) noexcept;

    // Lowest controller number assigned to `id`, or -1.
    int findFirst (const juce::String& id) const;

    // Message thread: takes every entry of `other` (which must share this pool).
    void copyFrom (const CcMapTable& other) noexcept;

    // Message thread: the entries of `newIds` (index = controller) replace the table.
    void assignAll (const std::array<juce::String, numControllers>& newIds);

    ControllerIdPool& getPool() const noexcept { return pool; }

private:
    ControllerIdPool& pool;
    std::array<std::atomic<const juce::String*>, numControllers> entries;

    JUCE_DECLARE_NON_COPYABLE (CcMapTable)
};
