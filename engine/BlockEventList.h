#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <array>

// Collects a block's three-byte MIDI events and hands them to a MidiBuffer in
// sample order, events at one sample in the order they were added. Adding one
// event at a time to a MidiBuffer scans it from the start, which costs far
// more than the sequencer itself once a block holds hundreds of events. The
// events are kept in the MidiBuffer's own storage layout (a 32-bit sample, a
// 16-bit size, the bytes), so an empty buffer takes them in one copy.
class BlockEventList
{
public:
    static constexpr int capacity = 4096;

    // Starts collecting for `out`, which need not be empty.
    void begin (juce::MidiBuffer& out) noexcept { target = &out; clear(); }
    void add (int sample, juce::uint8 status, juce::uint8 data1, juce::uint8 data2) noexcept
    {
        // Inline: every note event passes here; only a full list takes the slow path.
        if (count < capacity)
        {
            outOfOrder = outOfOrder || sample < lastSample;
            lastSample = sample;
            auto* d = record (count++);
            juce::writeUnaligned<juce::int32> (d, sample);
            juce::writeUnaligned<juce::uint16> (d + sizeOffset, (juce::uint16) 3);
            d[bytesOffset] = status;
            d[bytesOffset + 1] = data1;
            d[bytesOffset + 2] = data2;
        }
        else
        {
            addToFullList (sample, status, data1, data2);
        }
    }
    // Moves the collected events into the buffer given to begin.
    void finish() noexcept;

    int size() const noexcept { return count; }

private:
    static constexpr int sizeOffset = (int) sizeof (juce::int32);
    static constexpr int bytesOffset = sizeOffset + (int) sizeof (juce::uint16);
    static constexpr int recordSize = bytesOffset + 3;

    juce::uint8* record (int i) noexcept { return records.data() + (size_t) i * recordSize; }
    int sampleOf (int i) noexcept { return juce::readUnaligned<juce::int32> (record (i)); }
    void clear() noexcept
    {
        count = 0;
        lastSample = 0;
        outOfOrder = false;
    }
    void addToFullList (int sample, juce::uint8 status, juce::uint8 data1, juce::uint8 data2) noexcept;
    void sortBySample() noexcept;
    bool appendRaw (juce::MidiBuffer& out) noexcept;

    std::array<juce::uint8, (size_t) capacity * recordSize> records {};
    int count = 0;
    int lastSample = 0;
    bool outOfOrder = false;   // only then do the events need sorting
    juce::MidiBuffer* target = nullptr;
};
