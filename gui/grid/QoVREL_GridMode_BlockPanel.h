#pragma once

#include "gui/grid/QoVREL_GridMode_BlockLed.h"
#include "gui/grid/QoVREL_GridMode_Block_CtrlPanel.h"
#include "gui/grid/QoVREL_GridMode_Block_GridPanel.h"

class VrelGridModeData;

// One block of a track: the step light, the step grid and the block's
// control row, stacked from the top.
class QoVREL_GridMode_BlockPanel : public QoVrel_GuiBase
{
public:
    explicit QoVREL_GridMode_BlockPanel (juce::UndoManager* undoManager);
    ~QoVREL_GridMode_BlockPanel() override;

    // Stores the indices of the panel and its grid (the section tells them once).
    void setTrackAndBlock (int track, int block);
    void attachToState (juce::AudioProcessorValueTreeState& valueTreeState, juce::ValueTree mainTree, int snapshot);
    // Shows the block of the given snapshot: direction and size from the model, switches from the tree.
    void loadFromModel (const VrelGridModeData& model, int snapshot);
    void setStepCount (int count);
    void shiftSteps (int direction);
    void randomiseOrClearSteps (bool clear);

    int getTrackIndex() const noexcept { return trackIndex; }
    int getBlockIndex() const noexcept { return blockIndex; }
    QoVREL_GridMode_Block_CtrlPanel& getControlPanel() noexcept { return controlPanel; }
    QoVREL_GridMode_Block_GridPanel& getGrid() noexcept { return grid; }
    QoVREL_GridMode_BlockLed& getLight() noexcept { return light; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    int trackIndex = 0, blockIndex = 0;
    QoVREL_GridMode_Block_GridPanel grid;
    QoVREL_GridMode_Block_CtrlPanel controlPanel;
    QoVREL_GridMode_BlockLed light;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoVREL_GridMode_BlockPanel)
};
