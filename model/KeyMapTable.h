#pragma once

#include "model/IdIndex.h"
#include "model/RelaxedAtomic.h"
#include <juce_data_structures/juce_data_structures.h>
#include <array>
#include <atomic>

// Per MIDI note a key code for the grid mode (and a kept Euclidean map that
// never acts), loaded from the key-map tree of the settings state.
//
// The engine polls `takeGridChange()` and then copies the grid codes; the
// codes are stored before the flag is raised (release/acquire), so a copy
// never sees a table older than the flag it cleared.
class KeyMapTable
{
public:
    static constexpr int numNotes = 128;
    static constexpr int numIds = 2 * numNotes;

    // What a grid code does when its note arrives.
    struct Action
    {
        enum class Kind
        {
            none,
            trackSnapshot,        // select `snapshot` on track `target`
            toggleMute,           // toggle track `target`'s mute
            toggleSolo,           // toggle track `target`'s solo
            allTracksSnapshot,    // select `snapshot` on every track
            chainerSnapshot       // select `snapshot` on chainer `target`
        };

        Kind kind = Kind::none;
        int target = -1;     // 0-based track or chainer
        int snapshot = -1;   // 0..7

        bool operator== (const Action& other) const noexcept
        {
            return kind == other.kind && target == other.target && snapshot == other.snapshot;
        }
    };

    // 1..80 act on track (code - 1) / 10; 81..88 on all tracks; 89..152 on
    // chainer (code - 89) / 8; anything else does nothing.
    static Action decodeGridCode (int code) noexcept;

    KeyMapTable();

    // "key" i for notes 0..127, then "ekey" i.
    void buildIdList();

    // Reads "key" i and "ekey" i (a missing property reads 0) when the tree is
    // valid; raises both changed flags either way.
    void loadFromTree (const juce::ValueTree& tree);

    // Sets the code the id names (value truncated) and raises its flag.
    // Returns false, changing nothing, for an id not in the list.
    bool applyValue (const juce::String& id, float value);

    int positionOf (const juce::String& id) const noexcept { return index.positionOf (id); }

    // Audio thread: true once after the grid codes changed.
    bool takeGridChange() noexcept { return gridChanged.exchange (false, std::memory_order_acquire); }
    void copyGridCodes (std::array<int, numNotes>& destination) const noexcept;

    juce::StringArray ids;
    std::array<RelaxedAtomic<int>, numNotes> gridCodes;
    std::array<RelaxedAtomic<int>, numNotes> euclidCodes;
    std::atomic<bool> gridChanged { false };
    std::atomic<bool> euclidChanged { false };

private:
    IdIndex index;

    JUCE_DECLARE_NON_COPYABLE (KeyMapTable)
};
