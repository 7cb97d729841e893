#pragma once

#include "gui/grid/DirButton.h"
#include <juce_audio_processors/juce_audio_processors.h>

// The controls above one block's step grid: its direction selector (and,
// with the block copies, its name label, "R" button, size knob and arrows).
class QoVREL_GridMode_Block_CtrlPanel : public QoVrel_GuiBase
{
public:
    QoVREL_GridMode_Block_CtrlPanel();
    ~QoVREL_GridMode_Block_CtrlPanel() override;

    void setTrackAndBlock (int track, int block);
    void attachToState (juce::AudioProcessorValueTreeState& valueTreeState, juce::ValueTree mainTree, int snapshot);

    DirButton& getDirectionSelector() noexcept { return directionSelector; }
    int getTrackIndex() const noexcept { return trackIndex; }
    int getBlockIndex() const noexcept { return blockIndex; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    int trackIndex = 0, blockIndex = 0;
    DirButton directionSelector;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoVREL_GridMode_Block_CtrlPanel)
};
