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
    // Insertion sort, stable; rarely needed, as the notes hand their events over in time order.
    std::array<juce::uint8, recordSize> moving {};
    for (int i = 1; i < count; ++i)
    {
        const int sample = sampleOf (i);
        int j = i;
        while (j > 0 && sampleOf (j - 1) > sample)
            --j;
        if (j == i)
            continue;
        memcpy (moving.data(), record (i), recordSize);
        memmove (record (j + 1), record (j), (size_t) (i - j) * recordSize);
        memcpy (record (j), moving.data(), recordSize);
    }
}

bool BlockEventList::appendRaw (juce::MidiBuffer& out) noexcept
{
    // An empty buffer with room takes the records as they are; room reserved
    // with MidiBuffer::ensureSize keeps this free of the heap.
    if (! out.isEmpty())
        return false;
    out.data.resize (count * recordSize);
    memcpy (out.data.getRawDataPointer(), records.data(), (size_t) count * recordSize);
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
            target->addEvent (record (i) + bytesOffset, 3, sampleOf (i));
    clear();
}
