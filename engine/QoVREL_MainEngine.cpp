#include "engine/QoVREL_MainEngine.h"
#include <cmath>
#include <limits>

namespace
{
    // Host positions within this many samples of the expected one count as continuous.
    constexpr double positionTolerance = 1.5;
    constexpr double loopEndGuard = 0.05;
    constexpr double defaultTempo = 120.0;
}

QoVREL_MainEngine::QoVREL_MainEngine (VrelGlobalData* global, VrelGridModeData* grid,
                                      VrelGridModeChainerData* chainers, KeyMapTable* keyMaps)
    : models (*global, *grid, *chainers, *keyMaps)
{
}

void QoVREL_MainEngine::prepare (double sampleRate, int maximumBlockSize) noexcept
{
    processSpec.maximumBlockSize = (juce::uint32) juce::jmax (0, maximumBlockSize);
    const bool validRate = std::isfinite (sampleRate) && sampleRate > 0.0;
    // Block lengths do not matter to the engine: a re-preparation at the same
    // rate (a host's larger block) keeps the chains playing without a restart.
    if (prepared && (! validRate || sampleRate == processSpec.sampleRate))
        return;
    prepared = true;
    if (validRate)
        processSpec.sampleRate = sampleRate;
    const juce::int64 seed = fixedSeed.has_value() ? *fixedSeed : juce::Random().nextInt64();
    gridEngine.prepare (processSpec.sampleRate, seed);
    anchorValid = false;
}

void QoVREL_MainEngine::stopAllNotes (juce::MidiBuffer& midiOut, int numSamples) noexcept
{
    blockEvents.begin (midiOut);
    activeNotes.stopAll (blockEvents, numSamples);
    blockEvents.finish();
}

void QoVREL_MainEngine::reset() noexcept
{
    stoppedSinceStart = false;
    gridEngine.reset();
}

EngineTransport QoVREL_MainEngine::transportFrom (juce::AudioPlayHead* head) noexcept
{
    EngineTransport t;
    if (head == nullptr)
        return t;
    const auto position = head->getPosition();
    if (! position.hasValue())
        return t;
    const auto ppq = position->getPpqPosition();
    t.hasPosition = ppq.hasValue();
    t.ppqPosition = ppq.orFallback (0.0);
    t.bpm = position->getBpm().orFallback (defaultTempo);
    t.playing = position->getIsPlaying();
    t.looping = position->getIsLooping();
    if (const auto loop = position->getLoopPoints())
    {
        t.loopStart = loop->ppqStart;
        t.loopEnd = loop->ppqEnd;
    }
    return t;
}

void QoVREL_MainEngine::process (const juce::MidiBuffer& notesIn, juce::MidiBuffer& midiOut,
                                 std::vector<ParameterChange>& parameterChanges, int numSamples) noexcept
{
    process (transportFrom (playHead), notesIn, midiOut, parameterChanges, numSamples);
}

bool QoVREL_MainEngine::startAllowed (double p) noexcept
{
    if (! startSyncEnabled)
        return true;
    const double f = p - std::floor (p);
    if (firstStartPending)
    {
        firstStartPending = false;
        startSynced = false;
        startSynced = f < 0.09;
        return startSynced;
    }
    if (startSynced)
        return true;
    startSynced = f < (double) 0.1f;
    return startSynced;
}

double QoVREL_MainEngine::blockTempo (double hostTempo) noexcept
{
    if (std::isfinite (hostTempo) && hostTempo > 0.0 && hostTempo != models.tempo())
        models.setTempo (hostTempo);
    const double stored = models.tempo();
    return std::isfinite (stored) && stored > 0.0 ? stored : defaultTempo;
}

void QoVREL_MainEngine::followPosition (double p, double beatsPerSample) noexcept
{
    const double held = heldPosition;
    heldPosition = std::numeric_limits<double>::quiet_NaN();
    if (anchorValid)
    {
        const double expected = anchorPosition + (double) (sampleCounter - anchorSample) * anchorBeatsPerSample;
        const double tolerance = positionTolerance * juce::jmax (beatsPerSample, anchorBeatsPerSample);
        // The block before a standing transport was played as if it moved; the host
        // moves on from anywhere between where it stood and where that block ended.
        // Then the host's position is taken as it is, and nothing restarts.
        const bool resumesFromHold = p >= held - tolerance && p <= expected + tolerance;
        if (! resumesFromHold)
        {
            if (p < expected - tolerance)
                gridEngine.reset();          // backward: a loop jump or a relocation, the chains restart
            else if (p > expected + tolerance)
                gridEngine.markJump();
            else if (beatsPerSample == anchorBeatsPerSample)
                return;                      // continuous: keep the anchor, so positions do not depend on block length
        }
    }
    anchorValid = true;
    anchorPosition = p;
    anchorSample = sampleCounter;
    anchorBeatsPerSample = beatsPerSample;
    ++generation;
}

void QoVREL_MainEngine::holdPosition (double p, const juce::MidiBuffer& notesIn,
                                      std::vector<ParameterChange>& parameterChanges, int numSamples) noexcept
{
    // The timeline does not move, so nothing new plays; keys still act, and gates run on.
    heldPosition = p;
    applyKeys (notesIn, parameterChanges);
    activeNotes.holdTime (blockEvents, sampleCounter, numSamples);
}

void QoVREL_MainEngine::applyKeys (const juce::MidiBuffer& notesIn, std::vector<ParameterChange>& parameterChanges) noexcept
{
    // A switched snapshot must reach the steps of this very block, not wait for the next poll.
    if (keyTriggers.applyGridKeys (models, notesIn, parameterChanges))
        gridEngine.requestPoll();
}

void QoVREL_MainEngine::process (const EngineTransport& transport, const juce::MidiBuffer& notesIn,
                                 juce::MidiBuffer& midiOut, std::vector<ParameterChange>& parameterChanges,
                                 int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    blockEvents.begin (midiOut);
    processBlock (transport, notesIn, parameterChanges, numSamples);
    blockEvents.finish();
}

void QoVREL_MainEngine::processBlock (const EngineTransport& transport, const juce::MidiBuffer& notesIn,
                                      std::vector<ParameterChange>& parameterChanges, int numSamples) noexcept
{
    if (resetRequested.load (std::memory_order_relaxed) && resetRequested.exchange (false))
    {
        activeNotes.stopAll (blockEvents, 1);
        reset();
        anchorValid = false;
    }

    const bool hostPlays = transport.hasPosition && transport.playing && std::isfinite (transport.ppqPosition);
    const double p = hostPlays ? transport.ppqPosition : -1.0;
    const bool plays = p >= 0.0 && startAllowed (p);

    if (! plays)
    {
        // The timeline stands while the transport is stopped: a track's block
        // carries its phase to the next start.
        stoppedSinceStart = true;
        activeNotes.stopAll (blockEvents, numSamples);
        anchorValid = false;
        lastPosition = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    if (stoppedSinceStart)
        reset();

    const double tempo = blockTempo (transport.bpm);
    const bool standing = p == lastPosition;
    lastPosition = p;
    if (standing)
    {
        holdPosition (p, notesIn, parameterChanges, numSamples);
        return;
    }

    const double beatsPerSample = tempo / 60.0 / processSpec.sampleRate;
    followPosition (p, beatsPerSample);

    BlockTiming timing;
    timing.start = sampleCounter;
    timing.numSamples = numSamples;
    timing.sampleRate = processSpec.sampleRate;
    timing.tempo = tempo;
    timing.anchorPosition = anchorPosition;
    timing.anchorSample = anchorSample;
    timing.beatsPerSample = beatsPerSample;
    timing.generation = generation;
    timing.looping = transport.looping && std::isfinite (transport.loopStart) && std::isfinite (transport.loopEnd)
                     && transport.loopStart <= p && p <= transport.loopEnd;
    timing.loopGuard = transport.loopEnd - loopEndGuard;

    applyKeys (notesIn, parameterChanges);
    gridEngine.process (timing, models, activeNotes, blockEvents, models.globalMute());
    activeNotes.advance (blockEvents, sampleCounter, numSamples);
    sampleCounter += numSamples;
}
