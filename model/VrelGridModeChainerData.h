#pragma once

#include "model/ChainerUnit.h"
#include "model/QoDataModelBase.h"
#include <juce_data_structures/juce_data_structures.h>

// The eight chainer units as the engine reads them. Fed by the chainer
// parameters and the chain-step properties of the pattern tree; read back from
// the tree after a reset or a load, and written into the saved state's XML.
class VrelGridModeChainerData : public QoDataModelBase
{
public:
    static constexpr int numChainers = 8;
    static constexpr int numSnapshots = ChainerUnit::numSnapshots;
    static constexpr int numChainSteps = ChainerSnapshot::numChainSteps;
    static constexpr int numIdsPerChainer = 4 + 2 * numChainSteps;     // 260
    static constexpr int numIds = numChainers * numIdsPerChainer;      // 2080

    VrelGridModeChainerData();

    // Per chainer: "chner" N "_dir", "_spd", "_size", "_snap", then the 128
    // chain-step block ids "c" N "_sbk" L and the 128 snapshot ids "c" N "_ssp" L.
    void buildIdList() override;

    // Stores into the chainer's current snapshot, except the current snapshot itself.
    void applyValue (const juce::String& id, float value) override;

    // Rebuilds all 64 chainer snapshots; a missing node or property gives the
    // default. Out-of-range values are clamped.
    void readFromTree (juce::ValueTree mainTree);

    // The same for one chainer snapshot, from its node's values in layout
    // order (PatternLayout).
    void readSnapshotValues (int chainer, int snapshot, const juce::var* values);

    // Writes every chainer snapshot into the XML form of the pattern tree, where
    // the elements exist.
    void writeToXml (juce::XmlElement& patternXml) const;

    // One chainer snapshot's values as the state saves them, in layout order.
    void writeSnapshotValues (int chainer, int snapshot, juce::var* values) const;

    // Message thread: copies the engine's chain steps into the position Values.
    void syncPlayingPositions();

    // Audio thread: whether any playing position changed since the last call; clears the marks.
    bool takePositionsMoved() noexcept;

    std::array<ChainerUnit, numChainers> units;

private:
    void applyAtPosition (int position, float value) noexcept;
    static void readSnapshot (const juce::var* values, ChainerSnapshot& snapshot);
};
