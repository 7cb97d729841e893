#pragma once

#include "engine/BlockEventList.h"
#include <array>
#include <limits>

// The sounding notes, and the only writer of note events into a block's output.
// Times are absolute sample counts of the engine, so a gate runs over any number
// of blocks. One track never has two notes sounding, and one note number never
// sounds twice on a channel: a new note cuts the old one at its own sample, with
// the note-off placed before the note-on. A note-off always goes out on the
// channel its note-on used.
class ActiveNoteList
{
public:
    struct Note
    {
        int note = 0;
        juce::int64 endSample = 0;
        float velocity = 0.0f;
        int channel = 1;
        int track = 0;
    };

    // At most one note per track; the spare room only guards against misuse.
    static constexpr int capacity = 16;

    // Starts `note` at absolute sample `start` (inside the block that begins at
    // `blockStart` and lasts `numSamples`) and ends it at `end`.
    void startNote (BlockEventList& out, int note, juce::int64 end, float velocity,
                    int channel, int track, juce::int64 start,
                    juce::int64 blockStart, int numSamples);

    // Ends, in list order, the notes whose gate ends before absolute sample `time`.
    void endNotesBefore (BlockEventList& out, juce::int64 time, juce::int64 blockStart);

    // Ends the notes whose gate ends inside the block.
    void advance (BlockEventList& out, juce::int64 blockStart, int numSamples);

    // Ends every note at the block's last sample.
    void stopAll (BlockEventList& out, int numSamples);

    int size() const noexcept { return count; }
    const Note& operator[] (int i) const noexcept { return notes[(size_t) i]; }

    static int velocityByte (float velocity) noexcept;
    static int channelByte (int channel) noexcept;

private:
    void addNoteOff (BlockEventList& out, const Note& n, int sample);
    void removeAt (int index) noexcept;

    void updateEarliestEnd() noexcept;

    std::array<Note, capacity> notes {};
    int count = 0;
    juce::int64 earliestEnd = std::numeric_limits<juce::int64>::max();
};
