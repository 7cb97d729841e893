/*
 * Clamps the choice of snapshot and passes playing steps from the audio thread to the message
 * thread. setPlayingStep raises one flag shared by the eight blocks, so syncPlayingPositions has
 * to compare each block and writes only the values that differ.
 */
#include "model/GridTrack.h"

GridTrack::GridTrack() noexcept
{
    // Until a block's first step is reported, this mark makes syncPlayingPositions leave its value
    // void.
    for (auto& step : playingSteps)
        step = neverPlayed;
}

GridSnapshot& GridTrack::currentSnapshotRecord() noexcept
{
    return snapshots[(size_t) juce::jlimit (0, maxSnapshot, currentSnapshot.get())];
}

const GridSnapshot& GridTrack::currentSnapshotRecord() const noexcept
{
    return snapshots[(size_t) juce::jlimit (0, maxSnapshot, currentSnapshot.get())];
}

void GridTrack::setPlayingStep (int block, int step) noexcept
{
    // The range test must come first, as it guards the array read beside it.
    if (! juce::isPositiveAndBelow (block, numBlocks) || playingSteps[(size_t) block].get() == step)
        return;

    playingSteps[(size_t) block].publish (step);
    positionMoved.store (true, std::memory_order_release);
}

bool GridTrack::takePositionMoved() noexcept
{
    return positionMoved.load (std::memory_order_relaxed)
        && positionMoved.exchange (false, std::memory_order_acquire);
}

int GridTrack::getPlayingStep (int block) const noexcept
{
    return juce::isPositiveAndBelow (block, numBlocks) ? playingSteps[(size_t) block].get() : notPlaying;
}

void GridTrack::syncPlayingPositions()
{
    for (size_t b = 0; b < (size_t) numBlocks; ++b)
    {
        const auto step = playingSteps[b].get();
        // Only neverPlayed is skipped; notPlaying (-1) is copied like a step.
        if (step == neverPlayed)
            continue;

        auto& position = blockPositions[b];
        const auto current = position.getValue();
        if (current.isVoid() || (int) current != step)
            position = step;
    }
}
