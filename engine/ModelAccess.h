/*
 * Implements the SequencerModels interface on top of the plug-in's models, so the players depend
 * only on the interface. It holds references and no state of its own: setters write straight into
 * the models, and the next getter call sees the result. The per-block getters all go through the
 * private block().
 */
#pragma once

#include "engine/SequencerModels.h"
#include "model/KeyMapTable.h"
#include "model/VrelGlobalData.h"
#include "model/VrelGridModeChainerData.h"
#include "model/VrelGridModeData.h"

// The engine's view onto the plug-in's data models: relaxed atomic loads and
// stores, every index limited to the models' fixed arrays.
class ModelAccess : public SequencerModels
{
public:
    // Keeps references only, so the four models must outlive this object.
    ModelAccess (VrelGlobalData& global, VrelGridModeData& grid,
                 VrelGridModeChainerData& chainers, KeyMapTable& keyMaps) noexcept;

    double tempo() const override;
    void setTempo (double bpm) override;
    bool globalMute() const override;
    double swing() const override;
    double humanize() const override;
    bool swingOn (int track) const override;
    bool humanizeOn (int track) const override;
    float trackNote (int track) const override;
    int channel (int track) const override;
    bool mute (int track) const override;
    // The toggles return a state that KeyTriggerMap reports to the host as 1 or 0.
    bool toggleMute (int track) override;
    bool toggleSolo (int track) override;
    int firstSoloTrack() const override;

    int trackSnapshot (int track) const override;
    // Does not pass the change on to linked tracks; KeyTriggerMap does that.
    void setTrackSnapshot (int track, int snapshot) override;
    bool snapLink (int track) const override;
    bool trackOn (int track) const override;
    int masterChainer (int track, int snapshot) const override;
    int blockSize (int track, int snapshot, int block) const override;
    int blockDirection (int track, int snapshot, int block) const override;
    float stepShift (int track, int snapshot, int block, int step) const override;
    StepValues stepValues (int track, int snapshot, int block, int step) const override;
    // A step of -1 shows no position.
    void setBlockPosition (int track, int block, int step) override;

    int chainerSnapshot (int chainer) const override;
    void setChainerSnapshot (int chainer, int snapshot) override;
    ChainerSettings chainerSettings (int chainer) const override;
    int chainStepBlock (int chainer, int chainStep) const override;
    int chainStepSnapshot (int chainer, int chainStep) const override;
    bool takeSpeedChanged (int chainer) override;
    void setChainerPosition (int chainer, int chainStep) override;

    // Fills codes and returns true only after a change; otherwise codes keeps its contents.
    bool takeGridCodes (std::array<int, numKeys>& codes) override;

private:
    // Null for a track out of range; snapshot and block are clamped.
    const GridBlock* block (int track, int snapshot, int block) const noexcept;

    VrelGlobalData& global;
    VrelGridModeData& grid;
    VrelGridModeChainerData& chainerData;
    KeyMapTable& keyMaps;
};
