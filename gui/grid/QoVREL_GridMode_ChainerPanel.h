/*
 * Declares the owner of the selector, the three units and the swing and humanize panels, which
 * live in it by value. The model is only pointed to, and timer IDs keep the start-up delay apart
 * from the ordinary unit switch.
 */
#pragma once

#include "gui/grid/ChainerSelButton.h"
#include "gui/grid/GridHumizePanel.h"
#include "gui/grid/GridSwingPanel.h"
#include "gui/grid/QoVREL_GridMode_ChainerUnit.h"
#include <array>

// A forward declaration is enough here, as the header only handles a pointer to the model.
class VrelGridModeChainerData;

// The chainer area of the upper panel: the chainer selector and three
// chainer units of which the selected one is shown, and the swing and
// humanize panels. Component ID "chainermain".
class QoVREL_GridMode_ChainerPanel : public QoVrel_GuiBase
{
public:
    static constexpr int unitSwitchTimer = 0;
    static constexpr int unitSwitchDelayMs = 30;
    // Its tick does not switch units itself but starts unitSwitchTimer.
    static constexpr int startUpSwitchTimer = 1;
    static constexpr int startUpSwitchDelayMs = 200;

    explicit QoVREL_GridMode_ChainerPanel (VrelGridModeChainerData* chainerModel);
    ~QoVREL_GridMode_ChainerPanel() override;

    void attachToState (juce::AudioProcessorValueTreeState& valueTreeState, juce::ValueTree tree);
    void scheduleUnitSwitch();
    void reloadUnit (int index);
    void reloadAllUnits();

    ChainerSelButton& getSelector() noexcept { return selector; }
    // The index is used unchecked and must be 0 to 2.
    QoVREL_GridMode_ChainerUnit& getUnit (int index) { return units[(size_t) index]; }
    VrelGridModeChainerData* getChainerModel() const noexcept { return chainerModel; }
    GridSwingPanel& getSwingPanel() noexcept { return swingPanel; }
    GridHumizePanel& getHumanizePanel() noexcept { return humanizePanel; }

    void timerCallback (int timerId) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    ChainerSelButton selector;
    std::array<QoVREL_GridMode_ChainerUnit, 3> units;
    GridSwingPanel swingPanel;
    GridHumizePanel humanizePanel;
    // Not owned and may be null; otherwise it must outlive its use in reloadUnit.
    VrelGridModeChainerData* chainerModel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoVREL_GridMode_ChainerPanel)
};
