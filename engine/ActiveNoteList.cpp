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

void ActiveNoteList::addNoteOff (BlockEventList& out, const Note& n, int sample)
{
    out.add (sample, (juce::uint8) (0x80 | channelByte (n.channel)), (juce::uint8) (n.note & 0x7F), 0);
}

void ActiveNoteList::removeAt (int index) noexcept
{
    for (int i = index; i + 1 < count; ++i)
        notes[(size_t) i] = notes[(size_t) i + 1];
    --count;
    updateEarliestEnd();
}

void ActiveNoteList::updateEarliestEnd() noexcept
{
    earliestEnd = std::numeric_limits<juce::int64>::max();
    for (int i = 0; i < count; ++i)
        earliestEnd = juce::jmin (earliestEnd, notes[(size_t) i].endSample);
}

void ActiveNoteList::startNote (BlockEventList& out, int note, juce::int64 end, float velocity,
                                int channel, int track, juce::int64 start,
                                juce::int64 blockStart, int numSamples)
{
    if (numSamples <= 0)
        return;

    const int startOffset = (int) juce::jlimit ((juce::int64) 0, (juce::int64) numSamples - 1,
                                                start - blockStart);
    for (int i = 0; i < count;)
    {
        const Note& e = notes[(size_t) i];
        const bool cut = e.track == track
                      || (e.note == note && channelByte (e.channel) == channelByte (channel));
        if (! cut)
        {
            ++i;
            continue;
        }
        const int offOffset = (int) juce::jlimit ((juce::int64) 0, (juce::int64) startOffset,
                                                  e.endSample - blockStart);
        addNoteOff (out, e, offOffset);
        removeAt (i);
    }

    if (count == capacity)
    {
        addNoteOff (out, notes[0], startOffset);
        removeAt (0);
    }

    out.add (startOffset, (juce::uint8) (0x90 | channelByte (channel)), (juce::uint8) (note & 0x7F),
             (juce::uint8) velocityByte (velocity));
    notes[(size_t) count++] = { note, end, velocity, channel, track };
    earliestEnd = juce::jmin (earliestEnd, end);
}

void ActiveNoteList::endNotesBefore (BlockEventList& out, juce::int64 time, juce::int64 blockStart)
{
    if (earliestEnd >= time)
        return;
    for (int i = 0; i < count;)
    {
        const Note& e = notes[(size_t) i];
        if (e.endSample >= time)
        {
            ++i;
            continue;
        }
        addNoteOff (out, e, (int) juce::jmax ((juce::int64) 0, e.endSample - blockStart));
        removeAt (i);
    }
}

void ActiveNoteList::advance (BlockEventList& out, juce::int64 blockStart, int numSamples)
{
    endNotesBefore (out, blockStart + numSamples, blockStart);
}

void ActiveNoteList::stopAll (BlockEventList& out, int numSamples)
{
    if (numSamples <= 0)
        return;
    for (int i = 0; i < count; ++i)
        addNoteOff (out, notes[(size_t) i], numSamples - 1);
    count = 0;
    updateEarliestEnd();
}
