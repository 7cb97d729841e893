/*
 * Turns count crossings into chain steps in two stages. A crossing, found ahead of time by the
 * clock, updates the last seen count and puts one step in the pending slot; when its delayed
 * sample comes, startChainStep moves the running counter on and maps it to a chain step. Entries
 * after a reset or jump skip the crossing search and schedule the current count directly. The
 * speed must be polled before beginBlock, since the entry and the search both use the clock's
 * grid, and the caller then calls handleEvent at the times nextEventSample gives.
 */
#include "engine/ChainerPlayer.h"
#include <algorithm>

void ChainerPlayer::prepare (juce::int64 seed) noexcept
{
    random.setSeed (seed);
    // Marks that no speed has been polled yet, so the first poll does not count as a change of
    // grid.
    lastSpeed = -1;
    reset();
}

void ChainerPlayer::reset() noexcept
{
    stepCounter = -1;
    shuffleLength = -1;
    // Below zero makes the next step adopt the transport's count instead of counting on from an
    // old one.
    firstCount = -1;
    wraps = 0;
    shuffledCount = 0;
    // Seeding from the generator's own output gives each reset a new sequence that still follows
    // from the seed given to prepare.
    random.setSeed (random.nextInt64());
    entryPending = true;
    hasSeen = false;
    pendingStart = -1;
    nextCrossing = BlockTiming::never;
    currentChainStep = -1;
    currentCountPhase = -1.0;
    currentLead = 0.0;
}

void ChainerPlayer::poll (const BlockTiming& timing, SequencerModels& models, juce::int64 sample) noexcept
{
    const bool speedFlag = models.takeSpeedChanged (index);
    clock.setSpeed (models.chainerSpeed (index));
    const bool speedChanged = clock.speed() != lastSpeed || speedFlag;
    // With an entry pending the count is taken afresh anyway, so only a running chainer has to
    // move to the new grid here.
    if (speedChanged && lastSpeed >= 0 && ! entryPending && hasSeen)
    {
        // A new count grid: no step at the change; the next boundary of the new speed gives one.
        seen = clock.countAt (timing.reachAt (sample));
        findNextCrossing (timing, sample);
    }
    lastSpeed = clock.speed();
}

void ChainerPlayer::catchUp (const BlockTiming& timing) noexcept
{
    if (entryPending)
        evaluateEntry (timing);

    if (timing.generation != lastGeneration || nextCrossing < timing.start)
        findNextCrossing (timing, timing.start);
}

void ChainerPlayer::readShape (SequencerModels& models) noexcept
{
    const auto settings = models.chainerSettings (index);
    direction = settings.direction;
    // Sizes 0 to 126 stand for 2 to 128 chain steps.
    length = juce::jlimit (0, 126, settings.size) + 2;
}

void ChainerPlayer::evaluateEntry (const BlockTiming& timing) noexcept
{
    const double blockPosition = timing.reachAt (timing.start);
    // Too close to the loop end to enter a count. entryPending stays set, so beginBlock tries
    // again at the next block.
    if (timing.looping && blockPosition >= timing.loopGuard)
    {
        nextCrossing = BlockTiming::never;
        lastGeneration = timing.generation;
        return;
    }

    entryPending = false;
    const auto count = clock.countAt (blockPosition);
    // Landing in the count already seen does not play it twice. After reset hasSeen is false, so
    // the count is taken even if it equals the old one.
    const bool newCount = ! hasSeen || count != seen;
    seen = count;
    hasSeen = true;
    // Makes the generation test in catchUp fail, so the search for the next crossing runs right
    // after the entry.
    lastGeneration = -1;

    // A count entered in its last 2 % is left for the next boundary.
    if (newCount && clock.fractionInCount (blockPosition) <= 0.98)
        schedule (timing.start + startDelay, count, clock.entryCountPhase (blockPosition), 0.0);
}

// There is a single pending slot: a second call before the step has started replaces the first.
void ChainerPlayer::schedule (juce::int64 sample, ChainerClock::Count count, double countPhase, double lead) noexcept
{
    pendingStart = sample;
    pendingCount = count;
    pendingCountPhase = countPhase;
    pendingLead = lead;
}

void ChainerPlayer::findNextCrossing (const BlockTiming& timing, juce::int64 from) noexcept
{
    lastGeneration = timing.generation;
    if (entryPending || ! hasSeen)
    {
        nextCrossing = BlockTiming::never;
        return;
    }
    nextCrossing = clock.firstSampleReaching (timing, ChainerClock::following (seen), from);
}

bool ChainerPlayer::handleEvent (const BlockTiming& timing, SequencerModels& models, juce::int64 sample) noexcept
{
    bool started = false;
    // The pending step goes first because the crossing below may refill its slot. A count
    // beginning at sample 1000 is scheduled here at 1000 and starts in a later call at 1005.
    if (pendingStart >= 0 && pendingStart <= sample)
    {
        startChainStep (models);
        started = true;
    }

    if (nextCrossing <= sample)
    {
        const auto count = ChainerClock::following (seen);
        if (timing.looping && timing.positionAt (sample + 1) >= timing.loopGuard)
        {
            // Near the loop end no chain step starts; the count is taken later if the host does not jump.
            entryPending = true;
            nextCrossing = BlockTiming::never;
            return started;
        }
        // Counts shorter than a sample (absurd tempos) are taken one per sample, the latest.
        const auto reachedCount = clock.countAt (timing.reachAt (sample));
        // Takes the later of the two, so seen moves on by at least one count at each crossing and
        // skips ahead when several have passed.
        seen = count < reachedCount ? reachedCount : count;
        if (pendingStart >= 0)   // only at absurd tempos: counts shorter than the start delay
        {
            startChainStep (models);
            started = true;
        }
        schedule (sample + startDelay, seen, -1.0, clock.samplesSinceStart (timing, seen, sample));
        // Searching from the next sample moves the event time forward, so the caller's loop cannot
        // meet this crossing again.
        findNextCrossing (timing, sample + 1);
    }
    return started;
}

void ChainerPlayer::startChainStep (SequencerModels& models) noexcept
{
    // Entering at count 40 sets the counter to 40, and later steps go on 41, 42 and so forth. From
    // here the counter advances once per started step, not by the transport's count, so a jump
    // does not move the pattern.
    if (firstCount < 0)
    {
        firstCount = pendingCount.count;
        stepCounter = pendingCount.count;
    }
    else if (++stepCounter > 127)
    {
        stepCounter = 0;
        ++wraps;
    }

    readShape (models);
    currentChainStep = chainStepForCount (stepCounter, direction, length, wraps);
    currentCountPhase = pendingCountPhase;
    currentLead = pendingLead;
    pendingStart = -1;
    models.setChainerPosition (index, currentChainStep);
}

int ChainerPlayer::chainStepForCount (int counter, int d, int L, int wrapCount) noexcept
{
    L = juce::jlimit (1, SequencerModels::numChainSteps, L);
    // Wraps keep the pattern running across 128 when the length does not divide it: with L = 3,
    // counter 127 gives 1 and counter 0 after one wrap gives 128 % 3 = 2, not 0.
    const juce::int64 a0 = (juce::int64) counter + 128 * (juce::int64) wrapCount;
    int a;
    // The two back-and-forth directions differ at the ends. With L = 4, direction 2 has period 6
    // and plays 0 1 2 3 2 1, while direction 3 has period 8 and plays 0 1 2 3 3 2 1 0. For L = 1
    // the first period would be zero, hence the minimum of 1.
    if (d == 2)
        a = (int) (a0 % juce::jmax (2 * L - 2, 1));
    else if (d == 3)
        a = (int) (a0 % (2 * L));
    else
        a = (int) (a0 % L);

    const int k = L - 1;
    switch (d)
    {
        case 1:  return L - a - 1;
        case 2:  return a <= k ? a : 2 * k - a;
        case 3:  return a <= k ? a : 2 * k + 1 - a;
        case 4:  return random.nextInt (L);
        case 5:
        {
            // The round is used up from the back of the array; a changed length drops what is left
            // of it, as its entries might lie outside the new range.
            if (L != shuffleLength || shuffledCount == 0)
            {
                // A fresh round: every chain step once, in random order.
                for (int i = 0; i < L; ++i)
                    shuffledOrder[(size_t) i] = i;
                for (int i = L - 1; i > 0; --i)
                    std::swap (shuffledOrder[(size_t) i], shuffledOrder[(size_t) random.nextInt (i + 1)]);
                shuffledCount = L;
                shuffleLength = L;
            }
            return shuffledOrder[(size_t) --shuffledCount];
        }
        default: return a;
    }
}
