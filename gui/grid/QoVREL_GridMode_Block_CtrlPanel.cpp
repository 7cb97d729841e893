#include "gui/grid/QoVREL_GridMode_Block_CtrlPanel.h"

QoVREL_GridMode_Block_CtrlPanel::QoVREL_GridMode_Block_CtrlPanel()
{
    addAndMakeVisible (directionSelector);
}

QoVREL_GridMode_Block_CtrlPanel::~QoVREL_GridMode_Block_CtrlPanel() = default;

void QoVREL_GridMode_Block_CtrlPanel::setTrackAndBlock (int track, int block)
{
    trackIndex = track;
    blockIndex = block;
    directionSelector.ownerIndex = track;
}

void QoVREL_GridMode_Block_CtrlPanel::attachToState (juce::AudioProcessorValueTreeState& valueTreeState,
                                                     juce::ValueTree, int)
{
    directionSelector.attachToState (valueTreeState,
                                     "trk" + juce::String (trackIndex + 1) + "_dir" + juce::String (blockIndex + 1));
}

void QoVREL_GridMode_Block_CtrlPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[1]);
}

void QoVREL_GridMode_Block_CtrlPanel::resized()
{
    directionSelector.setBounds (getLocalBounds().removeFromRight (getWidth() / 2));
}
