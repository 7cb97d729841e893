/*
 * Holds one track's grid section and control column and passes calls between them and the main
 * panel. Requests for this track go down to a block's grid or a selector, while those that concern
 * the upper panel go up through the parent component. Reloads run from the model into both halves
 * and end by telling the main panel which snapshot is current, so that the upper rows and linked
 * tracks can follow.
 */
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
    return gridSection.currentSnapshot();
}

void QoVREL_GridMode_TrackPanel::refreshFromModel()
{
    gridSection.refreshFromModel();
    if (gridModel != nullptr)
        controlPanel.loadMasterChainer (*gridModel);
    // Comes last, so this track already shows its snapshot when the page reloads the rows and, for
    // track 1, selects the snapshot on linked tracks. Outside a main panel this step is skipped.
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
    // Unlike refreshFromModel, this also applies the block sizes again, but leaves the master
    // chainer and the main panel alone.
    gridSection.reloadBlocks();
}

void QoVREL_GridMode_TrackPanel::setStepOn (bool on, int step, int block)
{
    if (! GridIndex::isBlock (block) || ! GridIndex::isStep (step))
        return;
    auto& grid = gridSection.getBlockPanel (block).getGrid();
    auto& button = grid.getStepButton (step);
    button.setToggleState (on, juce::sendNotification);
    // A separate write, because setToggleState notifies nobody when the button already has the
    // wanted state; the tree is written in that case too.
    grid.writeStepToTree (&button);
}

void QoVREL_GridMode_TrackPanel::setBlockSize (int block, int size)
{
    gridSection.setBlockSize (block, juce::jlimit (1, 8, size));
}

void QoVREL_GridMode_TrackPanel::randomiseOrClearSteps (int command)
{
    // Covers the blocks of both pages, including the four that are hidden.
    for (int b = 0; b < GridIndex::numBlocks; ++b)
        gridSection.getBlockPanel (b).getGrid().randomiseOrClear (command != 0);
}

void QoVREL_GridMode_TrackPanel::selectSnapshot (int snapshot)
{
    controlPanel.getSnapshotPanel().getSnapshotSelector().selectByValue ((float) juce::jlimit (0, 7, snapshot));
}

void QoVREL_GridMode_TrackPanel::shiftBlockSteps (int block, int direction)
{
    gridSection.shiftBlockSteps (block, direction);
}

void QoVREL_GridMode_TrackPanel::shiftUnitSteps (int block, int direction)
{
    // The units belong to the upper panel, so this request goes up to the page, whereas
    // shiftBlockSteps goes down to this track's own grid.
    if (auto* page = findParentComponentOfClass<QoVREL_GridMode_MainPanel>())
        page->shiftUnitSteps (trackIndex, block, direction);
}

void QoVREL_GridMode_TrackPanel::setTrackEnabled (bool on)
{
    controlPanel.setEnabled (on);
    // Only the blocks and the page button are switched here. The section's selection panel stays
    // enabled, so the power button in it can turn the track on again.
    gridSection.setBlocksEnabled (on);
}

void QoVREL_GridMode_TrackPanel::showFocus (int focusedTrack)
{
    gridSection.showFocus (focusedTrack);
}

juce::Value& QoVREL_GridMode_TrackPanel::getStepOnValue (int block, int step)
{
    // Indices out of range give the nearest step rather than an error: block 9 is read as 7. The
    // reference is to the grid's own value, so it is valid only as long as this panel.
    return gridSection.getBlockPanel (juce::jlimit (0, 7, block)).getGrid().getStepOnValue (juce::jlimit (0, 7, step));
}

void QoVREL_GridMode_TrackPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[1]);
}

void QoVREL_GridMode_TrackPanel::resized()
{
    const int W = juce::jmax (0, getWidth() - 2), H = juce::jmax (0, getHeight() - 2);
    // With W = 1005 the grid section gets 703 and rest is 302. The gap g is then 5, and the
    // control column starts at 710 with a width of 291, leaving the same gap of 5 at the right.
    const int d = juce::jmin (W, (int) ((float) W * 0.7f));
    gridSection.setBounds (1, 1, d, H);

    const int rest = W - d;
    const int g = juce::jlimit (1, 20, (int) ((float) rest * 0.017f));
    const int r = juce::jmax (0, rest - 2 * g);
    const int e = juce::jmin (1, r);
    controlPanel.setBounds (1 + d + g + e, 1, r - e, H);
}
