#pragma once

#include "model/GridSnapshot.h"
#include <juce_data_structures/juce_data_structures.h>
#include <limits>

// One track of the grid model: its current snapshot, snapshot link, track
// switch, eight snapshots and the playing position of each block.
//
// Playing positions: the engine writes each block's playing step into
// `playingSteps` (audio thread, never a juce::Value); the message thread copies
// them into `blockPositions`, which the editor's block lights watch.
struct GridTrack
{
    static constexpr int numSnapshots = 8;
    static constexpr int numBlocks = GridSnapshot::numBlocks;
    static constexpr int maxSnapshot = numSnapshots - 1;
    static constexpr int notPlaying = -1;
    static constexpr int neverPlayed = std::numeric_limits<int>::min();

    GridTrack() noexcept;

    // The snapshot that incoming values go into.
    GridSnapshot& currentSnapshotRecord() noexcept;
    const GridSnapshot& currentSnapshotRecord() const noexcept;

    // Audio thread: the step (0..7) a block is playing, or notPlaying.
    void setPlayingStep (int block, int step) noexcept;
    int getPlayingStep (int block) const noexcept;

    // Whether a block's playing step changed since the last call; clears the mark.
    bool takePositionMoved() noexcept;

    // Message thread: brings each block's position Value up to date with the
    // engine's atomic; a block the engine never played keeps no value.
    void syncPlayingPositions();

    RelaxedAtomic<int> currentSnapshot { 0 };
    RelaxedAtomic<bool> snapLink { false };
    RelaxedAtomic<bool> trackOn { true };
    std::array<GridSnapshot, numSnapshots> snapshots;
    std::array<juce::Value, numBlocks> blockPositions;
    std::array<RelaxedAtomic<int>, numBlocks> playingSteps;
    std::atomic<bool> positionMoved { false };

    JUCE_DECLARE_NON_COPYABLE (GridTrack)
};
