/*
 * Turns one track's grid block into notes on the event list, one event at a time. poll and
 * startChainStep read the models and set the record being played, and the shape built from it
 * gives the sample of the next step. handleEvent then plays the step or roll hit that is due and
 * looks up the following one. A current block outside 0 to 7 is a rest, which puts nextStep at
 * never. Random draws come from one seeded generator per track.
 */
#include "engine/GridTrackPlayer.h"
#include <cmath>

namespace
{
    // Indexed by roll count minus 2: a roll of 4 reads entry 2, a quarter of the step.
    constexpr float rollFactors[7] = { 0.5f, 0.3333f, 0.25f, 0.2f, 0.16666f, 0.1428f, 0.125f };
    constexpr double blockStartTable[8] = { 0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0 };

    int clampIndex (int i) noexcept { return juce::jlimit (0, 7, i); }

    // Cuts toward zero, so 60.9 gives 60. The limits keep the cast defined, and -1000 for a
    // non-finite value pulls an ordinary sum below 0, where playStep drops the note.
    int truncatedNote (float value) noexcept
    {
        if (! std::isfinite (value))
            return -1000;
        return (int) juce::jlimit (-1000.0f, 1000.0f, value);
    }
}

void GridTrackPlayer::prepare (double sampleRate, juce::int64 seed) noexcept
{
    random.setSeed (seed);
    // The block player's seed is drawn from this generator, so one seed fixes the random sequences
    // of both.
    blockPlayer.prepare (sampleRate, random.nextInt64());
    currentBlock = -1;
    rolls.clear();
    nextStep = BlockTiming::never;
}

// Points record at the block to read and returns the block number unclamped, so that playingBlock
// can still recognise a rest. The record index is clamped, which leaves record valid even then.
int GridTrackPlayer::followChainStep (const TrackBlockContext& c, bool readBlock) noexcept
{
    const int chainStep = juce::jmax (c.chainers[(size_t) master].chainStep(), 0);
    // Stored one-based: 3 selects snapshot 2, while 0 becomes -1 and keeps the track's own
    // snapshot.
    const int stepSnapshot = c.models.chainStepSnapshot (master, chainStep) - 1;
    snapshot = ownSnapshot;
    showPosition = true;
    if (stepSnapshot >= 0 && stepSnapshot < 8)
    {
        showPosition = stepSnapshot == ownSnapshot;
        snapshot = stepSnapshot;
    }
    const int block = readBlock ? c.models.chainStepBlock (master, chainStep) : currentBlock;
    record = &c.models.blockRecord (index, snapshot, clampIndex (block));
    return block;
}

void GridTrackPlayer::readOwnSnapshot (const TrackBlockContext& c) noexcept
{
    ownSnapshot = clampIndex (c.models.snapLink (index) ? c.models.trackSnapshot (0)
                                                        : c.models.trackSnapshot (index));
}

void GridTrackPlayer::poll (const TrackBlockContext& c, juce::int64 sample) noexcept
{
    readOwnSnapshot (c);
    // The master chainer is stored per snapshot, so ownSnapshot must be read first.
    master = clampIndex (c.models.masterChainer (index, ownSnapshot));
    // With false the block number stays until the next chain step, but a switched snapshot takes
    // effect now.
    followChainStep (c, false);

    if (! playingBlock())
    {
        nextStep = BlockTiming::never;
        return;
    }
    blockPlayer.clock().setRate (c.timing.tempo, record->size.get(), c.chainers[(size_t) master].speedIndex(), sample);
    refreshNextStep (c, sample);
}

void GridTrackPlayer::retime (const TrackBlockContext& c) noexcept
{
    if (! playingBlock())
        return;
    auto& clock = blockPlayer.clock();
    if (clock.setRate (c.timing.tempo, clock.size(), c.chainers[(size_t) master].speedIndex(), c.timing.start))
    {
        // Storing the new increment here keeps the next refreshNextStep from taking it for another
        // change.
        shapeInputs.increment = blockPlayer.clock().increment();
        nextStep = blockPlayer.nextStepSample (shape, c.timing.start);
    }
}

void GridTrackPlayer::startChainStep (const TrackBlockContext& c, juce::int64 sample) noexcept
{
    // The old block's position has to be cleared before currentBlock is overwritten below.
    if (currentBlock >= 0 && currentBlock < 8)
        c.models.setBlockPosition (index, currentBlock, -1);

    readOwnSnapshot (c);
    currentBlock = followChainStep (c, true);

    const int size = clampIndex (record->size.get());
    const auto& chainer = c.chainers[(size_t) master];
    const double countPhase = chainer.stepCountPhase();
    // With size 3 the table gives 1.0, so a count phase of 0.5 starts the block at 0.5; a negative
    // phase starts it at 0.
    blockPlayer.restart (sample, countPhase >= 0.0 ? countPhase * blockStartTable[size] : 0.0, chainer.stepLead());
    blockPlayer.clock().setRate (c.timing.tempo, size, c.chainers[(size_t) master].speedIndex(), sample);

    if (! playingBlock())
    {
        // A rest: nothing plays until the next chain step, pending roll hits are dropped.
        rolls.clear();
        nextStep = BlockTiming::never;
        return;
    }
    // The restart moved the clock, so the step is searched even if no shape input changed.
    findNextStep (c, sample);
}

bool GridTrackPlayer::readShapeInputs (const TrackBlockContext& c) noexcept
{
    ShapeInputs now;
    now.size = clampIndex (record->size.get());
    now.nextSlot = blockPlayer.nextSlot (now.size);
    const double swing = c.models.swing();
    // A zero or non-finite swing counts as off, and the factor then stays 0, so swing edits
    // without effect trigger no new search.
    now.swingOn = c.models.swingOn (index) && swing != 0.0 && std::isfinite (swing);
    now.swingFactor = now.swingOn ? c.swing.factor() : 0.0;
    now.humanizeOn = c.models.humanizeOn (index);
    now.humanize = now.humanizeOn ? c.models.humanize() : 0.0;
    now.shift = record->shift[(size_t) now.nextSlot].get();
    now.increment = blockPlayer.clock().increment();
    if (now == shapeInputs)
        return false;
    shapeInputs = now;
    return true;
}

void GridTrackPlayer::updateShape (const TrackBlockContext& c) noexcept
{
    const auto& in = shapeInputs;
    shape.size = in.size;
    shape.swing = in.swingOn ? &c.swing : nullptr;
    // The curves are looked up again only for a new shift or humanize amount.
    if (! (in.shift == curveShift))
    {
        curveShift = in.shift;
        shiftCurveValue = c.curves.shiftCurve (juce::jlimit (-1.0f, 1.0f, in.shift * 0.01f));
    }
    shape.shiftCurveValue = shiftCurveValue;
    if (in.humanizeOn && ! (in.humanize == curveHumanize))
    {
        curveHumanize = in.humanize;
        humanizeCurveValue = c.curves.humanizeCurve (in.humanize);
    }
    shape.humanizeCurveValue = in.humanizeOn ? humanizeCurveValue : 0.0;
}

void GridTrackPlayer::findNextStep (const TrackBlockContext& c, juce::int64 from) noexcept
{
    if (! playingBlock())
    {
        nextStep = BlockTiming::never;
        return;
    }
    readShapeInputs (c);
    updateShape (c);
    nextStep = blockPlayer.nextStepSample (shape, from);
}

void GridTrackPlayer::refreshNextStep (const TrackBlockContext& c, juce::int64 from) noexcept
{
    // The next step's sample only changes with what shapes it.
    if (! readShapeInputs (c))
        return;
    updateShape (c);
    nextStep = blockPlayer.nextStepSample (shape, from);
}

// Handles one event per call. A step wins over a roll hit due at the same sample and drops the
// hits still pending from the step before.
void GridTrackPlayer::handleEvent (const TrackBlockContext& c, juce::int64 sample) noexcept
{
    if (nextStep <= sample)
    {
        const int step = blockPlayer.takeStep (shape, sample, record->direction.get());
        c.models.setBlockPosition (index, currentBlock, showPosition ? step : -1);
        rolls.clear();
        playStep (c, step, sample);
        // Searching from the following sample keeps this step from being found twice.
        findNextStep (c, sample + 1);
        return;
    }
    if (nextRoll() <= sample)
        playRollHit (c, sample);
}

void GridTrackPlayer::playStep (const TrackBlockContext& c, int step, juce::int64 sample) noexcept
{
    const auto v = SequencerModels::stepValues (*record, step);
    const int note = truncatedNote (c.models.trackNote (index)) + truncatedNote (v.pitch);
    // Maps 127 to 1.0 and 63 to 0.5; zero and below pass through unchanged.
    const float velocity = v.velocity > 0.0f ? (v.velocity + 1.0f) * 0.0078125f : v.velocity;
    const float gate = v.gate * 0.01f;
    const float probability = v.probability * 0.01f;
    const int solo = c.models.firstSoloTrack();
    const bool muted = c.models.mute (index) || (solo >= 0 && solo != index);

    const int roll = juce::jlimit (0, 8, v.roll);
    const int rollCount = roll == 1 ? 0 : roll;
    const float rollFactor = rollCount == 0 ? 1.0f : rollFactors[juce::jmax (rollCount - 2, 0)];
    const double stepLength = std::floor (blockPlayer.clock().stepLength());
    // A gate of 50 on a 6000-sample step with a roll of 4 gives 0.5 * 6000 * 0.25 = 750 samples.
    const double gateValue = (double) gate * stepLength * (double) rollFactor;
    const int gateSamples = std::isfinite (gateValue) ? (int) juce::jlimit (0.0, 1.0e9, gateValue) : 0;

    bool on = v.on && note >= 0 && note <= 127;
    // nextFloat lies in 0 to below 1, so probability 0 never plays. The draw comes before the mute
    // test, so muting does not shift the random sequence.
    if (on && probability < 1.0f)
        on = probability > random.nextFloat();

    if (! (c.models.trackOn (index) && on && ! muted && gateSamples > 0))
        return;

    const int channel = c.models.channel (index);
    // Global mute skips only the note; the roll is still queued, and its later hits sound if the
    // mute is lifted in time.
    if (! c.globalMute)
        c.notes.startNote (c.out, note, sample + gateSamples, velocity, channel, index,
                           sample, c.timing.start, c.timing.numSamples);

    if (rollCount > 0)
    {
        // A roll of 4 on 6000 samples spaces hits 1500 apart; the first was the note above, so 3
        // remain.
        const int spacing = juce::jmax (1, (int) std::floor ((double) rollFactor * stepLength));
        rolls.start (sample + spacing, spacing, rollCount - 1, { gateSamples, velocity, note });
    }
}

void GridTrackPlayer::playRollHit (const TrackBlockContext& c, juce::int64 sample) noexcept
{
    const auto hit = rolls.front();
    // Popped before the mute test, since a hit left in the queue would stay due and be handled
    // again.
    rolls.pop();
    if (c.globalMute)
        return;
    c.notes.startNote (c.out, juce::jlimit (0, 127, hit.note), sample + hit.gate, hit.velocity,
                       c.models.channel (index), index, sample, c.timing.start, c.timing.numSamples);
}
