#pragma once

#include "gui/grid/QoVREL_GridMode_ChainerPanel.h"
#include "gui/grid/QoVREL_GridMode_Upper_StepSliderPanel.h"
#include "gui/grid/UpperPanelTrkSelButton.h"
#include "gui/look/QoCLAF_Label.h"
#include "gui/look/QoCLAF_NumbBox.h"
#include "gui/look/QoCLAF_RcButton.h"
#include "gui/widgets/QoRndRstButton.h"
#include "gui/widgets/setallBox.h"
#include <array>

class VrelGridModeData;
class VrelGridModeChainerData;

// The top of the grid page: the track selector, the step-slider panel of the
// focused track, the six "SetAll" boxes (the shown page's one visible), the
// "Rnd Range" box, the "R" button and the chainer panel. Component ID "gridupper".
class QoVREL_GridMode_UpperPanel : public QoVrel_GuiBase
{
public:
    QoVREL_GridMode_UpperPanel (VrelGridModeData* gridModel, VrelGridModeChainerData* chainerModel);
    ~QoVREL_GridMode_UpperPanel() override;

    void attachToState (juce::AudioProcessorValueTreeState& valueTreeState, juce::ValueTree mainTree);

    void showTrack (int track, int chainer);
    void showSetAllBox (int page);
    void showSetAllBoxForTrack (int track);
    // A track's step page changed; the set-all box follows the shown track's page.
    void pageChangedOnTrack (int track, int page);
    void reloadAll();
    // Set-all box `page` changed: the shown track's row of that page takes its value.
    void applySetAllValue (int page);
    // The boxes take the set-all and range values of the tree again (after a load).
    void reloadBoxesFromTree();

    // The "Rnd Range" value, 0..1.
    double getRandomRange() const { return rangeBox.getValue(); }
    // The value initialise gives a row of that page: what the set-all box shows.
    double initialValueForPage (int page) const;
    // The whole value set-all box `page` applies to its rows.
    static double setAllValueFor (int page, double boxValue);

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
    setallBox& getSetAllBox (int page) { return setAllBoxes[(size_t) page]; }
    setallBox& getRangeBox() noexcept { return rangeBox; }
    QoRndRstButton& getRandomButton() noexcept { return randomButton; }
    juce::Label& getLabel (int index) { return labels[(size_t) index]; }

    void handleCommandMessage (int command) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void styleBox (setallBox& box);
    void writeRangeToTree();
    void colourForTrack (int track);

    juce::SharedResourcePointer<QoCLAF_Label> labelLook;
    juce::SharedResourcePointer<QoCLAF_RcButton> buttonLook;
    juce::SharedResourcePointer<QoCLAF_NumbBox> boxLook;
    int shownTrack = 0;
    int shownSetAllPage = 0;
    QoVREL_GridMode_ChainerPanel chainerPanel;
    UpperPanelTrkSelButton trackSelector;
    std::array<QoVREL_GridMode_Upper_StepSliderPanel, 3> stepSliderPanels;
    std::array<juce::Label, 2> labels;
    QoRndRstButton randomButton;
    setallBox rangeBox;
    std::array<setallBox, 6> setAllBoxes;
    VrelGridModeData* gridModel;
    juce::ValueTree tree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoVREL_GridMode_UpperPanel)
};
