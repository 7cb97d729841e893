#pragma once

#include "gui/grid/QoVREL_GridMode_BlockPanel.h"
#include "gui/grid/TrkSelPanel.h"
#include <array>

class VrelGridModeData;

// A track's block grids: eight block panels, four shown at a time by the
// track's block page, and the track's switch column. Component ID "gridsec" T.
class QoVREL_GridMode_Track_GridSection : public QoVrel_GuiBase
{
public:
    QoVREL_GridMode_Track_GridSection (juce::UndoManager* undoManager, juce::ValueTree mainTree,
                                       VrelGridModeData* gridModel, int trackIndex);
    ~QoVREL_GridMode_Track_GridSection() override;

    void attachToState (juce::AudioProcessorValueTreeState& valueTreeState, juce::ValueTree mainTree);
    // Reloads every block of the track's current snapshot from the model.
    void reloadBlocks();
    void showBlockPage (int page);
    void setBlocksEnabled (bool enabled);
    void shiftBlockSteps (int block, int direction);

    QoVREL_GridMode_BlockPanel& getBlockPanel (int block) { return blockPanels[(size_t) block]; }
    TrkSelPanel& getTrkSelPanel() noexcept { return trkSelPanel; }

    void handleCommandMessage (int command) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    int currentSnapshot() const;

    int trackIndex;
    VrelGridModeData* gridModel;
    juce::ValueTree tree;
    int blockPage = 0;
    std::array<QoVREL_GridMode_BlockPanel, 8> blockPanels;
    TrkSelPanel trkSelPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoVREL_GridMode_Track_GridSection)
};
