#pragma once

#include "model/VrelGridModeData.h"
#include "model/VrelGridModeChainerData.h"
#include <juce_data_structures/juce_data_structures.h>

// Copies one block, one track snapshot or one chainer snapshot onto another,
// both in the models the engine plays and in the pattern tree. The caller
// holds the pattern lock and keeps the tree listener detached meanwhile.
// All indices are 0-based; out-of-range indices, or a source or destination
// node missing from the tree, copy nothing.
class PatternCopier
{
public:
    PatternCopier (juce::ValueTree& mainTree, VrelGridModeData& grid, VrelGridModeChainerData& chainers);

    void copyGridBlock (int sourceTrack, int destinationTrack, int sourceBlock, int destinationBlock);
    void copyTrackSnapshot (int sourceTrack, int destinationTrack, int sourceSnapshot, int destinationSnapshot);
    void copyChainerSnapshot (int sourceChainer, int destinationChainer, int sourceSnapshot, int destinationSnapshot);

private:
    // Carries the block's properties key by key under the destination's names.
    static void copyBlockProperties (const juce::ValueTree& source, juce::ValueTree& destination,
                                     int sourceTrack, int sourceBlock, int destinationTrack, int destinationBlock);
    static void copyChainerProperties (const juce::ValueTree& source, juce::ValueTree& destination,
                                       int sourceChainer, int destinationChainer);

    juce::ValueTree& tree;
    VrelGridModeData& gridData;
    VrelGridModeChainerData& chainerData;
};
