/*
 * Hands the playing chain step from the audio thread to the message thread through an atomic and a
 * flag.
 */
#include "model/ChainerUnit.h"

ChainerUnit::ChainerUnit() noexcept = default;

ChainerSnapshot& ChainerUnit::currentSnapshotRecord() noexcept
{
    return snapshots[(size_t) juce::jlimit (0, maxSnapshot, currentSnapshot.get())];
}

const ChainerSnapshot& ChainerUnit::currentSnapshotRecord() const noexcept
{
    return snapshots[(size_t) juce::jlimit (0, maxSnapshot, currentSnapshot.get())];
}

void ChainerUnit::setPlayingChainStep (int chainStep) noexcept
{
    if (playingChainStep.get() == chainStep)
        return;

    playingChainStep.publish (chainStep);
    // Raised after the step is stored, so whoever clears the flag reads that step or a newer one.
    positionMoved.store (true, std::memory_order_release);
}

bool ChainerUnit::takePositionMoved() noexcept
{
    return positionMoved.load (std::memory_order_relaxed)
        && positionMoved.exchange (false, std::memory_order_acquire);
}

void ChainerUnit::syncPlayingPosition()
{
    const auto step = playingChainStep.get();
    if (step == neverPlayed)
        return;

    const auto current = stepPosition.getValue();
    // A void value converts to 0, so without the void test a first step of 0 would never be
    // written.
    if (current.isVoid() || (int) current != step)
        stepPosition = step;
}
