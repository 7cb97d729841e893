#pragma once

#include "engine/GridTrackPlayer.h"

// The grid-mode sequencer: eight chainer players and eight track players.
// Within a block it works through the players' next events in time order: at
// each sample first the chain steps (in chainer order, restarting the tracks
// that follow them), then the tracks' steps and roll hits (in track order).
class GridModeEngine
{
public:
    // The players read the models' timing values (chainer speeds; track
    // snapshots, master chainers, block sizes, shifts, swing, humanize) at every
    // multiple of this many samples and tracks also at each chain step, so that
    // the cost does not grow with the number of host blocks and edits take effect
    // at the same sample whatever the block length. A poll with no model edit
    // since the last one is skipped: it would change nothing. A chain step's
    // direction and size, and a step's own values, are read when it plays. A key
    // that switches a snapshot acts in its own block: the players read the models
    // again at that block's start (requestPoll).
    static constexpr int pollInterval = 2048;

    GridModeEngine();

    void prepare (double sampleRate, juce::int64 seed) noexcept;
    // Chainers forget their position; tracks play on in their block until the next chain step.
    void reset() noexcept;
    // The models' timing values changed outside the poll (a key-map trigger):
    // the players read them again at the start of the next block.
    void requestPoll() noexcept { pollPending = true; }
    // The host position jumped forward: each chainer takes the count it lands in.
    void markJump() noexcept;

    void process (const BlockTiming& timing, SequencerModels& models, ActiveNoteList& notes,
                  BlockEventList& out, bool globalMute) noexcept;

    const ChainerPlayer& chainer (int i) const noexcept { return chainers[(size_t) i]; }
    const GridTrackPlayer& track (int i) const noexcept { return tracks[(size_t) i]; }

private:
    void updateSwing (SequencerModels& models) noexcept;
    bool modelsMayHaveChanged() noexcept;
    void scheduleNextPoll (juce::int64 sample) noexcept;
    void continueRun (const TrackBlockContext& context) noexcept;
    void poll (const TrackBlockContext& context, juce::int64 sample) noexcept;
    void pollTracks (const TrackBlockContext& context, juce::int64 sample) noexcept;
    void refreshEventTimes() noexcept;
    void findEarliestEvents() noexcept;
    void startChainSteps (const TrackBlockContext& context, juce::int64 sample) noexcept;
    void playTrackEvents (const TrackBlockContext& context, juce::int64 sample) noexcept;

    std::array<ChainerPlayer, SequencerModels::numChainers> chainers;
    std::array<GridTrackPlayer, SequencerModels::numTracks> tracks;
    CurveTables curves;
    SwingShaper swingShaper;
    // Each player's next event, and the earliest of each kind: the loop scans these instead of the players.
    std::array<juce::int64, SequencerModels::numChainers> chainerTimes {};
    std::array<juce::int64, SequencerModels::numTracks> trackTimes {};
    juce::int64 nextChainerEvent = BlockTiming::never;
    juce::int64 nextTrackEvent = BlockTiming::never;
    bool pollPending = true;
    std::uint32_t polledEdits = 0;   // the model edit count at the last poll
    juce::int64 nextPoll = 0;
    int lastGeneration = -1;
};
