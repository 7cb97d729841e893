#include "engine/BlockEventList.h"

void BlockEventList::addToFullList (int sample, juce::uint8 status, juce::uint8 data1, juce::uint8 data2) noexcept
{
    finish();
    if (count == capacity)
        return;
    add (sample, status, data1, data2);
}

void BlockEventList::sortBySample() noexcept
{
    // Insertion sort: events arrive nearly in order (only gate ends come late), and it is stable.
    for (int i = 1; i < count; ++i)
    {
        const Entry e = entries[(size_t) i];
        int j = i;
        while (j > 0 && entries[(size_t) j - 1].sample > e.sample)
        {
            entries[(size_t) j] = entries[(size_t) j - 1];
            --j;
        }
        entries[(size_t) j] = e;
    }
}

bool BlockEventList::appendRaw (juce::MidiBuffer& out) noexcept
{
    // An empty buffer with room takes the sorted events at its end, in its own
    // storage layout: per event a 32-bit sample, a 16-bit size and the bytes.
    // Room reserved with MidiBuffer::ensureSize keeps this free of the heap.
    constexpr int eventSize = (int) (sizeof (juce::int32) + sizeof (juce::uint16)) + 3;
    if (! out.isEmpty())
        return false;
    out.data.resize (count * eventSize);
    auto* d = out.data.getRawDataPointer();
    for (int i = 0; i < count; ++i, d += eventSize)
    {
        juce::writeUnaligned<juce::int32> (d, entries[(size_t) i].sample);
        juce::writeUnaligned<juce::uint16> (d + sizeof (juce::int32), (juce::uint16) 3);
        memcpy (d + sizeof (juce::int32) + sizeof (juce::uint16), entries[(size_t) i].bytes, 3);
    }
    return true;
}

void BlockEventList::finish() noexcept
{
    if (target == nullptr || count == 0)
        return;
    if (outOfOrder)
        sortBySample();
    if (! appendRaw (*target))
        for (int i = 0; i < count; ++i)
            target->addEvent (entries[(size_t) i].bytes, 3, entries[(size_t) i].sample);
    clear();
}
