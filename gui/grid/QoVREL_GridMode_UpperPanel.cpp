#include "gui/grid/QoVREL_GridMode_UpperPanel.h"
#include "gui/grid/GridIndex.h"
#include "gui/grid/QoVREL_GridMode_MainPanel.h"
#include "model/VrelGridModeData.h"

QoVREL_GridMode_UpperPanel::QoVREL_GridMode_UpperPanel (VrelGridModeData* model, VrelGridModeChainerData* chainerModel)
    : chainerPanel (chainerModel), gridModel (model)
{
    setComponentID ("gridupper");
    for (int i = 0; i < GridIndex::numTracks; ++i)
    {
        addAndMakeVisible (stepSliderPanels[(size_t) i]);
        stepSliderPanels[(size_t) i].setTrack (i);
    }
    addAndMakeVisible (trackSelector);
    addAndMakeVisible (chainerPanel);
}

QoVREL_GridMode_UpperPanel::~QoVREL_GridMode_UpperPanel() = default;

void QoVREL_GridMode_UpperPanel::attachToState (juce::AudioProcessorValueTreeState& valueTreeState,
                                                juce::ValueTree mainTree)
{
    tree = mainTree;
    trackSelector.attachToState (valueTreeState, "trksel");
    for (int i = 0; i < GridIndex::numTracks; ++i)
    {
        const int s = gridModel != nullptr ? gridModel->tracks[(size_t) i].currentSnapshot.get() : 0;
        stepSliderPanels[(size_t) i].attachToState (valueTreeState, mainTree, s);
    }
    chainerPanel.attachToState (valueTreeState, mainTree);
    showSetAllBox (stepSliderPanels[0].getPage());
}

void QoVREL_GridMode_UpperPanel::showTrack (int track, int chainer)
{
    if (! GridIndex::isTrack (track))
        return;
    shownTrack = track;
    for (int i = 0; i < GridIndex::numTracks; ++i)
    {
        stepSliderPanels[(size_t) i].setVisible (i == track);
        stepSliderPanels[(size_t) i].setEnabled (i == track);
    }
    trackSelector.getButton (juce::jlimit (0, 2, track)).setToggleState (true, juce::sendNotification);
    chainerPanel.getSelector().getButton (juce::jlimit (0, 2, chainer)).setToggleState (true, juce::sendNotification);
}

void QoVREL_GridMode_UpperPanel::showSetAllBox (int page)
{
    shownSetAllPage = juce::jlimit (0, 5, page);
}

void QoVREL_GridMode_UpperPanel::showSetAllBoxForTrack (int track)
{
    if (GridIndex::isTrack (track))
        showSetAllBox (stepSliderPanels[(size_t) track].getPage());
}

void QoVREL_GridMode_UpperPanel::reloadAll()
{
    for (auto& panel : stepSliderPanels)
        for (int b = 0; b < GridIndex::numBlocks; ++b)
            panel.getUnit (b).loadSnapshot (0);
    for (int c = 0; c < GridIndex::numChainers; ++c)
        reloadChainerUnit (c);
    restartChainerTimer();
}

void QoVREL_GridMode_UpperPanel::shiftUnitSteps (int track, int block, int direction)
{
    if (GridIndex::isTrack (track) && GridIndex::isBlock (block))
        stepSliderPanels[(size_t) track].getUnit (block).shiftSteps (direction);
}

void QoVREL_GridMode_UpperPanel::shiftBlockSteps (int track, int block, int direction)
{
    if (auto* page = findParentComponentOfClass<QoVREL_GridMode_MainPanel>())
        page->shiftBlockSteps (track, block, direction);
}

void QoVREL_GridMode_UpperPanel::setUnitPage (int track, int page)
{
    if (GridIndex::isTrack (track))
        stepSliderPanels[(size_t) track].showBlockPage (page);
}

void QoVREL_GridMode_UpperPanel::setUnitBlockSize (int track, int block, int size)
{
    if (GridIndex::isTrack (track) && GridIndex::isBlock (block))
        stepSliderPanels[(size_t) track].getUnit (block).setBlockSize (size);
}

void QoVREL_GridMode_UpperPanel::reloadUnitRows (int track, int snapshot)
{
    if (! GridIndex::isTrack (track))
        return;
    for (int b = 0; b < GridIndex::numBlocks; ++b)
        stepSliderPanels[(size_t) track].getUnit (b).loadSnapshot (snapshot);
}

void QoVREL_GridMode_UpperPanel::reloadChainerUnit (int chainer)
{
    chainerPanel.reloadUnit (chainer);
}

void QoVREL_GridMode_UpperPanel::restartChainerTimer()
{
    chainerPanel.scheduleUnitSwitch();
}

void QoVREL_GridMode_UpperPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[2]);
}

void QoVREL_GridMode_UpperPanel::resized()
{
    const int w = juce::jmax (0, getWidth() - 2), h = juce::jmax (0, getHeight() - 2);
    const int rw = juce::jmin (w, (int) ((float) w * 0.31f));
    const int lw = w - rw;
    const int g = juce::jmin (2, rw);
    const int th = juce::jmin (h, (int) ((float) h * 0.107f));
    chainerPanel.setBounds (lw + g + 2, 2, juce::jmax (0, rw - g - 2), juce::jmax (0, h - 2));
    for (auto& panel : stepSliderPanels)
        panel.setBounds (2, th + 2, juce::jmax (0, lw - 2), juce::jmax (0, h - th - 2));
    const int p = juce::jmin (lw, (int) ((float) lw * 0.4f));
    const int L = lw - p;
    const int m = juce::jmin (L, (int) ((float) L * 0.1f));
    trackSelector.setBounds (m + 2, 2, juce::jmax (0, L - m - 2), juce::jmax (0, th - 2));
}
