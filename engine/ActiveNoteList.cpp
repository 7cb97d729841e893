#include "engine/ActiveNoteList.h"
#include <cmath>

int ActiveNoteList::velocityByte (float velocity) noexcept
{
    const float scaled = velocity * 127.0f;
    if (! (scaled > 0.0f))
        return 0;
    if (scaled >= 127.0f)
        return 127;
    return (int) std::nearbyint (scaled);   // ties to even in the default rounding mode
}

int ActiveNoteList::channelByte (int channel) noexcept
{
    return juce::jlimit (0, 15, channel - 1);
}

void ActiveNoteList::updateEarliestEnd() noexcept
{
    juce::int64 earliest = silent;
    for (const auto end : ends)
        earliest = end < earliest ? end : earliest;
    earliestEnd = earliest;
}

void ActiveNoteList::endSelected (BlockEventList& out, Selection& selected, int numSelected,
                                  juce::int64 latestSample, juce::int64 blockStart)
{
    for (int i = 1; i < numSelected; ++i)
        for (int j = i; j > 0 && orders[(size_t) selected[(size_t) j]] < orders[(size_t) selected[(size_t) j - 1]]; --j)
            std::swap (selected[(size_t) j], selected[(size_t) j - 1]);

    const juce::int64 latest = latestSample - blockStart;
    for (int i = 0; i < numSelected; ++i)
    {
        const auto slot = (size_t) selected[(size_t) i];
        const juce::int64 end = ends[slot] - blockStart;
        const juce::int64 sample = end < 0 ? 0 : (end > latest ? latest : end);
        out.add ((int) sample, offStatus[slot], noteBytes[slot], 0);
        freeSlot (slot);
    }
}

void ActiveNoteList::freeSlot (size_t slot) noexcept
{
    if (heldCells[slot] >= 0)
        holders[(size_t) heldCells[slot]] = -1;
    heldCells[slot] = -1;
    ends[slot] = silent;
    keys[slot] = noKey;
    --count;
}

int ActiveNoteList::holderOf (int note, int channelIndex) const noexcept
{
    const int cell = cellOf (note, channelIndex);
    if (cell >= 0)
        return holders[(size_t) cell];
    const juce::int64 key = keyOf (note, channelIndex);
    for (int i = 0; i < numTracks; ++i)
        if (keys[(size_t) i] == key)
            return i;
    return -1;
}

void ActiveNoteList::startNote (BlockEventList& out, int note, juce::int64 end, float velocity,
                                int channel, int track, juce::int64 start,
                                juce::int64 blockStart, int numSamples)
{
    if (numSamples <= 0)
        return;

    const int slot = juce::jlimit (0, numTracks - 1, track);
    const juce::int64 startSample = juce::jlimit (blockStart, blockStart + numSamples - 1, start);
    const int channelIndex = channelByte (channel);
    const juce::int64 key = keyOf (note, channelIndex);

    // Cut the track's own note and the same note on the same channel, at the new note's sample
    // (or at their own end when that comes first).
    Selection cut;
    int numCut = 0;
    if (keys[(size_t) slot] != noKey)
        cut[(size_t) numCut++] = slot;
    const int holder = holderOf (note, channelIndex);
    if (holder >= 0 && holder != slot)
        cut[(size_t) numCut++] = holder;
    if (numCut > 0)
    {
        endSelected (out, cut, numCut, startSample, blockStart);
        updateEarliestEnd();
    }

    out.add ((int) (startSample - blockStart), (juce::uint8) (0x90 | channelIndex), (juce::uint8) (note & 0x7F),
             (juce::uint8) velocityByte (velocity));
    ends[(size_t) slot] = end;
    keys[(size_t) slot] = key;
    heldCells[(size_t) slot] = cellOf (note, channelIndex);
    if (heldCells[(size_t) slot] >= 0)
        holders[(size_t) heldCells[(size_t) slot]] = (juce::int8) slot;
    offStatus[(size_t) slot] = (juce::uint8) (0x80 | channelIndex);
    noteBytes[(size_t) slot] = (juce::uint8) (note & 0x7F);
    orders[(size_t) slot] = nextOrder++;
    ++count;
    earliestEnd = end < earliestEnd ? end : earliestEnd;
}

void ActiveNoteList::endDueNotes (BlockEventList& out, juce::int64 time, juce::int64 blockStart)
{
    // One pass finds the notes that end and the earliest end of those that go on.
    Selection ending;
    int numEnding = 0;
    juce::int64 earliest = silent;
    for (int i = 0; i < numTracks; ++i)
    {
        const auto e = ends[(size_t) i];
        if (e < time)
            ending[(size_t) numEnding++] = i;
        else if (e < earliest)
            earliest = e;
    }
    endSelected (out, ending, numEnding, time - 1, blockStart);
    earliestEnd = earliest;
}

void ActiveNoteList::stopAll (BlockEventList& out, int numSamples)
{
    if (numSamples <= 0)
        return;
    Selection all;
    int numAll = 0;
    for (int i = 0; i < numTracks; ++i)
        if (keys[(size_t) i] != noKey)
            all[(size_t) numAll++] = i;
    // Every note ends at the last sample, whatever its gate.
    for (int i = 0; i < numAll; ++i)
        ends[(size_t) all[(size_t) i]] = silent - 1;
    endSelected (out, all, numAll, numSamples - 1, 0);
    earliestEnd = silent;
}
