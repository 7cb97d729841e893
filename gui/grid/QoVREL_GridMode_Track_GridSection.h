#pragma once

#include "gui/grid/QoVREL_GridMode_BlockPanel.h"
#include "gui/grid/TrkSelPanel.h"
#include "gui/look/QoCLAF_BlkPageButton.h"
#include "gui/widgets/MappableButton.h"
#include <array>

class VrelGridModeData;

// A track's block grids: the switch column, eight block panels of which the
// block page shows four, and the page button. Each block's light follows the
// block's playing position in the grid model. Component ID "gridsec" T.
class QoVREL_GridMode_Track_GridSection : public QoVrel_GuiBase
{
public:
    static constexpr int numBlocks = 8;
    static constexpr int pageShowTimer = 0;
    static constexpr int pageShowDelayMs = 250;

    QoVREL_GridMode_Track_GridSection (juce::UndoManager* undoManager, juce::ValueTree mainTree,
                                       VrelGridModeData* gridModel, int trackIndex);
    ~QoVREL_GridMode_Track_GridSection() override;

    void attachToState (juce::AudioProcessorValueTreeState& valueTreeState, juce::ValueTree mainTree);
    // The track's current snapshot in the grid model.
    int currentSnapshot() const;
    // Shows blocks 1-4 or 5-8 as the page button says, here and in the step value rows.
    void showBlockPage();
    void focusTrack();
    // Every block of the current snapshot from the model, with its size applied at once.
    void reloadBlocks();
    // Every block of the current snapshot from the model; sizes follow through the size knobs.
    void refreshFromModel();
    void setBlockSize (int block, int size);
    void shiftBlockSteps (int block, int direction);
    void setBlocksEnabled (bool enabled);
    void showFocus (int focusedTrack);

    QoVREL_GridMode_BlockPanel& getBlockPanel (int block) { return blockPanels[(size_t) block]; }
    TrkSelPanel& getTrkSelPanel() noexcept { return trkSelPanel; }
    MappableButton& getPageButton() noexcept { return pageButton; }
    int getTrackIndex() const noexcept { return trackIndex; }

    void handleCommandMessage (int command) override;
    void timerCallback (int timerId) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void setUpBlock (int block);
    void setUpPageButton();

    juce::SharedResourcePointer<QoCLAF_BlkPageButton> pageLook;
    int trackIndex;
    std::array<QoVREL_GridMode_BlockPanel, numBlocks> blockPanels;
    TrkSelPanel trkSelPanel;
    MappableButton pageButton;
    VrelGridModeData* gridModel;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> pageAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoVREL_GridMode_Track_GridSection)
};
