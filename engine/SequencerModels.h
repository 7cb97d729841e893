#pragma once

#include <array>

// The engine's view of the pattern and global data. The engine reads and writes
// the models only through this interface, on the audio thread: every call is a
// lock-free load or store. Indices outside 0..7 (0..127 for chain steps) read as
// defaults and writes to them are ignored.
class SequencerModels
{
public:
    static constexpr int numTracks = 8;
    static constexpr int numChainers = 8;
    static constexpr int numBlocks = 8;
    static constexpr int numSteps = 8;
    static constexpr int numChainSteps = 128;
    static constexpr int numKeys = 128;

    struct StepValues
    {
        bool on = false;
        float velocity = 100.0f;
        float gate = 50.0f;
        float pitch = 0.0f;
        float probability = 100.0f;
        int roll = 1;
    };

    struct ChainerSettings
    {
        int direction = 0;
        int size = 2;
        int speed = 2;
    };

    virtual ~SequencerModels() = default;

    // Global data.
    virtual double tempo() const = 0;
    virtual void setTempo (double bpm) = 0;
    virtual bool globalMute() const = 0;
    virtual double swing() const = 0;
    virtual double humanize() const = 0;
    virtual bool swingOn (int track) const = 0;
    virtual bool humanizeOn (int track) const = 0;
    virtual float trackNote (int track) const = 0;
    virtual int channel (int track) const = 0;
    virtual bool mute (int track) const = 0;
    // Both return the new state. Switching a solo on clears every other solo.
    virtual bool toggleMute (int track) = 0;
    virtual bool toggleSolo (int track) = 0;
    virtual int firstSoloTrack() const = 0;

    // Grid data. Block and step values are those of the given snapshot.
    virtual int trackSnapshot (int track) const = 0;
    virtual void setTrackSnapshot (int track, int snapshot) = 0;
    virtual bool snapLink (int track) const = 0;
    virtual bool trackOn (int track) const = 0;
    virtual int masterChainer (int track, int snapshot) const = 0;
    virtual int blockSize (int track, int snapshot, int block) const = 0;
    virtual int blockDirection (int track, int snapshot, int block) const = 0;
    virtual float stepShift (int track, int snapshot, int block, int step) const = 0;
    virtual StepValues stepValues (int track, int snapshot, int block, int step) const = 0;
    virtual void setBlockPosition (int track, int block, int step) = 0;

    // Chainer data. Settings and chain steps are those of the unit's current snapshot.
    virtual int chainerSnapshot (int chainer) const = 0;
    virtual void setChainerSnapshot (int chainer, int snapshot) = 0;
    virtual ChainerSettings chainerSettings (int chainer) const = 0;
    virtual int chainStepBlock (int chainer, int chainStep) const = 0;
    virtual int chainStepSnapshot (int chainer, int chainStep) const = 0;
    // Reads and clears the unit's speed-changed flag.
    virtual bool takeSpeedChanged (int chainer) = 0;
    virtual void setChainerPosition (int chainer, int chainStep) = 0;

    // Key map: copies the grid codes into `codes` and clears the changed flag,
    // only when the table reports a change. Returns whether it copied.
    virtual bool takeGridCodes (std::array<int, numKeys>& codes) = 0;
};
