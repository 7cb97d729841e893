#pragma once

#include "engine/BlockEventList.h"
#include <array>
#include <limits>

// The sounding notes, and the only writer of note events into a block's output.
// Times are absolute sample counts of the engine, so a gate runs over any number
// of blocks. One track never has two notes sounding, and one note number never
// sounds twice on a channel: a new note cuts the old one at its own sample, with
// the note-off placed before the note-on. A note-off always goes out on the
// channel its note-on used. Notes that end together end in the order they started.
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
        int channelIndex = 0;     // the status byte's channel, 0..15
        juce::int64 order = 0;    // when it started, among all notes
    };

    // One slot per track: a track never has two notes sounding.
    static constexpr int numTracks = 8;

    // Starts `note` for `track` (0..7) at absolute sample `start` (inside the
    // block that begins at `blockStart` and lasts `numSamples`) and ends it at `end`.
    void startNote (BlockEventList& out, int note, juce::int64 end, float velocity,
                    int channel, int track, juce::int64 start,
                    juce::int64 blockStart, int numSamples);

    // Ends the notes whose gate ends before absolute sample `time`.
    void endNotesBefore (BlockEventList& out, juce::int64 time, juce::int64 blockStart)
    {
        if (earliestEnd < time)
            endDueNotes (out, time, blockStart);
    }

    // Ends the notes whose gate ends inside the block.
    void advance (BlockEventList& out, juce::int64 blockStart, int numSamples);

    // Ends every note at the block's last sample.
    void stopAll (BlockEventList& out, int numSamples);

    int size() const noexcept { return count; }

    static int velocityByte (float velocity) noexcept;
    static int channelByte (int channel) noexcept;

private:
    using Selection = std::array<int, numTracks>;

    // Sends the note-offs of the selected slots in the order their notes started, and frees them.
    void endSelected (BlockEventList& out, Selection& selected, int numSelected,
                      juce::int64 latestSample, juce::int64 blockStart);
    void updateEarliestEnd() noexcept;
    void endDueNotes (BlockEventList& out, juce::int64 time, juce::int64 blockStart);

    std::array<Note, numTracks> slots {};
    std::array<bool, numTracks> sounding {};
    int count = 0;
    juce::int64 nextOrder = 0;
    juce::int64 earliestEnd = std::numeric_limits<juce::int64>::max();
};
