#pragma once

#include "gui/grid/QoVREL_GridMode_Upper_StepSliderUnit.h"
#include "gui/grid/StepParamButton.h"

// The step values of one track: eight units, one per block, of which the
// block page shows four, and the page selector. Component ID "gridssunit" T.
class QoVREL_GridMode_Upper_StepSliderPanel : public QoVrel_GuiBase
{
public:
    QoVREL_GridMode_Upper_StepSliderPanel();
    ~QoVREL_GridMode_Upper_StepSliderPanel() override;

    void setTrack (int trackIndex);
    void attachToState (juce::AudioProcessorValueTreeState& valueTreeState, juce::ValueTree mainTree, int snapshot);
    // Every unit shows the page that "trk" T "_stepparam" holds.
    void showPage();
    void showBlockPage (int page);

    int getTrackIndex() const noexcept { return trackIndex; }
    int getPage() const;
    QoVREL_GridMode_Upper_StepSliderUnit& getUnit (int block) { return units[(size_t) block]; }
    StepParamButton& getPageSelector() noexcept { return pageSelector; }

    void handleCommandMessage (int command) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    int trackIndex = 0;
    int blockPage = 0;
    std::array<QoVREL_GridMode_Upper_StepSliderUnit, 8> units;
    StepParamButton pageSelector;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoVREL_GridMode_Upper_StepSliderPanel)
};
