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
    earliestEnd = std::numeric_limits<juce::int64>::max();
    for (int i = 0; i < numTracks; ++i)
        if (sounding[(size_t) i])
            earliestEnd = juce::jmin (earliestEnd, slots[(size_t) i].endSample);
}

void ActiveNoteList::endSelected (BlockEventList& out, Selection& selected, int numSelected,
                                  juce::int64 latestSample, juce::int64 blockStart)
{
    for (int i = 1; i < numSelected; ++i)
        for (int j = i; j > 0 && slots[(size_t) selected[(size_t) j]].order < slots[(size_t) selected[(size_t) j - 1]].order; --j)
            std::swap (selected[(size_t) j], selected[(size_t) j - 1]);

    for (int i = 0; i < numSelected; ++i)
    {
        const int slot = selected[(size_t) i];
        const Note& e = slots[(size_t) slot];
        const auto sample = juce::jlimit ((juce::int64) 0, latestSample - blockStart, e.endSample - blockStart);
        out.add ((int) sample, (juce::uint8) (0x80 | e.channelIndex), (juce::uint8) (e.note & 0x7F), 0);
        sounding[(size_t) slot] = false;
        --count;
    }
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

    // Cut the track's own note and the same note on the same channel, at the new note's sample
    // (or at their own end when that comes first).
    Selection cut;
    int numCut = 0;
    bool earliestCut = false;
    for (int i = 0; i < numTracks; ++i)
        if (sounding[(size_t) i]
            && (i == slot || (slots[(size_t) i].note == note && slots[(size_t) i].channelIndex == channelIndex)))
        {
            cut[(size_t) numCut++] = i;
            earliestCut = earliestCut || slots[(size_t) i].endSample == earliestEnd;
        }
    if (numCut > 0)
    {
        endSelected (out, cut, numCut, startSample, blockStart);
        if (earliestCut)
            updateEarliestEnd();
    }

    out.add ((int) (startSample - blockStart), (juce::uint8) (0x90 | channelIndex), (juce::uint8) (note & 0x7F),
             (juce::uint8) velocityByte (velocity));
    slots[(size_t) slot] = { note, end, velocity, channel, slot, channelIndex, nextOrder++ };
    sounding[(size_t) slot] = true;
    ++count;
    earliestEnd = juce::jmin (earliestEnd, end);
}

void ActiveNoteList::endDueNotes (BlockEventList& out, juce::int64 time, juce::int64 blockStart)
{
    Selection ending;
    int numEnding = 0;
    for (int i = 0; i < numTracks; ++i)
        if (sounding[(size_t) i] && slots[(size_t) i].endSample < time)
            ending[(size_t) numEnding++] = i;
    endSelected (out, ending, numEnding, time - 1, blockStart);
    updateEarliestEnd();
}

void ActiveNoteList::advance (BlockEventList& out, juce::int64 blockStart, int numSamples)
{
    endNotesBefore (out, blockStart + numSamples, blockStart);
}

void ActiveNoteList::stopAll (BlockEventList& out, int numSamples)
{
    if (numSamples <= 0)
        return;
    Selection all;
    int numAll = 0;
    for (int i = 0; i < numTracks; ++i)
        if (sounding[(size_t) i])
            all[(size_t) numAll++] = i;
    // Every note ends at the last sample, whatever its gate.
    for (int i = 0; i < numAll; ++i)
        slots[(size_t) all[(size_t) i]].endSample = std::numeric_limits<juce::int64>::max();
    endSelected (out, all, numAll, numSamples - 1, 0);
    updateEarliestEnd();
}
