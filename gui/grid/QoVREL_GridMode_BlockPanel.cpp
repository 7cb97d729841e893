/*
 * Stacks one block's step light, step grid and control row, and passes calls from outside on to
 * them. The indices must be set before attachToState, because the grid and the control row build
 * their tree and parameter names from them. Loading mixes two sources: the model gives direction
 * and size, the tree gives the switches.
 */
#include "gui/grid/QoVREL_GridMode_BlockPanel.h"
#include "gui/grid/GridIndex.h"
#include "model/VrelGridModeData.h"

QoVREL_GridMode_BlockPanel::QoVREL_GridMode_BlockPanel (juce::UndoManager* undoManager) : grid (undoManager)
{
    addAndMakeVisible (grid);
    addAndMakeVisible (controlPanel);
    addAndMakeVisible (light);
}

QoVREL_GridMode_BlockPanel::~QoVREL_GridMode_BlockPanel() = default;

void QoVREL_GridMode_BlockPanel::setTrackAndBlock (int track, int block)
{
    // The control row keeps indices of its own, set through its own setTrackAndBlock.
    trackIndex = track;
    blockIndex = block;
    grid.setTrackAndBlock (track, block);
}

void QoVREL_GridMode_BlockPanel::attachToState (juce::AudioProcessorValueTreeState& valueTreeState,
                                                juce::ValueTree mainTree, int snapshot)
{
    controlPanel.attachToState (valueTreeState, mainTree, snapshot);
    grid.attachToState (mainTree, "oo", snapshot);
}

void QoVREL_GridMode_BlockPanel::loadFromModel (const VrelGridModeData& model, int snapshot)
{
    // The control row's indices pick the model block. If one index is out of range, the whole
    // panel stays as it was, grid included.
    const int t = controlPanel.getTrackIndex(), b = controlPanel.getBlockIndex();
    if (! juce::isPositiveAndBelow (t, VrelGridModeData::numTracks) || ! GridIndex::isSnapshot (snapshot)
        || ! GridIndex::isBlock (b))
        return;

    const auto& block = model.tracks[(size_t) t].snapshots[(size_t) snapshot].blocks[(size_t) b];
    controlPanel.getDirectionSelector().selectByValue ((float) block.direction.get());
    // Asynchronous, so the size knob's callback shows the size (and the attachment writes it) after this.
    controlPanel.getSizeSlider().setValue ((double) block.size.get(), juce::sendNotificationAsync);
    grid.readRowFromTree (snapshot);
}

void QoVREL_GridMode_BlockPanel::setStepCount (int count)
{
    grid.setStepCount (count);
    // The panel's own bounds are unchanged, so the layout is run by hand to give the light the new
    // cells.
    resized();
}

void QoVREL_GridMode_BlockPanel::shiftSteps (int direction)
{
    grid.shiftSteps (direction);
}

void QoVREL_GridMode_BlockPanel::randomiseOrClearSteps (bool clear)
{
    grid.randomiseOrClear (clear);
}

void QoVREL_GridMode_BlockPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[1]);
}

void QoVREL_GridMode_BlockPanel::resized()
{
    // At 212 high, h is 210: the light's band takes 23, the grid 93, the gap 9 and the control row
    // the remaining 85.
    const int w = juce::jmax (0, getWidth() - 2), h = juce::jmax (0, getHeight() - 2);
    const int a = juce::jmin (h, (int) ((float) h * 0.11f));
    const int r1 = h - a;
    const int g = juce::jmin (r1, (int) ((float) r1 * 0.5f));
    const int r2 = r1 - g;
    const int gap = juce::jmin (r2, juce::jmax (2, (int) ((float) r2 * 0.1f)));

    // The grid goes first, since its layout refreshes the cell rectangles that the light copies
    // next.
    grid.setBounds (1, 1 + a, w, g);
    light.setCellRects (grid.getCellRectsF());
    light.setBounds (1, 1, w, juce::jmax (0, a - 1));
    controlPanel.setBounds (1, 1 + a + g + gap, w, r2 - gap);
}
