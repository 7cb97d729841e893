/*
 * Shows one of three chainer units at a time, following the selector, and passes the state tree
 * and the model on to them. Switches do not happen at once: requests start a short timer, and
 * timerCallback then reads the selector and updates all units. Reloads go from the model into the
 * units and end in the same delayed switch when all are reloaded.
 */
#include "gui/grid/QoVREL_GridMode_ChainerPanel.h"
#include "gui/grid/GridIndex.h"
#include "model/VrelGridModeChainerData.h"

QoVREL_GridMode_ChainerPanel::QoVREL_GridMode_ChainerPanel (VrelGridModeChainerData* model) : chainerModel (model)
{
    setComponentID ("chainermain");
    addAndMakeVisible (selector);
    addAndMakeVisible (swingPanel);
    addAndMakeVisible (humanizePanel);
    for (int i = 0; i < GridIndex::numChainers; ++i)
    {
        auto& unit = units[(size_t) i];
        addChildComponent (unit);
        // The index comes first, since the unit builds its parameter IDs from it in attachToState.
        unit.setChainerIndex (i);
        unit.setVisible (i == 0);
        unit.setEnabled (i == 0);
        // Without a model the lights are simply not connected to a playing position.
        if (chainerModel != nullptr)
            if (auto* gridPanel = unit.getGridPanel())
                gridPanel->getLightRow().referTo (chainerModel->units[(size_t) i].stepPosition);
    }
    // An own timer, so a panel deleted before it fires leaves nothing pending.
    startTimer (startUpSwitchTimer, startUpSwitchDelayMs);
}

QoVREL_GridMode_ChainerPanel::~QoVREL_GridMode_ChainerPanel()
{
    stopTimer (unitSwitchTimer);
    stopTimer (startUpSwitchTimer);
}

void QoVREL_GridMode_ChainerPanel::attachToState (juce::AudioProcessorValueTreeState& valueTreeState,
                                                  juce::ValueTree tree)
{
    for (auto& unit : units)
        unit.attachToState (valueTreeState, tree);
    selector.attachToState (valueTreeState, "chnersel");
    swingPanel.attachToState (valueTreeState);
    humanizePanel.attachToState (valueTreeState);
    scheduleUnitSwitch();
}

// Starting a running timer restarts its delay, so several requests within 30 ms end in one switch.
void QoVREL_GridMode_ChainerPanel::scheduleUnitSwitch()
{
    startTimer (unitSwitchTimer, unitSwitchDelayMs);
}

void QoVREL_GridMode_ChainerPanel::timerCallback (int timerId)
{
    if (timerId == startUpSwitchTimer)
    {
        // Both timers are stopped on their first tick and so act once. At start-up the switch
        // comes after about 200 + 30 ms.
        stopTimer (startUpSwitchTimer);
        scheduleUnitSwitch();
        return;
    }
    if (timerId != unitSwitchTimer)
        return;
    stopTimer (unitSwitchTimer);
    const int shown = GridIndex::truncateAndClamp (selector.getHiddenSlider().getValue(), 0, 2);
    for (int i = 0; i < GridIndex::numChainers; ++i)
    {
        // Hiding alone would not do: the light row tests isEnabled() to decide whether to follow
        // the playing step.
        units[(size_t) i].setVisible (i == shown);
        units[(size_t) i].setEnabled (i == shown);
    }
}

void QoVREL_GridMode_ChainerPanel::reloadUnit (int index)
{
    if (GridIndex::isChainer (index) && chainerModel != nullptr)
        units[(size_t) index].reloadFromModel (*chainerModel);
}

void QoVREL_GridMode_ChainerPanel::reloadAllUnits()
{
    for (int i = 0; i < GridIndex::numChainers; ++i)
        reloadUnit (i);
    // The selector may have changed along with the units, so the shown unit is chosen again.
    scheduleUnitSwitch();
}

void QoVREL_GridMode_ChainerPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[2]);
}

// At a height of 612, h is 610: the selector strip takes 51 and the two lower panels 112. Swing
// gets 55 from y 500 and humanize the remaining 56 from y 555, while the units fill y 53 to 498.
void QoVREL_GridMode_ChainerPanel::resized()
{
    const int w = juce::jmax (0, getWidth() - 2), h = juce::jmax (0, getHeight() - 2);
    const int t = juce::jmin (h, (int) ((float) h * 0.085f));
    selector.setBounds (2, 2, juce::jmax (0, w - 2), juce::jmax (0, t - 2));
    const int s = juce::jmin (h - t, (int) ((float) t * 2.2f));
    const int g = juce::jmin (1, s);
    const int sw = juce::jmin (s - g, (int) ((float) (s - g) * 0.5f));
    swingPanel.setBounds (2, 1 + h - s + g, juce::jmax (0, w - 2), juce::jmax (0, sw));
    humanizePanel.setBounds (2, 1 + h - s + g + sw, juce::jmax (0, w - 2), juce::jmax (0, s - g - sw));
    for (auto& unit : units)
        unit.setBounds (2, t + 2, juce::jmax (0, w - 2), juce::jmax (0, h - t - s - 2));
}
