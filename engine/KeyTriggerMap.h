#pragma once

#include "engine/ParameterChange.h"
#include "engine/SequencerModels.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <vector>

// Mapped incoming notes switch snapshots, mutes and solos live. Each change is
// made in the models at once (the players of the same block see it) and
// reported as a ParameterChange for the host parameter, where one exists.
class KeyTriggerMap
{
public:
    KeyTriggerMap();

    // Applies the note messages of `notesIn` in buffer order. `changes` only
    // grows within its reserved capacity; when it is full a change replaces an
    // earlier one of the same parameter. Returns whether a track's or a
    // chainer's snapshot changed, which the players must read again at once.
    bool applyGridKeys (SequencerModels& models, const juce::MidiBuffer& notesIn,
                        std::vector<ParameterChange>& changes);

    const std::array<int, SequencerModels::numKeys>& codes() const noexcept { return gridCodes; }

    static void report (std::vector<ParameterChange>& changes, int parameterIndex, float value);

private:
    // Returns whether the code switched a snapshot.
    bool applyCode (SequencerModels& models, int code, std::vector<ParameterChange>& changes);
    void selectTrackSnapshot (SequencerModels& models, int track, int snapshot, std::vector<ParameterChange>& changes);

    std::array<int, SequencerModels::numKeys> gridCodes {};
    std::array<int, 8> snapshotParameter {}, muteParameter {}, soloParameter {}, chainerSnapshotParameter {};
};
