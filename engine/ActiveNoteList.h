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
    // One slot per track: a track never has two notes sounding.
    static constexpr int numTracks = 8;

    // Starts `note` for `track` (0..7) at absolute sample `start` (inside the
    // block that begins at `blockStart` and lasts `numSamples`) and ends it at `end`.
    // Inline: every note passes here, and mostly there is nothing to cut.
    void startNote (BlockEventList& out, int note, juce::int64 end, float velocity,
                    int channel, int track, juce::int64 start,
                    juce::int64 blockStart, int numSamples)
    {
        if (numSamples <= 0)
            return;

        const int slot = juce::jlimit (0, numTracks - 1, track);
        const juce::int64 startSample = juce::jlimit (blockStart, blockStart + numSamples - 1, start);
        const int channelIndex = channelByte (channel);
        const int cell = cellOf (note, channelIndex);
        const int holder = cell >= 0 ? holders[(size_t) cell] : slotSounding (note, channelIndex);
        if (sounding (slot) || holder >= 0)
            cutForNewNote (out, slot, holder, startSample, blockStart);

        out.add ((int) (startSample - blockStart), (juce::uint8) (0x90 | channelIndex), (juce::uint8) (note & 0x7F),
                 (juce::uint8) velocityByte (velocity));
        ends[(size_t) slot] = juce::jmin (end, silent - 1);   // `silent` marks a free slot
        notes[(size_t) slot] = note;
        channels[(size_t) slot] = channelIndex;
        orders[(size_t) slot] = nextOrder++;
        if (cell >= 0)
            holders[(size_t) cell] = (juce::int8) slot;
        ++count;
        earliestEnd = end < earliestEnd ? end : earliestEnd;
    }

    // Ends the notes whose gate ends before absolute sample `time`.
    void endNotesBefore (BlockEventList& out, juce::int64 time, juce::int64 blockStart)
    {
        if (earliestEnd < time)
            endDueNotes (out, time, blockStart);
    }

    // Ends the notes whose gate ends inside the block.
    void advance (BlockEventList& out, juce::int64 blockStart, int numSamples)
    {
        endNotesBefore (out, blockStart + numSamples, blockStart);
    }

    // A block in which the engine's timeline stands still (the host's position
    // does not move): the gates run on in real time, so the notes due in the block
    // end, and the others come that much closer to their ends.
    void holdTime (BlockEventList& out, juce::int64 blockStart, int numSamples);

    // Ends every note at the block's last sample.
    void stopAll (BlockEventList& out, int numSamples);

    int size() const noexcept { return count; }

    static int velocityByte (float velocity) noexcept
    {
        const float scaled = velocity * 127.0f;
        if (! (scaled > 0.0f))
            return 0;
        if (scaled >= 127.0f)
            return 127;
        // Rounds like std::nearbyint (ties to even in the default mode) without a library
        // call: past 2^23 a float has no fraction bits, so the addition does the rounding.
        constexpr float noFraction = 8388608.0f;
        return (int) ((scaled + noFraction) - noFraction);
    }
    static int channelByte (int channel) noexcept { return juce::jlimit (0, 15, channel - 1); }

private:
    using Selection = std::array<int, numTracks>;
    static constexpr juce::int64 silent = std::numeric_limits<juce::int64>::max();

    // Sends the note-offs of the selected slots in the order their notes started,
    // none later than `latestSample`, and frees the slots.
    void endSelected (BlockEventList& out, Selection& selected, int numSelected,
                      juce::int64 latestSample, juce::int64 blockStart);
    void updateEarliestEnd() noexcept;
    void freeSlot (size_t slot) noexcept;
    bool sounding (int slot) const noexcept { return ends[(size_t) slot] != silent; }
    // The slot sounding this note on this channel, or -1 (for notes outside the holder table).
    int slotSounding (int note, int channelIndex) const noexcept;
    // Ends the track's own note and `holder`'s (the same note on the same channel) at the new note's sample.
    void cutForNewNote (BlockEventList& out, int slot, int holder, juce::int64 startSample, juce::int64 blockStart);
    void endDueNotes (BlockEventList& out, juce::int64 time, juce::int64 blockStart);

    // Per slot: the end sample (silent when free), the note, its status byte's
    // channel (0..15) and when it started.
    std::array<juce::int64, numTracks> ends { silent, silent, silent, silent, silent, silent, silent, silent };
    std::array<int, numTracks> notes {}, channels {};
    std::array<juce::int64, numTracks> orders {};
    // For note numbers 0..127, per channel and note: which slot sounds it, or -1.
    static constexpr int numCells = 16 * 128;
    std::array<juce::int8, numCells> holders = emptyHolders();

    static int cellOf (int note, int channelIndex) noexcept { return note >= 0 && note < 128 ? channelIndex * 128 + note : -1; }
    static std::array<juce::int8, numCells> emptyHolders() noexcept
    {
        std::array<juce::int8, numCells> h {};
        h.fill (-1);
        return h;
    }
    int count = 0;
    juce::int64 nextOrder = 0;
    juce::int64 earliestEnd = silent;
};
