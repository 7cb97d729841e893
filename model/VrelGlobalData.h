#pragma once

#include "model/QoDataModelBase.h"
#include "model/RelaxedAtomic.h"
#include <array>

// Everything that is not a step, block or chain: swing and humanize, each
// track's note and channel and switches, global mute, MIDI pass-through, and
// the values the engine keeps here (tempo, chainer hand-over phases).
//
// Solo is exclusive: the soloed track is held in one atomic (`firstSoloTrack`,
// -1 for none), so two writers on two threads can never leave two solos on.
class VrelGlobalData : public QoDataModelBase
{
public:
    static constexpr int numTracks = 8;
    static constexpr int numChainers = 8;
    static constexpr int numIds = 2 + 6 * numTracks + 2;   // 52
    static constexpr int noSolo = -1;

    VrelGlobalData();

    // "swing", "humanize", then per track "_note", "_swgonoff", "_humonoff",
    // "_ch", "_mute", "_solo" for tracks 1..8, then "global_mute", "midithru".
    void buildIdList() override;
    void applyValue (const juce::String& id, float value) override;

    // Solo of a track (0-based). Switching one on clears every other.
    bool isSolo (int track) const noexcept;
    void setSolo (int track, bool on) noexcept;
    bool toggleSolo (int track) noexcept;   // returns the new state
    bool toggleMute (int track) noexcept;   // returns the new state

    RelaxedAtomic<double> tempo { 60.0 };
    RelaxedAtomic<bool> globalMute { false };
    RelaxedAtomic<bool> midiThru { false };
    RelaxedAtomic<double> swing { 0.0 };
    RelaxedAtomic<double> humanize { 0.0 };
    std::array<RelaxedAtomic<float>, numTracks> trackNote;
    std::array<RelaxedAtomic<double>, numChainers> chainerCountPhase;
    std::array<RelaxedAtomic<bool>, numTracks> swingOn;
    std::array<RelaxedAtomic<bool>, numTracks> humanizeOn;
    std::array<RelaxedAtomic<int>, numTracks> channel;      // MIDI channel 1..16: parameter value + 1
    std::array<RelaxedAtomic<bool>, numTracks> mute;
    RelaxedAtomic<int> firstSoloTrack { noSolo };            // the one soloed track, or -1

private:
    void applyAtPosition (int position, float value) noexcept;
};
