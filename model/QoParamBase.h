#pragma once

#include "model/ParameterTable.h"
#include "model/PatternRandomiser.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <atomic>

// The part of the processor that owns the host parameters and the pattern state:
// the parameter table and tree state, the undo history, the pattern and scale
// trees, the randomisers' generator, the random-trigger ids and the pattern lock.
class QoParamBase : public juce::MultiTimer,
                    public juce::AudioProcessorValueTreeState::Listener,
                    public juce::ValueTree::Listener
{
public:
    static constexpr int numRandomTriggerIds = 89;

    explicit QoParamBase (juce::AudioProcessor& processor);
    ~QoParamBase() override;

    void timerCallback (int timerId) override;

    // Reads the grid and chainer models back from mainTree.
    virtual void reloadModelsFromTree() = 0;

    // Registers this object on every parameter, passes every default once
    // through parameterChanged, then builds the pattern and scale trees.
    void buildMainTree();

    // Sets parameter `index` (0..106) to a plain value, telling the host.
    // Indices outside the table are ignored.
    void setParameterByIndex (int index, float plainValue);

    // Initialise-all: pattern tree, then every parameter, then the models.
    void resetToDefaults();

    // Puts the step, block and chain properties of tracks and chainers 1..3 back to their defaults.
    void resetPatternTree();

    void undo();
    void redo();

    // The randomisers of the learned random triggers (tracks, blocks and
    // chainers are 0-based).
    void reseedRandom();
    void randomiseTrack (int track);
    void randomiseBlock (int track, int block);
    void randomiseChainer (int chainer);
    void randomiseStepValues();

    // Plain value of the parameter at a host index.
    float getPlainParameterValue (int index) const;

    ParameterTable parameterTable;
    juce::UndoManager undoManager;
    juce::AudioProcessorValueTreeState valueTreeState;
    juce::ValueTree mainTree;
    std::atomic<bool> listenersReady { false };
    juce::StringArray parameterIds;
    juce::Random random;
    juce::StringArray randomTriggerIds;
    const juce::String stateRootTag { "QOVRELFREE" };
    juce::CriticalSection patternLock;
    juce::ValueTree scaleTree;

private:
    void fillRandomTriggerIds();
    void reloadModelsAfterUndoOrRedo();

    PatternRandomiser randomiser { mainTree, random, [this] (int index) { return getPlainParameterValue (index); } };

    JUCE_DECLARE_NON_COPYABLE (QoParamBase)
};
