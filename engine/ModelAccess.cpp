/*
 * Carries the engine's reads and writes to the four data models. Getters answer a bad track or
 * chainer with a neutral value, while snapshot, block and step indices inside a valid track are
 * clamped to the nearest entry. Nothing is cached, so each call sees the models as they are at
 * that moment.
 */
#include "engine/ModelAccess.h"

namespace
{
    // Used where a bad index must be refused; at() is for places where the nearest entry will do,
    // so 9 of 8 becomes 7.
    bool inRange (int i, int size) noexcept { return juce::isPositiveAndBelow (i, size); }
    size_t at (int i, int size) noexcept { return (size_t) juce::jlimit (0, size - 1, i); }
}

ModelAccess::ModelAccess (VrelGlobalData& g, VrelGridModeData& gr, VrelGridModeChainerData& c, KeyMapTable& k) noexcept
    : global (g), grid (gr), chainerData (c), keyMaps (k)
{
}

double ModelAccess::tempo() const { return global.tempo.get(); }
void ModelAccess::setTempo (double bpm) { global.tempo = bpm; }
bool ModelAccess::globalMute() const { return global.globalMute.get(); }
double ModelAccess::swing() const { return global.swing.get(); }
double ModelAccess::humanize() const { return global.humanize.get(); }
bool ModelAccess::swingOn (int t) const { return inRange (t, numTracks) && global.swingOn[(size_t) t].get(); }
bool ModelAccess::humanizeOn (int t) const { return inRange (t, numTracks) && global.humanizeOn[(size_t) t].get(); }
float ModelAccess::trackNote (int t) const { return inRange (t, numTracks) ? global.trackNote[(size_t) t].get() : 0.0f; }
int ModelAccess::channel (int t) const { return inRange (t, numTracks) ? global.channel[(size_t) t].get() : 1; }
bool ModelAccess::mute (int t) const { return inRange (t, numTracks) && global.mute[(size_t) t].get(); }
// Both toggles pass the track on as it is, unlike the getters. applyCode derives only tracks 0 to
// 7.
bool ModelAccess::toggleMute (int t) { return global.toggleMute (t); }
bool ModelAccess::toggleSolo (int t) { return global.toggleSolo (t); }
int ModelAccess::firstSoloTrack() const { return global.firstSoloTrack.get(); }

int ModelAccess::trackSnapshot (int t) const
{
    return inRange (t, numTracks) ? grid.tracks[(size_t) t].currentSnapshot.get() : 0;
}

void ModelAccess::setTrackSnapshot (int t, int snapshot)
{
    // A bad snapshot is ignored rather than clamped, so it cannot switch the track to a different
    // one.
    if (inRange (t, numTracks) && inRange (snapshot, 8))
        grid.tracks[(size_t) t].currentSnapshot = snapshot;
}

bool ModelAccess::snapLink (int t) const { return inRange (t, numTracks) && grid.tracks[(size_t) t].snapLink.get(); }
bool ModelAccess::trackOn (int t) const { return inRange (t, numTracks) && grid.tracks[(size_t) t].trackOn.get(); }

int ModelAccess::masterChainer (int t, int snapshot) const
{
    if (! inRange (t, numTracks))
        return 0;
    // The stored number is returned as it is; GridTrackPlayer::poll clamps it before using it as
    // an index.
    return grid.tracks[(size_t) t].snapshots[at (snapshot, 8)].masterChainer.get();
}

// Null only for a bad track. The pointer leads into the model itself, so later reads through it
// see later edits, and every caller here tests it first.
const GridBlock* ModelAccess::block (int t, int snapshot, int b) const noexcept
{
    if (! inRange (t, numTracks))
        return nullptr;
    return &grid.tracks[(size_t) t].snapshots[at (snapshot, 8)].blocks[at (b, numBlocks)];
}

int ModelAccess::blockSize (int t, int snapshot, int b) const
{
    const auto* blk = block (t, snapshot, b);
    // A bad track reports size 3, and blockDirection and stepShift fall back to 0 in the same way.
    return blk != nullptr ? blk->size.get() : 3;
}

int ModelAccess::blockDirection (int t, int snapshot, int b) const
{
    const auto* blk = block (t, snapshot, b);
    return blk != nullptr ? blk->direction.get() : 0;
}

float ModelAccess::stepShift (int t, int snapshot, int b, int step) const
{
    const auto* blk = block (t, snapshot, b);
    return blk != nullptr ? blk->shift[at (step, numSteps)].get() : 0.0f;
}

SequencerModels::StepValues ModelAccess::stepValues (int t, int snapshot, int b, int step) const
{
    // The fields are loaded one by one, so an edit made meanwhile may show in some and not in
    // others. A bad track returns the defaults of StepValues.
    StepValues v;
    const auto* blk = block (t, snapshot, b);
    if (blk == nullptr)
        return v;
    const auto s = at (step, numSteps);
    v.on = blk->stepOn[s].get();
    v.velocity = blk->velocity[s].get();
    v.gate = blk->gate[s].get();
    v.pitch = blk->pitch[s].get();
    v.probability = blk->probability[s].get();
    v.roll = blk->roll[s].get();
    return v;
}

void ModelAccess::setBlockPosition (int t, int b, int step)
{
    if (inRange (t, numTracks))
        grid.tracks[(size_t) t].setPlayingStep (b, step);
}

int ModelAccess::chainerSnapshot (int c) const
{
    return inRange (c, numChainers) ? chainerData.units[(size_t) c].currentSnapshot.get() : 0;
}

void ModelAccess::setChainerSnapshot (int c, int snapshot)
{
    if (inRange (c, numChainers) && inRange (snapshot, 8))
        chainerData.units[(size_t) c].currentSnapshot = snapshot;
}

SequencerModels::ChainerSettings ModelAccess::chainerSettings (int c) const
{
    ChainerSettings s;
    if (! inRange (c, numChainers))
        return s;
    // Resolved on each call, so after a switch the settings come from the new snapshot at once.
    const auto& snap = chainerData.units[(size_t) c].currentSnapshotRecord();
    s.direction = snap.direction.get();
    s.size = snap.size.get();
    s.speed = snap.speed.get();
    return s;
}

int ModelAccess::chainStepBlock (int c, int k) const
{
    if (! inRange (c, numChainers))
        return 0;
    // Not clamped, since a value outside 0 to 7 is how GridTrackPlayer recognises a rest.
    return chainerData.units[(size_t) c].currentSnapshotRecord().stepBlock[at (k, numChainSteps)].get();
}

int ModelAccess::chainStepSnapshot (int c, int k) const
{
    if (! inRange (c, numChainers))
        return 0;
    return chainerData.units[(size_t) c].currentSnapshotRecord().stepSnapshot[at (k, numChainSteps)].get();
}

bool ModelAccess::takeSpeedChanged (int c)
{
    // The range test comes first, so a bad chainer never reaches the model's change flag.
    return inRange (c, numChainers) && chainerData.units[(size_t) c].takeSpeedChanged();
}

void ModelAccess::setChainerPosition (int c, int k)
{
    if (inRange (c, numChainers))
        chainerData.units[(size_t) c].setPlayingChainStep (k);
}

bool ModelAccess::takeGridCodes (std::array<int, numKeys>& codes)
{
    // On false the caller's array stays untouched, which lets KeyTriggerMap keep using the codes
    // of its last copy. The change is taken before the copy, so one arriving during the copy can
    // still be noticed next time.
    if (! keyMaps.takeGridChange())
        return false;
    keyMaps.copyGridCodes (codes);
    return true;
}
