#pragma once

#include "model/GridTrack.h"
#include "model/QoDataModelBase.h"
#include <juce_data_structures/juce_data_structures.h>

// The step pattern of the eight grid tracks as the engine reads it: per track
// eight snapshots of eight blocks of eight steps. Fed by the track parameters
// and the pattern tree's step properties; read back from the tree after a
// reset or a load, and written into the saved state's XML.
class VrelGridModeData : public QoDataModelBase
{
public:
    static constexpr int numTracks = 8;
    static constexpr int numSnapshots = GridTrack::numSnapshots;
    static constexpr int numBlocks = GridSnapshot::numBlocks;
    static constexpr int numSteps = GridBlock::numSteps;
    static constexpr int numTrackIds = 10;                      // track ids before the blocks
    static constexpr int numBlockIds = 2 + 7 * numSteps;        // direction, size, seven step keys
    static constexpr int numIdsPerTrack = numTrackIds + numBlocks * numBlockIds;   // 474
    static constexpr int numIds = numTracks * numIdsPerTrack;                      // 3792

    VrelGridModeData();

    // 474 ids per track: ten track ids, then per block direction, size and the
    // step ids of the keys "oo", "v", "g", "pc", "p", "st", "r".
    void buildIdList() override;

    // Stores into the track's current snapshot; snapshot, link and switch into the track.
    void applyValue (const juce::String& id, float value) override;

    // Rebuilds every snapshot present in the tree ("maintree"); tracks and
    // snapshots without a node keep their values. Out-of-range values are clamped.
    void readFromTree (juce::ValueTree mainTree);

    // The same for one snapshot, from its node's values in layout order
    // (PatternLayout): the state reader has them without a tree lookup.
    void readSnapshotValues (int track, int snapshot, const juce::var* values);

    // Writes every snapshot into the XML form of the pattern tree, where the
    // elements exist; attributes are replaced in place or appended.
    void writeToXml (juce::XmlElement& patternXml) const;

    // One snapshot's values as the state saves them, in layout order.
    void writeSnapshotValues (int track, int snapshot, juce::var* values) const;

    // Message thread: copies the engine's playing steps into the position Values.
    void syncPlayingPositions();

    // Audio thread: whether any playing position changed since the last call; clears the marks.
    bool takePositionsMoved() noexcept;

    std::array<GridTrack, numTracks> tracks;

private:
    void applyAtPosition (int position, float value) noexcept;
    void applyTrackValue (GridTrack& track, int trackPosition, float value) noexcept;
    static void applyBlockValue (GridBlock& block, int blockPosition, float value) noexcept;

    static void readSnapshot (const juce::var* values, int track, GridSnapshot& snapshot);

};
