#pragma once

#include "gui/grid/QoVREL_GridMode_Block_CtrlPanel.h"
#include "gui/grid/QoVREL_GridMode_Block_GridPanel.h"

class VrelGridModeData;

// One block of a track: its control strip above its step grid.
class QoVREL_GridMode_BlockPanel : public QoVrel_GuiBase
{
public:
    explicit QoVREL_GridMode_BlockPanel (juce::UndoManager* undoManager);
    ~QoVREL_GridMode_BlockPanel() override;

    void setTrackAndBlock (int track, int block);
    void attachToState (juce::AudioProcessorValueTreeState& valueTreeState, juce::ValueTree mainTree, int snapshot);
    // Shows the block of the given snapshot as the grid model holds it.
    void loadFromModel (const VrelGridModeData& model, int snapshot);

    QoVREL_GridMode_Block_CtrlPanel& getControlPanel() noexcept { return controlPanel; }
    QoVREL_GridMode_Block_GridPanel& getGrid() noexcept { return grid; }

    void resized() override;

private:
    QoVREL_GridMode_Block_CtrlPanel controlPanel;
    QoVREL_GridMode_Block_GridPanel grid;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoVREL_GridMode_BlockPanel)
};
