/*
 * Copies through the events that lie inside the block and hold exactly one complete message. The
 * status byte gives the expected length, then the data bytes are checked; a system exclusive is
 * judged by its end byte instead.
 */
#include "plugin/MidiThruFilter.h"

int MidiThruFilter::lengthOfStatus (juce::uint8 status) noexcept
{
    if (status < 0x80)
        return -1;
    // The mask joins two kinds: 0xc5 and 0xd5 both give 0xc0 and so length 2, while 0x95 gives
    // 0x80 and length 3.
    if (status < 0xf0)
        return (status & 0xe0) == 0xc0 ? 2 : 3;   // program change and channel pressure have one data byte

    switch (status)
    {
        case 0xf0: return 0;
        case 0xf1: case 0xf3: return 2;
        case 0xf2: return 3;
        case 0xf6: case 0xf8: case 0xfa: case 0xfb: case 0xfc: case 0xfe: case 0xff: return 1;
        default: return -1;   // 0xf4, 0xf5, 0xf9, 0xfd are undefined; 0xf7 only ends an exclusive
    }
}

bool MidiThruFilter::dataBytesValid (const juce::uint8* data, int numBytes) noexcept
{
    for (int i = 0; i < numBytes; ++i)
        if (data[i] >= 0x80)
            return false;
    return true;
}

bool MidiThruFilter::isWellFormed (const juce::uint8* data, int numBytes) noexcept
{
    if (data == nullptr || numBytes < 1)
        return false;

    const int length = lengthOfStatus (data[0]);
    if (length < 0)
        return false;
    if (length > 0)
        return numBytes == length && dataBytesValid (data + 1, numBytes - 1);

    // The first and last byte are above 0x7f and are left out of the data check: f0 43 10 f7 has
    // two bytes checked, f0 f7 none.
    return numBytes >= 2 && data[numBytes - 1] == 0xf7 && dataBytesValid (data + 1, numBytes - 2);
}

void MidiThruFilter::appendPassing (const juce::MidiBuffer& input, int numSamples, juce::MidiBuffer& output)
{
    for (const auto event : input)
        if (juce::isPositiveAndBelow (event.samplePosition, numSamples) && isWellFormed (event.data, event.numBytes))
            output.addEvent (event.data, event.numBytes, event.samplePosition);
}
