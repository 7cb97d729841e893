#pragma once

#include "model/ChainerSnapshot.h"
#include <juce_data_structures/juce_data_structures.h>
#include <limits>

// One chainer of the chainer model: its current snapshot, eight chainer
// snapshots, the speed-change flag and the playing chain step.
//
// Playing position: the chainer player writes the chain step into
// `playingChainStep` (audio thread); the message thread copies it into
// `stepPosition`, which the editor's chain-step lights watch.
struct ChainerUnit
{
    static constexpr int numSnapshots = 8;
    static constexpr int maxSnapshot = numSnapshots - 1;
    static constexpr int neverPlayed = std::numeric_limits<int>::min();

    ChainerUnit() noexcept;

    // The chainer snapshot that incoming values go into and that is played.
    ChainerSnapshot& currentSnapshotRecord() noexcept;
    const ChainerSnapshot& currentSnapshotRecord() const noexcept;

    // Audio thread: returns whether the speed was applied since the last call, and clears it.
    bool takeSpeedChanged() noexcept { return speedChanged.exchange (false); }

    // Audio thread: the chain step (0..127) being played.
    void setPlayingChainStep (int chainStep) noexcept;

    // Whether the playing chain step changed since the last call; clears the mark.
    bool takePositionMoved() noexcept;

    // Message thread: brings `stepPosition` up to date with the engine's atomic.
    void syncPlayingPosition();

    RelaxedAtomic<int> currentSnapshot { 0 };
    std::array<ChainerSnapshot, numSnapshots> snapshots;
    juce::Value stepPosition;
    RelaxedAtomic<bool> speedChanged { false };
    RelaxedAtomic<int> playingChainStep { neverPlayed };
    std::atomic<bool> positionMoved { false };

    JUCE_DECLARE_NON_COPYABLE (ChainerUnit)
};
