#pragma once

#include "model/KeyMapTable.h"
#include "model/VrelGlobalData.h"
#include "model/VrelGridModeChainerData.h"
#include "model/VrelGridModeData.h"
#include <array>

// The engine's view of the pattern and global data models. The engine reads and
// writes the models only through this class, on the audio thread: every call is
// a relaxed atomic load or store, inlined, and every index is limited to the
// models' fixed arrays (indices outside read as defaults, writes are ignored).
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

    SequencerModels (VrelGlobalData& g, VrelGridModeData& gr, VrelGridModeChainerData& c, KeyMapTable& k) noexcept
        : global (g), grid (gr), chainerData (c), keyMaps (k) {}

    // Changes with every edit of any model field (not with the positions the engine reports).
    static std::uint32_t editCount() noexcept { return ModelEditCounter::current(); }

    // Global data.
    double tempo() const noexcept { return global.tempo.get(); }
    void setTempo (double bpm) noexcept { global.tempo = bpm; }
    bool globalMute() const noexcept { return global.globalMute.get(); }
    double swing() const noexcept { return global.swing.get(); }
    double humanize() const noexcept { return global.humanize.get(); }
    bool swingOn (int t) const noexcept { return inRange (t, numTracks) && global.swingOn[(size_t) t].get(); }
    bool humanizeOn (int t) const noexcept { return inRange (t, numTracks) && global.humanizeOn[(size_t) t].get(); }
    float trackNote (int t) const noexcept { return inRange (t, numTracks) ? global.trackNote[(size_t) t].get() : 0.0f; }
    int channel (int t) const noexcept { return inRange (t, numTracks) ? global.channel[(size_t) t].get() : 1; }
    bool mute (int t) const noexcept { return inRange (t, numTracks) && global.mute[(size_t) t].get(); }
    // Both return the new state. Switching a solo on clears every other solo.
    bool toggleMute (int t) noexcept { return global.toggleMute (t); }
    bool toggleSolo (int t) noexcept { return global.toggleSolo (t); }
    int firstSoloTrack() const noexcept { return global.firstSoloTrack.get(); }

    // Grid data. Block and step values are those of the given snapshot.
    int trackSnapshot (int t) const noexcept { return inRange (t, numTracks) ? grid.tracks[(size_t) t].currentSnapshot.get() : 0; }
    void setTrackSnapshot (int t, int snapshot) noexcept
    {
        if (inRange (t, numTracks) && inRange (snapshot, 8))
            grid.tracks[(size_t) t].currentSnapshot = snapshot;
    }
    bool snapLink (int t) const noexcept { return inRange (t, numTracks) && grid.tracks[(size_t) t].snapLink.get(); }
    bool trackOn (int t) const noexcept { return inRange (t, numTracks) && grid.tracks[(size_t) t].trackOn.get(); }
    int masterChainer (int t, int snapshot) const noexcept
    {
        return inRange (t, numTracks) ? grid.tracks[(size_t) t].snapshots[at (snapshot, 8)].masterChainer.get() : 0;
    }
    // The record of a block, for players that read it many times; indices are limited.
    const GridBlock& blockRecord (int t, int snapshot, int b) const noexcept
    {
        return grid.tracks[at (t, numTracks)].snapshots[at (snapshot, 8)].blocks[at (b, numBlocks)];
    }
    static StepValues stepValues (const GridBlock& blk, int step) noexcept
    {
        StepValues v;
        const auto s = at (step, numSteps);
        v.on = blk.stepOn[s].get();
        v.velocity = blk.velocity[s].get();
        v.gate = blk.gate[s].get();
        v.pitch = blk.pitch[s].get();
        v.probability = blk.probability[s].get();
        v.roll = blk.roll[s].get();
        return v;
    }

    int blockSize (int t, int snapshot, int b) const noexcept
    {
        const auto* blk = block (t, snapshot, b);
        return blk != nullptr ? blk->size.get() : 3;
    }
    int blockDirection (int t, int snapshot, int b) const noexcept
    {
        const auto* blk = block (t, snapshot, b);
        return blk != nullptr ? blk->direction.get() : 0;
    }
    float stepShift (int t, int snapshot, int b, int step) const noexcept
    {
        const auto* blk = block (t, snapshot, b);
        return blk != nullptr ? blk->shift[at (step, numSteps)].get() : 0.0f;
    }
    StepValues stepValues (int t, int snapshot, int b, int step) const noexcept
    {
        return inRange (t, numTracks) ? stepValues (blockRecord (t, snapshot, b), step) : StepValues();
    }
    void setBlockPosition (int t, int b, int step) noexcept
    {
        if (inRange (t, numTracks))
            grid.tracks[(size_t) t].setPlayingStep (b, step);
    }

    // Chainer data. Settings and chain steps are those of the unit's current snapshot.
    int chainerSnapshot (int c) const noexcept { return inRange (c, numChainers) ? chainerData.units[(size_t) c].currentSnapshot.get() : 0; }
    void setChainerSnapshot (int c, int snapshot) noexcept
    {
        if (inRange (c, numChainers) && inRange (snapshot, 8))
            chainerData.units[(size_t) c].currentSnapshot = snapshot;
    }
    ChainerSettings chainerSettings (int c) const noexcept
    {
        ChainerSettings s;
        if (inRange (c, numChainers))
        {
            const auto& snap = currentChainerSnapshot (c);
            s.direction = snap.direction.get();
            s.size = snap.size.get();
            s.speed = snap.speed.get();
        }
        return s;
    }
    int chainerSpeed (int c) const noexcept
    {
        return inRange (c, numChainers) ? currentChainerSnapshot (c).speed.get() : 2;
    }
    int chainStepBlock (int c, int k) const noexcept
    {
        return inRange (c, numChainers) ? currentChainerSnapshot (c).stepBlock[at (k, numChainSteps)].get() : 0;
    }
    int chainStepSnapshot (int c, int k) const noexcept
    {
        return inRange (c, numChainers) ? currentChainerSnapshot (c).stepSnapshot[at (k, numChainSteps)].get() : 0;
    }
    // Reads and clears the unit's speed-changed flag.
    bool takeSpeedChanged (int c) noexcept
    {
        return inRange (c, numChainers) && chainerData.units[(size_t) c].speedChanged.get()
            && chainerData.units[(size_t) c].takeSpeedChanged();
    }
    void setChainerPosition (int c, int k) noexcept
    {
        if (inRange (c, numChainers))
            chainerData.units[(size_t) c].setPlayingChainStep (k);
    }

    // Copies the grid codes into `codes` and clears the changed flag, only when
    // the key-map table reports a change. Returns whether it copied.
    bool takeGridCodes (std::array<int, numKeys>& codes) noexcept
    {
        if (! keyMaps.gridChanged.load (std::memory_order_relaxed) || ! keyMaps.takeGridChange())
            return false;
        keyMaps.copyGridCodes (codes);
        return true;
    }

    static int limitedStep (int step) noexcept { return (int) at (step, numSteps); }

private:
    static bool inRange (int i, int size) noexcept { return i >= 0 && i < size; }
    static size_t at (int i, int size) noexcept { return (size_t) (i < 0 ? 0 : (i >= size ? size - 1 : i)); }

    const ChainerSnapshot& currentChainerSnapshot (int c) const noexcept
    {
        const auto& unit = chainerData.units[(size_t) c];
        return unit.snapshots[at (unit.currentSnapshot.get(), 8)];
    }

    const GridBlock* block (int t, int snapshot, int b) const noexcept
    {
        if (! inRange (t, numTracks))
            return nullptr;
        return &grid.tracks[(size_t) t].snapshots[at (snapshot, 8)].blocks[at (b, numBlocks)];
    }

    VrelGlobalData& global;
    VrelGridModeData& grid;
    VrelGridModeChainerData& chainerData;
    KeyMapTable& keyMaps;
};
