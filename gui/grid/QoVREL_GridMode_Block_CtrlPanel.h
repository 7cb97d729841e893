#pragma once

#include "gui/grid/BlackLabelBase.h"
#include "gui/grid/DirButton.h"
#include "gui/grid/GridShiftArrow.h"
#include "gui/look/QoCLAF_Label.h"
#include "gui/look/QoCLAF_NumbBox.h"
#include "gui/look/QoCLAF_RcButton.h"
#include "gui/widgets/MappableSlider.h"
#include "gui/widgets/QoRndRstButton.h"
#include <juce_audio_processors/juce_audio_processors.h>

// The row under a block's step grid: the block's name label (the handle of
// block copies), its direction, its size knob, "R" (randomise or clear the
// block's switches) and the two shift arrows.
class QoVREL_GridMode_Block_CtrlPanel : public QoVrel_GuiBase
{
public:
    static constexpr int sizeApplyTimer = 0;
    static constexpr int sizeApplyDelayMs = 200;

    QoVREL_GridMode_Block_CtrlPanel();
    ~QoVREL_GridMode_Block_CtrlPanel() override;

    void setTrackAndBlock (int track, int block);
    // The tree and the snapshot are not needed here; they come with the block panel's binding.
    void attachToState (juce::AudioProcessorValueTreeState& valueTreeState, juce::ValueTree mainTree, int snapshot);
    // Shows as many steps as the size knob says, in the block and its value rows.
    void applyBlockSize();
    void focusTrack();

    int getTrackIndex() const noexcept { return trackIndex; }
    int getBlockIndex() const noexcept { return blockIndex; }
    BlackLabelBase& getNameLabel() noexcept { return nameLabel; }
    DirButton& getDirectionSelector() noexcept { return directionSelector; }
    QoRndRstButton& getRandomButton() noexcept { return randomButton; }
    MappableSlider& getSizeSlider() noexcept { return sizeSlider; }
    GridShiftArrow& getShiftArrows() noexcept { return shiftArrows; }

    void handleCommandMessage (int command) override;
    void timerCallback (int timerId) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::SharedResourcePointer<QoCLAF_Label> labelLook;
    juce::SharedResourcePointer<QoCLAF_RcButton> buttonLook;
    juce::SharedResourcePointer<QoCLAF_NumbBox> sizeLook;
    int trackIndex = 0, blockIndex = 0;
    BlackLabelBase nameLabel;
    DirButton directionSelector;
    QoRndRstButton randomButton;
    MappableSlider sizeSlider;
    GridShiftArrow shiftArrows;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> sizeAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoVREL_GridMode_Block_CtrlPanel)
};
