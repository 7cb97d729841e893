/*
 * Ends notes and keeps the per-slot tables consistent while doing so. The note-offs go through
 * endSelected, which sorts them, clamps them into the block and frees their slots but leaves
 * earliestEnd alone. Each caller must therefore bring earliestEnd up to date itself, or
 * endNotesBefore would test a stale value.
 */
#include "engine/ActiveNoteList.h"
#include <cmath>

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
        // With a block start of 1000 and a latest sample of 1063, an end of 1010 goes out at 10,
        // an overdue 990 at 0 and a later 1100 at 63.
        const juce::int64 sample = end < 0 ? 0 : (end > latest ? latest : end);
        out.add ((int) sample, (juce::uint8) (0x80 | channels[slot]), (juce::uint8) (notes[slot] & 0x7F), 0);
        freeSlot (slot);
    }
}

void ActiveNoteList::freeSlot (size_t slot) noexcept
{
    const int cell = cellOf (notes[slot], channels[slot]);
    if (cell >= 0)
        holders[(size_t) cell] = -1;
    ends[slot] = silent;
    --count;
}

int ActiveNoteList::slotSounding (int note, int channelIndex) const noexcept
{
    for (int i = 0; i < numTracks; ++i)
        if (sounding (i) && notes[(size_t) i] == note && channels[(size_t) i] == channelIndex)
            return i;
    return -1;
}

void ActiveNoteList::cutForNewNote (BlockEventList& out, int slot, int holder,
                                    juce::int64 startSample, juce::int64 blockStart)
{
    // At the new note's sample, or at their own end when that comes first.
    Selection cut;
    int numCut = 0;
    if (sounding (slot))
        cut[(size_t) numCut++] = slot;
    // When a track repeats its own note, holder and slot are the same; adding it twice would send
    // two note-offs and lower count twice.
    if (holder >= 0 && holder != slot)
        cut[(size_t) numCut++] = holder;
    endSelected (out, cut, numCut, startSample, blockStart);
    updateEarliestEnd();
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
        const bool due = e < time;
        // The index is written for every slot but kept only if the note is due. A free slot holds
        // the largest value, so it is never due and never the earliest.
        ending[(size_t) numEnding] = i;
        numEnding += due ? 1 : 0;
        const auto goesOn = due ? silent : e;
        earliest = goesOn < earliest ? goesOn : earliest;
    }
    endSelected (out, ending, numEnding, time - 1, blockStart);
    earliestEnd = earliest;
}

void ActiveNoteList::holdTime (BlockEventList& out, juce::int64 blockStart, int numSamples)
{
    advance (out, blockStart, numSamples);
    // Must follow advance, which needs the unshifted ends. An end of 1500 becomes 1436 after 64
    // held samples; free slots keep their marker.
    for (auto& end : ends)
        if (end != silent)
            end -= numSamples;
    if (earliestEnd != silent)
        earliestEnd -= numSamples;
}

void ActiveNoteList::stopAll (BlockEventList& out, int numSamples)
{
    if (numSamples <= 0)
        return;
    Selection all;
    int numAll = 0;
    for (int i = 0; i < numTracks; ++i)
        if (sounding (i))
            all[(size_t) numAll++] = i;
    // Every note ends at the last sample, whatever its gate.
    for (int i = 0; i < numAll; ++i)
        ends[(size_t) all[(size_t) i]] = silent - 1;
    // The ends were set to the largest value that still means sounding, so the clamp puts each
    // note-off at the last sample, 511 in a block of 512.
    endSelected (out, all, numAll, numSamples - 1, 0);
    earliestEnd = silent;
}
