#pragma once

#include "gui/grid/QoVREL_GridMode_ChainerPanel.h"
#include "gui/grid/QoVREL_GridMode_Upper_StepSliderPanel.h"
#include "gui/grid/UpperPanelTrkSelButton.h"
#include <array>

class VrelGridModeData;
class VrelGridModeChainerData;

// The top of the grid page: the track selector, the step-slider panel of the
// focused track and the chainer panel (and, with the set-all controls, the
// six "SetAll" boxes, the "Rnd Range" box and the "R" button). Component ID "gridupper".
class QoVREL_GridMode_UpperPanel : public QoVrel_GuiBase
{
public:
    QoVREL_GridMode_UpperPanel (VrelGridModeData* gridModel, VrelGridModeChainerData* chainerModel);
    ~QoVREL_GridMode_UpperPanel() override;

    void attachToState (juce::AudioProcessorValueTreeState& valueTreeState, juce::ValueTree mainTree);

    void showTrack (int track, int chainer);
    void showSetAllBox (int page);
    void showSetAllBoxForTrack (int track);
    void reloadAll();

    void shiftUnitSteps (int track, int block, int direction);
    void shiftBlockSteps (int track, int block, int direction);
    void setUnitPage (int track, int page);
    void setUnitBlockSize (int track, int block, int size);
    void reloadUnitRows (int track, int snapshot);
    void reloadChainerUnit (int chainer);
    void restartChainerTimer();

    int getShownTrack() const noexcept { return shownTrack; }
    int getShownSetAllPage() const noexcept { return shownSetAllPage; }
    UpperPanelTrkSelButton& getTrackSelector() noexcept { return trackSelector; }
    QoVREL_GridMode_ChainerPanel& getChainerPanel() noexcept { return chainerPanel; }
    QoVREL_GridMode_Upper_StepSliderPanel& getStepSliderPanel (int track) { return stepSliderPanels[(size_t) track]; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    int shownTrack = 0;
    int shownSetAllPage = 0;
    QoVREL_GridMode_ChainerPanel chainerPanel;
    UpperPanelTrkSelButton trackSelector;
    std::array<QoVREL_GridMode_Upper_StepSliderPanel, 3> stepSliderPanels;
    VrelGridModeData* gridModel;
    juce::ValueTree tree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoVREL_GridMode_UpperPanel)
};
