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
    juce::Random seeds (seed);
    for (auto& c : chainers)
        c.prepare (seeds.nextInt64());
    for (auto& t : tracks)
        t.prepare (sampleRate, seeds.nextInt64());
}

void GridModeEngine::reset() noexcept
{
    for (auto& c : chainers)
        c.reset();
    for (auto& t : tracks)
        t.suspend();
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
    swingShaper.setFactor (h == 0.5 ? 1.0 : 0.51 + (1.49 - 0.51) * h);
}

void GridModeEngine::startChainSteps (const TrackBlockContext& context, juce::int64 sample) noexcept
{
    for (int c = 0; c < SequencerModels::numChainers; ++c)
    {
        auto& chainer = chainers[(size_t) c];
        bool started = false;
        for (int guard = 0; guard < 4 && chainer.nextEventSample() <= sample; ++guard)
            started = chainer.handleEvent (context.timing, context.models, sample) || started;
        if (! started)
            continue;
        for (auto& t : tracks)
            if (t.masterChainer() == c)
                t.startChainStep (context, sample);
    }
}

void GridModeEngine::process (const BlockTiming& timing, SequencerModels& models, ActiveNoteList& notes,
                              BlockEventList& out, bool globalMute) noexcept
{
    updateSwing (models);
    for (auto& c : chainers)
        c.beginBlock (timing, models);

    const TrackBlockContext context { timing, models, notes, out, curves, swingShaper, chainers, globalMute };
    for (auto& t : tracks)
        t.beginBlock (context);

    const juce::int64 end = timing.end();
    for (int guard = 0; guard < 1000000; ++guard)
    {
        juce::int64 sample = BlockTiming::never;
        for (const auto& c : chainers)
            sample = juce::jmin (sample, c.nextEventSample());
        for (const auto& t : tracks)
            sample = juce::jmin (sample, t.nextEventSample());
        if (sample >= end)
            break;
        sample = juce::jmax (sample, timing.start);

        notes.endNotesBefore (out, sample, timing.start);
        startChainSteps (context, sample);
        for (auto& t : tracks)
            if (t.nextEventSample() <= sample)
                t.handleEvent (context, sample);
    }
}
