#pragma once

#include "model/QoDataModelBase.h"
#include <juce_data_structures/juce_data_structures.h>
#include <array>

// Keeps the chord-note slots of the pattern tree's Euclidean branch ("smt")
// from a state load to the next save. Nothing plays them.
class VrelEuclidModeData : public QoDataModelBase
{
public:
    static constexpr int numTracks = 8;
    static constexpr int numSteps = 32;
    static constexpr int numNotes = 5;
    static constexpr int numIds = numTracks * numSteps * numNotes;   // 1280

    VrelEuclidModeData();

    // "tk" l "_s" i "_cn" m for tracks l, steps i and notes m, in that nesting.
    void buildIdList() override;
    void applyValue (const juce::String& id, float value) override;

    // Reads the chord-note slots under the "pcte" nodes; a missing slot reads 0.
    void readFromTree (juce::ValueTree mainTree);

    // One step's chord-note slots from its node's values in layout order.
    void readChordValues (int track, int step, const juce::var* values);

    // Writes the slots back into the live tree, adding missing slot properties.
    void writeToTree (juce::ValueTree mainTree) const;

    int getChordNote (int track, int step, int note) const noexcept;

    std::array<std::array<std::array<int, numNotes>, numSteps>, numTracks> chordNotes {};

    static juce::String slotName (int track, int step, int note);   // 1-based numbers

private:
    static juce::ValueTree findChordNode (const juce::ValueTree& mainTree, int track, int step);
    static const juce::Identifier& slotId (int track, int step, int note);
};
