#include "gui/grid/QoVREL_GridMode_TrackPanel.h"
#include "gui/grid/GridIndex.h"
#include "gui/grid/QoVREL_GridMode_MainPanel.h"
#include "model/VrelGridModeData.h"

QoVREL_GridMode_TrackPanel::QoVREL_GridMode_TrackPanel (juce::AudioProcessorValueTreeState& valueTreeState,
                                                        juce::UndoManager* undoManager, juce::ValueTree mainTree,
                                                        VrelGridModeData* model, int track)
    : trackIndex (track), gridSection (undoManager, mainTree, model, track), gridModel (model)
{
    setComponentID ("gridtrk" + juce::String (track + 1));
    addAndMakeVisible (gridSection);
    addAndMakeVisible (controlPanel);
    controlPanel.setTrack (track);
    controlPanel.attachToState (valueTreeState, mainTree, track);
    gridSection.attachToState (valueTreeState, mainTree);
}

QoVREL_GridMode_TrackPanel::~QoVREL_GridMode_TrackPanel() = default;

int QoVREL_GridMode_TrackPanel::currentSnapshot() const
{
    if (gridModel == nullptr || ! GridIndex::isTrack (trackIndex))
        return 0;
    return juce::jlimit (0, GridIndex::numSnapshots - 1, gridModel->tracks[(size_t) trackIndex].currentSnapshot.get());
}

void QoVREL_GridMode_TrackPanel::refreshFromModel()
{
    gridSection.reloadBlocks();
    if (gridModel != nullptr)
        controlPanel.loadMasterChainer (*gridModel);
    if (auto* page = findParentComponentOfClass<QoVREL_GridMode_MainPanel>())
        page->syncTrackSnapshot (trackIndex, currentSnapshot());
}

void QoVREL_GridMode_TrackPanel::reloadTrack()
{
    controlPanel.reloadInstrumentName();
    refreshFromModel();
}

void QoVREL_GridMode_TrackPanel::reloadBlocks()
{
    gridSection.reloadBlocks();
}

void QoVREL_GridMode_TrackPanel::setStepOn (bool on, int step, int block)
{
    if (! GridIndex::isBlock (block) || ! GridIndex::isStep (step))
        return;
    auto& grid = gridSection.getBlockPanel (block).getGrid();
    grid.getStepButton (step).setToggleState (on, juce::sendNotification);
    grid.writeStepToTree (step);
}

void QoVREL_GridMode_TrackPanel::setBlockSize (int block, int size)
{
    if (GridIndex::isBlock (block))
    {
        auto& panel = gridSection.getBlockPanel (block);
        panel.getGrid().setStepCount (juce::jlimit (1, 8, size));
        panel.resized();
    }
    gridSection.resized();
}

void QoVREL_GridMode_TrackPanel::randomiseOrClearSteps (int command)
{
    for (int b = 0; b < GridIndex::numBlocks; ++b)
        gridSection.getBlockPanel (b).getGrid().randomiseOrClear (command);
}

void QoVREL_GridMode_TrackPanel::selectSnapshot (int snapshot)
{
    controlPanel.getSnapshotPanel().getSnapshotSelector().selectByValue ((float) snapshot);
}

void QoVREL_GridMode_TrackPanel::shiftBlockSteps (int block, int direction)
{
    gridSection.shiftBlockSteps (block, direction);
}

void QoVREL_GridMode_TrackPanel::shiftUnitSteps (int block, int direction)
{
    if (auto* page = findParentComponentOfClass<QoVREL_GridMode_MainPanel>())
        page->shiftUnitSteps (trackIndex, block, direction);
}

void QoVREL_GridMode_TrackPanel::setTrackEnabled (bool on)
{
    controlPanel.setEnabled (on);
    gridSection.setBlocksEnabled (on);
}

void QoVREL_GridMode_TrackPanel::showFocus (int focusedTrack)
{
    gridSection.getTrkSelPanel().getFocusButton().setToggleState (focusedTrack == trackIndex,
                                                                 juce::dontSendNotification);
}

juce::Value& QoVREL_GridMode_TrackPanel::getStepOnValue (int block, int step)
{
    return gridSection.getBlockPanel (juce::jlimit (0, 7, block)).getGrid().getStepOnValue (juce::jlimit (0, 7, step));
}

void QoVREL_GridMode_TrackPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[1]);
}

void QoVREL_GridMode_TrackPanel::resized()
{
    auto area = getLocalBounds().reduced (1);
    gridSection.setBounds (area.removeFromLeft ((int) ((float) area.getWidth() * 0.62f)));
    controlPanel.setBounds (area);
}
