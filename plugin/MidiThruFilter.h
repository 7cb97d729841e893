#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// What MIDI thru passes on: the incoming events that lie inside the block and
// are well-formed messages (a status byte with the length its kind has, every
// data byte below 128, a system exclusive ending in 0xF7). A careless host may
// time events past the block's end or send broken bytes; those are dropped,
// never handed on to the next plug-in. Audio thread: no lock, no allocation
// beyond the output buffer's reserved storage.
class MidiThruFilter
{
public:
    static bool isWellFormed (const juce::uint8* data, int numBytes) noexcept;

    // Appends the events of `input` at positions 0 .. numSamples - 1 that are
    // well-formed to `output`, each at its own position.
    static void appendPassing (const juce::MidiBuffer& input, int numSamples, juce::MidiBuffer& output);

private:
    // Bytes a message of this status has; 0 for a status of no fixed length
    // (system exclusive) and -1 for one that is no message on the wire.
    static int lengthOfStatus (juce::uint8 status) noexcept;
    static bool dataBytesValid (const juce::uint8* data, int numBytes) noexcept;
};
