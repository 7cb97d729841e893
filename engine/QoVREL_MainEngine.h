#pragma once

#include "engine/ActiveNoteList.h"
#include "engine/EngineTransport.h"
#include "engine/GridModeEngine.h"
#include "engine/KeyTriggerMap.h"
#include "engine/ParameterChange.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <atomic>
#include <limits>
#include <optional>
#include <vector>

// The sequencer engine: turns the pattern into MIDI notes in time with the
// host's transport. Plain C++, driven either by a host play head or by an
// EngineTransport, so it runs without a host.
//
// Entry points
// - prepare (sampleRate, maximumBlockSize): any thread that is not running
//   process at the same time, as often as wanted. Allocates nothing. The engine
//   needs no per-sample buffers, so any block length works without a
//   re-preparation; the first preparation and one with a new sample rate reset
//   the players' chain positions and random seeds, one at the same rate changes
//   nothing audible.
// - process (...): audio thread, once per block of numSamples (any length,
//   changing from call to call). `notesIn` holds the block's incoming note-ons
//   (for the key maps); `midiOut` receives the generated notes at positions
//   0..numSamples-1 and should have room reserved (MidiBuffer::ensureSize,
//   e.g. 16384 bytes) so that adding events does not allocate; `parameterChanges`
//   receives the key maps' parameter changes in the order they arise and only
//   grows within its reserved capacity (reserve 64). Takes no lock, makes no
//   system call that can block and, with the buffers reserved, allocates nothing.
// - reset(): audio thread (or while process is not running): chainers restart
//   from the transport's position at the next playing block.
// - stopAllNotes (midiOut, numSamples): audio thread; ends every sounding note
//   at the block's last sample (bypass, release).
// - requestReset(): any thread (state load): the next process call first ends
//   every sounding note at sample 0 and then resets.
// Output does not depend on the host's block length: each event lands at the
// same absolute sample as with one long block. A playing block whose position
// equals the previous one's (a host at tempo 0) plays nothing new.
class QoVREL_MainEngine
{
public:
    struct ProcessSpec
    {
        double sampleRate = 1000.0;
        juce::uint32 maximumBlockSize = 10;
        juce::uint32 numChannels = 2;
    };

    // The engine reads and writes the given models, which must outlive it (not owned).
    QoVREL_MainEngine (VrelGlobalData* global, VrelGridModeData* grid,
                       VrelGridModeChainerData* chainers, KeyMapTable* keyMaps);

    void prepare (double sampleRate, int maximumBlockSize) noexcept;
    void reset() noexcept;

    // The host's play head, asked for the transport in every block of the play-head entry point.
    void setPlayHead (juce::AudioPlayHead* newPlayHead) noexcept { playHead = newPlayHead; }
    juce::AudioPlayHead* getPlayHead() const noexcept { return playHead; }

    void process (const juce::MidiBuffer& notesIn, juce::MidiBuffer& midiOut,
                  std::vector<ParameterChange>& parameterChanges, int numSamples) noexcept;
    void process (const EngineTransport& transport, const juce::MidiBuffer& notesIn,
                  juce::MidiBuffer& midiOut, std::vector<ParameterChange>& parameterChanges,
                  int numSamples) noexcept;

    void stopAllNotes (juce::MidiBuffer& midiOut, int numSamples) noexcept;
    void requestReset() noexcept { resetRequested.store (true); }

    static EngineTransport transportFrom (juce::AudioPlayHead* playHead) noexcept;

    // Tests: a fixed seed for every random draw from the next prepare on.
    void setRandomSeed (juce::int64 seed) noexcept { fixedSeed = seed; }

    // Set by the processor in hosts that need the first start to wait for a beat.
    bool startSyncEnabled = false;

    const ProcessSpec& getProcessSpec() const noexcept { return processSpec; }
    const ActiveNoteList& getActiveNotes() const noexcept { return activeNotes; }
    const GridModeEngine& getGridEngine() const noexcept { return gridEngine; }
    juce::int64 getSampleCounter() const noexcept { return sampleCounter; }

private:
    void processBlock (const EngineTransport& transport, const juce::MidiBuffer& notesIn,
                       std::vector<ParameterChange>& parameterChanges, int numSamples) noexcept;
    bool startAllowed (double position) noexcept;
    double blockTempo (double hostTempo) noexcept;
    void followPosition (double position, double beatsPerSample) noexcept;
    void holdPosition (double position, const juce::MidiBuffer& notesIn,
                       std::vector<ParameterChange>& parameterChanges, int numSamples) noexcept;
    void applyKeys (const juce::MidiBuffer& notesIn, std::vector<ParameterChange>& parameterChanges) noexcept;

    SequencerModels models;
    ProcessSpec processSpec;
    juce::AudioPlayHead* playHead = nullptr;

    bool firstStartPending = true;
    bool startSynced = false;
    bool stoppedSinceStart = false;

    GridModeEngine gridEngine;
    ActiveNoteList activeNotes;
    BlockEventList blockEvents;
    KeyTriggerMap keyTriggers;

    // Samples of the engine's timeline, which moves only while the host's position does.
    juce::int64 sampleCounter = 0;
    bool anchorValid = false;
    double anchorPosition = 0.0;
    juce::int64 anchorSample = 0;
    double anchorBeatsPerSample = 0.0;
    int generation = 0;
    double lastPosition = std::numeric_limits<double>::quiet_NaN();   // of the last playing block
    double heldPosition = std::numeric_limits<double>::quiet_NaN();   // where the host stood, until it moves

    std::optional<juce::int64> fixedSeed;
    bool prepared = false;
    std::atomic<bool> resetRequested { false };
};
