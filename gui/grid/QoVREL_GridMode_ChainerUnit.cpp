#include "gui/grid/QoVREL_GridMode_ChainerUnit.h"
#include "gui/grid/GridCommand.h"
#include "gui/grid/GridIndex.h"
#include "gui/grid/QoVREL_GridMode_ChainerPanel.h"
#include "model/VrelGridModeChainerData.h"

QoVREL_GridMode_ChainerUnit::QoVREL_GridMode_ChainerUnit()
{
    addAndMakeVisible (directionSelector);
    addAndMakeVisible (snapshotSelector);
}

QoVREL_GridMode_ChainerUnit::~QoVREL_GridMode_ChainerUnit() = default;

void QoVREL_GridMode_ChainerUnit::setChainerIndex (int index)
{
    chainerIndex = index;
    directionSelector.ownerIndex = index;
    snapshotSelector.ownerIndex = index;
    for (int i = 0; i < snapshotSelector.getNumButtons(); ++i)
        snapshotSelector.getSnapButton (i).trackIndex = index;
}

void QoVREL_GridMode_ChainerUnit::attachToState (juce::AudioProcessorValueTreeState& valueTreeState, juce::ValueTree)
{
    const auto number = juce::String (chainerIndex + 1);
    setComponentID ("chainer" + number);
    snapshotSelector.attachToState (valueTreeState, "chner" + number + "_snap");
    shownSnapshot = GridIndex::truncateAndClamp (snapshotSelector.getHiddenSlider().getValue(), 0, 7);
    directionSelector.attachToState (valueTreeState, "chner" + number + "_dir");
}

void QoVREL_GridMode_ChainerUnit::reloadFromModel (const VrelGridModeChainerData& chainerModel)
{
    if (chainerIndex < 0 || chainerIndex >= VrelGridModeChainerData::numChainers)
        return;
    const auto& unit = chainerModel.units[(size_t) chainerIndex];
    shownSnapshot = juce::jlimit (0, 7, unit.currentSnapshot.get());
    ++reloadCount;
    directionSelector.selectByValue ((float) unit.snapshots[(size_t) shownSnapshot].direction.get());
}

void QoVREL_GridMode_ChainerUnit::handleCommandMessage (int command)
{
    if (command != GridCommand::reload)
        return;
    if (auto* panel = findParentComponentOfClass<QoVREL_GridMode_ChainerPanel>())
        panel->reloadUnit (chainerIndex);
}

void QoVREL_GridMode_ChainerUnit::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[2]);
}

void QoVREL_GridMode_ChainerUnit::resized()
{
    auto area = getLocalBounds();
    auto bottom = area.removeFromBottom ((int) ((float) getHeight() * 0.15f));
    directionSelector.setBounds (bottom.removeFromLeft ((int) ((float) bottom.getWidth() * 0.39f)));
    snapshotSelector.setBounds (area.removeFromTop ((int) ((float) area.getHeight() * 0.15f)));
}
