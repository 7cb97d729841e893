#pragma once

#include "engine/ChainerClock.h"
#include "engine/SequencerModels.h"
#include <array>

// Plays one chainer unit: turns the host position into counts of 128 per
// cycle and starts a chain step 5 samples after each count begins, mapping the
// running count to a chain step by the unit's direction. A block that begins
// part-way into a count it has not played (transport start, jump) starts that
// count's step at its sample 5 and tells the tracks how far into the count it is.
class ChainerPlayer
{
public:
    static constexpr int startDelay = 5;

    explicit ChainerPlayer (int chainerIndex) : index (chainerIndex) {}

    void prepare (juce::int64 seed) noexcept;
    // Forgets the chain position; the next block takes the count the transport is in.
    void reset() noexcept;
    // The host position jumped: the next block takes the count it lands in.
    void markJump() noexcept { entryPending = true; }

    // Reads the unit's speed as of `sample`; a changed speed moves the count grid.
    void poll (const BlockTiming& timing, SequencerModels& models, juce::int64 sample) noexcept;
    // Takes the count the transport is in after a reset or a jump, and follows tempo changes.
    // Returns whether it did anything.
    bool beginBlock (const BlockTiming& timing) noexcept
    {
        // Inline, as most blocks just continue the run and have nothing to take or retime.
        if (! (entryPending || timing.generation != lastGeneration || nextCrossing < timing.start))
            return false;
        catchUp (timing);
        return true;
    }

    // Next absolute sample at which this chainer has something to do, or never.
    juce::int64 nextEventSample() const noexcept
    {
        return pendingStart >= 0 && pendingStart < nextCrossing ? pendingStart : nextCrossing;
    }
    // Handles what is due at `sample`; true when a chain step starts there.
    bool handleEvent (const BlockTiming& timing, SequencerModels& models, juce::int64 sample) noexcept;

    int chainStep() const noexcept { return currentChainStep; }
    int speedIndex() const noexcept { return clock.speed(); }
    // How far into its count the last chain step began (0 to 0.25), or -1 when at its start.
    double stepCountPhase() const noexcept { return currentCountPhase; }
    // How many samples (0 to 1) before its sample the last chain step's exact time lies.
    double stepLead() const noexcept { return currentLead; }

    int chainStepForCount (int counter, int direction, int length, int wrapCount) noexcept;

private:
    void catchUp (const BlockTiming& timing) noexcept;
    void evaluateEntry (const BlockTiming& timing) noexcept;
    void schedule (juce::int64 sample, ChainerClock::Count count, double countPhase, double lead) noexcept;
    void startChainStep (SequencerModels& models) noexcept;
    void readShape (SequencerModels& models) noexcept;
    void findNextCrossing (const BlockTiming& timing, juce::int64 from) noexcept;

    const int index;
    ChainerClock clock;
    juce::Random random;

    int direction = 0;
    int length = 4;
    int lastSpeed = -1;
    int lastGeneration = -1;

    bool entryPending = true;
    bool hasSeen = false;
    ChainerClock::Count seen;

    juce::int64 pendingStart = -1;
    ChainerClock::Count pendingCount;
    double pendingCountPhase = -1.0;
    double pendingLead = 0.0;
    juce::int64 nextCrossing = BlockTiming::never;

    int firstCount = -1;
    int stepCounter = -1;
    int wraps = 0;
    int shuffleLength = -1;
    std::array<int, SequencerModels::numChainSteps> shuffledOrder {};
    int shuffledCount = 0;

    int currentChainStep = -1;
    double currentCountPhase = -1.0;
    double currentLead = 0.0;
};
