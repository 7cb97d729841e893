/*
 * Declares a component for one chainer that holds its selectors, knobs, button and viewport as
 * direct members and its grid panel behind a pointer. It is given an index, bound to the parameter
 * state and handed the chainer model whenever it has to reload. The accessors return the live
 * child controls, so callers work on the same objects the user sees.
 */
#pragma once

#include "gui/grid/ChainerDirButton.h"
#include "gui/grid/ChainerSnapButton.h"
#include "gui/grid/QoVREL_GridMode_ChainerGridPanel.h"
#include "gui/look/QoCLAF_NumbBoxSliderNoLabel.h"
#include "gui/look/QoCLAF_RcButton.h"
#include "gui/widgets/FxKnob.h"
#include "gui/widgets/QoRndRstButton.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <memory>

class VrelGridModeChainerData;

// One block chainer: its chain in a scrolling grid, its direction, speed,
// size and chainer snapshot, and the "R" button. Component ID "chainer" N.
class QoVREL_GridMode_ChainerUnit : public QoVrel_GuiBase
{
public:
    QoVREL_GridMode_ChainerUnit();
    ~QoVREL_GridMode_ChainerUnit() override;

    void setChainerIndex (int index);
    void attachToState (juce::AudioProcessorValueTreeState& valueTreeState, juce::ValueTree tree);
    // Shows the chainer snapshot that is current in the model.
    void reloadFromModel (const VrelGridModeChainerData& chainerModel);
    void applyChainLength();

    static juce::String sizeText (double value);
    static juce::String speedText (double value);

    int getChainerIndex() const noexcept { return chainerIndex; }
    int getShownSnapshot() const noexcept { return shownSnapshot; }
    int getReloadCount() const noexcept { return reloadCount; }
    ChainerSnapButton& getSnapshotSelector() noexcept { return snapshotSelector; }
    ChainerDirButton& getDirectionSelector() noexcept { return directionSelector; }
    // Null as long as no grid panel has been created, so callers must check the result.
    QoVREL_GridMode_ChainerGridPanel* getGridPanel() noexcept { return gridPanel.get(); }
    juce::Viewport& getViewport() noexcept { return viewport; }
    FxKnob& getSpeedKnob() noexcept { return speedKnob; }
    FxKnob& getSizeKnob() noexcept { return sizeKnob; }
    QoRndRstButton& getRandomButton() noexcept { return randomButton; }

    void handleCommandMessage (int command) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void setUpKnob (FxKnob& knob, const juce::String& name, const juce::String& tooltip);

    // The shared looks are declared before the controls. Members are destroyed in reverse order,
    // so the looks are still held while the controls go away.
    juce::SharedResourcePointer<QoCLAF_RcButton> rcButtonLook;
    juce::SharedResourcePointer<QoCLAF_NumbBoxSliderNoLabel> knobLook;
    int chainerIndex = 0;
    int shownSnapshot = 0;
    int reloadCount = 0;
    // Declared before the viewport, so the viewport is destroyed first and never outlives a panel
    // it may be showing.
    std::unique_ptr<QoVREL_GridMode_ChainerGridPanel> gridPanel;
    juce::Viewport viewport;
    ChainerDirButton directionSelector;
    ChainerSnapButton snapshotSelector;
    QoRndRstButton randomButton;
    FxKnob speedKnob;
    FxKnob sizeKnob;
    // The attachments stay below the knobs: each one listens to its slider and must be destroyed
    // while that slider still exists.
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> sizeAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> speedAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoVREL_GridMode_ChainerUnit)
};
