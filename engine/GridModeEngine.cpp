/*
 * Runs the players from cached event times instead of asking each one at each sample. process
 * first brings polls, entries and tempo changes up to date at the block start, then jumps to the
 * earliest of the next poll, chainer event and track event until that lies past the block end.
 * Whatever moves a player's next event must also refresh its cached time and the earliest value of
 * its kind, or the loop would miss the event or meet it again.
 */
#include "engine/GridModeEngine.h"

GridModeEngine::GridModeEngine()
    : chainers { ChainerPlayer (0), ChainerPlayer (1), ChainerPlayer (2), ChainerPlayer (3),
                 ChainerPlayer (4), ChainerPlayer (5), ChainerPlayer (6), ChainerPlayer (7) },
      tracks { GridTrackPlayer (0), GridTrackPlayer (1), GridTrackPlayer (2), GridTrackPlayer (3),
               GridTrackPlayer (4), GridTrackPlayer (5), GridTrackPlayer (6), GridTrackPlayer (7) }
{
}

void GridModeEngine::prepare (double sampleRate, juce::int64 seed) noexcept
{
    pollPending = true;
    // One seed feeds all players in a fixed order, so the same seed gives each player the same
    // stream; changing the order would change the patterns.
    juce::Random seeds (seed);
    for (auto& c : chainers)
        c.prepare (seeds.nextInt64());
    for (auto& t : tracks)
        t.prepare (sampleRate, seeds.nextInt64());
}

void GridModeEngine::reset() noexcept
{
    pollPending = true;
    for (auto& c : chainers)
        c.reset();
}

void GridModeEngine::markJump() noexcept
{
    for (auto& c : chainers)
        c.markJump();
}

void GridModeEngine::updateSwing (SequencerModels& models) noexcept
{
    const double swing = models.swing();
    if (swing == 0.0 || ! std::isfinite (swing))
        return;
    const double h = curves.swingCurve (swing);
    // Maps the curve's 0..1 linearly onto 0.51..1.49. The middle, 0.5, is set to exactly 1 so that
    // rounding cannot leave a trace of swing.
    swingShaper.setFactor (h == 0.5 ? 1.0 : 0.51 + (1.49 - 0.51) * h);
}

void GridModeEngine::refreshEventTimes() noexcept
{
    for (size_t i = 0; i < chainers.size(); ++i)
        chainerTimes[i] = chainers[i].nextEventSample();
    for (size_t i = 0; i < tracks.size(); ++i)
        trackTimes[i] = tracks[i].nextEventSample();
    findEarliestEvents();
}

void GridModeEngine::findEarliestEvents() noexcept
{
    juce::int64 chainer = BlockTiming::never, track = BlockTiming::never;
    for (auto t : chainerTimes)
        chainer = t < chainer ? t : chainer;
    for (auto t : trackTimes)
        track = t < track ? t : track;
    nextChainerEvent = chainer;
    nextTrackEvent = track;
}

void GridModeEngine::startChainSteps (const TrackBlockContext& context, juce::int64 sample) noexcept
{
    for (int c = 0; c < SequencerModels::numChainers; ++c)
    {
        if (chainerTimes[(size_t) c] > sample)
            continue;
        auto& chainer = chainers[(size_t) c];
        bool started = false;
        // The call stands left of the || so that it runs even when an earlier pass has already
        // started a step. The guard bounds the passes at one sample.
        for (int guard = 0; guard < 4 && chainer.nextEventSample() <= sample; ++guard)
            started = chainer.handleEvent (context.timing, context.models, sample) || started;
        // Updated even when no step started, since a crossing alone also moves the chainer's next
        // event.
        chainerTimes[(size_t) c] = chainer.nextEventSample();
        if (! started)
            continue;
        // Only tracks that follow this chainer restart. Their cached times change with them, as
        // the new step may be due at this very sample.
        for (size_t t = 0; t < tracks.size(); ++t)
            if (tracks[t].masterChainer() == c)
            {
                tracks[t].startChainStep (context, sample);
                trackTimes[t] = tracks[t].nextEventSample();
            }
    }
    findEarliestEvents();
}

void GridModeEngine::playTrackEvents (const TrackBlockContext& context, juce::int64 sample) noexcept
{
    // Tracks in order; the same pass finds the next track event.
    juce::int64 next = BlockTiming::never;
    for (size_t t = 0; t < tracks.size(); ++t)
    {
        auto time = trackTimes[t];
        if (time <= sample)
        {
            tracks[t].handleEvent (context, sample);
            time = trackTimes[t] = tracks[t].nextEventSample();
        }
        next = time < next ? time : next;
    }
    nextTrackEvent = next;
}

// The call has a side effect: it records the edit count, so a true result has to be followed by a
// full poll or that edit is lost to later checks.
bool GridModeEngine::modelsMayHaveChanged() noexcept
{
    // Taken before the players read the models, so an edit made while they read is seen next time.
    const auto edits = SequencerModels::editCount();
    const bool changed = pollPending || edits != polledEdits;
    polledEdits = edits;
    return changed;
}

void GridModeEngine::scheduleNextPoll (juce::int64 sample) noexcept
{
    // The first multiple of the interval after the sample: 5000 gives 6144, and 4096 gives 6144
    // too, not itself. Host block boundaries play no part.
    nextPoll = (sample / pollInterval + 1) * pollInterval;
    pollPending = false;
}

void GridModeEngine::poll (const TrackBlockContext& context, juce::int64 sample) noexcept
{
    // Unchanged models leave every player as it is: the poll has nothing to do.
    if (! modelsMayHaveChanged())
    {
        scheduleNextPoll (sample);
        return;
    }
    for (auto& c : chainers)
        c.poll (context.timing, context.models, sample);
    pollTracks (context, sample);
    refreshEventTimes();
}

void GridModeEngine::pollTracks (const TrackBlockContext& context, juce::int64 sample) noexcept
{
    // Set before the tracks are polled, because the context they get refers to this shaper.
    updateSwing (context.models);
    for (auto& t : tracks)
        t.poll (context, sample);
    scheduleNextPoll (sample);
}

void GridModeEngine::continueRun (const TrackBlockContext& context) noexcept
{
    // Most blocks just continue the run: the event times kept from the last block still hold.
    bool moved = false;
    // beginBlock is called first in the expression so that each chainer is brought up to date even
    // after one has moved.
    for (auto& c : chainers)
        moved = c.beginBlock (context.timing) || moved;
    // A new generation makes the tracks' kept times stale, so they are worked out again from the
    // new timing.
    if (context.timing.generation != lastGeneration)
    {
        for (auto& t : tracks)
            t.retime (context);
        moved = true;
    }
    if (moved)
        refreshEventTimes();
}

void GridModeEngine::process (const BlockTiming& timing, SequencerModels& models, ActiveNoteList& notes,
                              BlockEventList& out, bool globalMute) noexcept
{
    const TrackBlockContext context { timing, models, notes, out, curves, swingShaper, chainers, globalMute };
    // A poll falling due exactly at the block start is handled here, ahead of the chainers'
    // entries, and not in the loop below.
    const bool pollDue = pollPending || nextPoll <= timing.start;
    if (pollDue && modelsMayHaveChanged())
    {
        // Chainers take their speed before they look for the count the transport is in.
        for (auto& c : chainers)
            c.poll (timing, models, timing.start);
        for (auto& c : chainers)
            c.beginBlock (timing);
        // The chainers have just been polled at this sample; a second poll would find nothing new.
        pollTracks (context, timing.start);
        refreshEventTimes();
    }
    else
    {
        // Due but without edits: only the poll time moves on, and the players continue as in any
        // other block.
        if (pollDue)
            scheduleNextPoll (timing.start);
        continueRun (context);
    }
    lastGeneration = timing.generation;

    const juce::int64 end = timing.end();
    for (int guard = 0; guard < 1000000; ++guard)
    {
        // The three times are read afresh on each pass, since the work at one sample can move any
        // of them.
        juce::int64 sample = juce::jmin (nextPoll, nextChainerEvent, nextTrackEvent);
        if (sample >= end)
            break;
        // An event time may lie before this block; it is then played at the block's first sample.
        sample = juce::jmax (sample, timing.start);

        // Called ahead of the players at this sample, so that notes due to end earlier are dealt
        // with before new steps are played.
        notes.endNotesBefore (out, sample, timing.start);
        if (sample >= nextPoll)
            poll (context, sample);
        // Chain steps first: they restart the tracks that follow them.
        if (nextChainerEvent <= sample)
            startChainSteps (context, sample);
        // Tested after the chain steps have refreshed nextTrackEvent, so a track restarted at this
        // sample can play its first step here at once.
        if (nextTrackEvent <= sample)
            playTrackEvents (context, sample);
    }
}
