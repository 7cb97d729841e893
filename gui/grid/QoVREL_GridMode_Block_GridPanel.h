#pragma once

#include "gui/widgets/QoVrel_GuiBase.h"
#include <array>

// The step switches of one block: eight toggle buttons, of which the block's
// size shows the first. Each button's toggle value is the step's on/off
// state, which the upper panel's step bars refer to.
class QoVREL_GridMode_Block_GridPanel : public QoVrel_GuiBase
{
public:
    QoVREL_GridMode_Block_GridPanel (juce::UndoManager* undoManager);
    ~QoVREL_GridMode_Block_GridPanel() override;

    void setTrackAndBlock (int track, int block);
    // Binds the row of switches to the snapshot's "tk" T "_bk" B "_" key k properties.
    void attachToState (juce::ValueTree patternTree, const juce::String& key, int snapshot);
    // Reads the shown snapshot's switches without writing them back.
    void readRowFromTree();
    void loadSnapshot (int snapshot);
    // Writes one step's switch (0 or 1) into the shown snapshot, with undo.
    void writeStepToTree (int step);
    void writeRowToTree();
    void setStepCount (int count);
    int getStepCount() const noexcept { return stepCount; }
    void shiftSteps (int direction);
    void randomiseOrClear (int command);

    juce::TextButton& getStepButton (int step) { return stepButtons[(size_t) step]; }
    juce::Value& getStepOnValue (int step) { return stepButtons[(size_t) step].getToggleStateValue(); }
    juce::String stepPropertyName (int step) const;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::ValueTree snapshotNode() const;

    int trackIndex = 0, blockIndex = 0;
    int stepCount = 4;
    std::array<juce::TextButton, 8> stepButtons;
    juce::String rowKey;
    juce::ValueTree patternTree;
    int snapshotIndex = 0;
    juce::Random random;
    juce::UndoManager* undoManager = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoVREL_GridMode_Block_GridPanel)
};
