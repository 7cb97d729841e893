#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <functional>

// The randomisers that a learned random-trigger controller fires: step switches
// of a track or a block, chain-step blocks of a chainer, and the step values of
// the selected track's shown page. They write the pattern tree only, without
// undo; the tree listener carries the values to the models.
class PatternRandomiser
{
public:
    // Plain value of the host parameter at a host index.
    using ParameterReader = std::function<float (int index)>;

    PatternRandomiser (juce::ValueTree& mainTree, juce::Random& random, ParameterReader readParameter);

    void reseed();
    void randomiseTrack (int track);
    void randomiseBlock (int track, int block);
    void randomiseChainer (int chainer);
    void randomiseStepValues();

    struct StepPage
    {
        const char* key;
        float minimum, maximum;
        bool bipolar;
    };

    static const StepPage& stepPage (int page);

    // One step's new value: `u` from nextFloat, `positive` from nextBool (used
    // only when the range is not 1), all in single precision.
    static float newStepValue (const StepPage& page, double range, float currentValue, float u, bool positive);

private:
    int currentTrackSnapshot (int track) const;
    int blockSteps (int track, int block) const;
    void randomiseBlockSwitches (juce::ValueTree& node, int track, int block);
    static bool isEditableUnit (int index);

    juce::ValueTree& tree;
    juce::Random& random;
    ParameterReader parameter;
};
