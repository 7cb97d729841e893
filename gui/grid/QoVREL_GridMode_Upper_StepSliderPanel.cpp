#include "gui/grid/QoVREL_GridMode_Upper_StepSliderPanel.h"
#include "gui/grid/GridIndex.h"
#include "gui/grid/QoVREL_GridMode_UpperPanel.h"

QoVREL_GridMode_Upper_StepSliderPanel::QoVREL_GridMode_Upper_StepSliderPanel()
{
    for (auto& unit : units)
        addAndMakeVisible (unit);
    addAndMakeVisible (pageSelector);
}

QoVREL_GridMode_Upper_StepSliderPanel::~QoVREL_GridMode_Upper_StepSliderPanel() = default;

void QoVREL_GridMode_Upper_StepSliderPanel::setTrack (int track)
{
    trackIndex = track;
    pageSelector.ownerIndex = track;
    for (int b = 0; b < GridIndex::numBlocks; ++b)
        units[(size_t) b].setTrackAndBlock (track, b);
}

void QoVREL_GridMode_Upper_StepSliderPanel::attachToState (juce::AudioProcessorValueTreeState& valueTreeState,
                                                           juce::ValueTree mainTree, int snapshot)
{
    setComponentID ("gridssunit" + juce::String (trackIndex + 1));
    pageSelector.attachToState (valueTreeState, "trk" + juce::String (trackIndex + 1) + "_stepparam");
    for (auto& unit : units)
        unit.attachToState (valueTreeState, mainTree, snapshot);
}

int QoVREL_GridMode_Upper_StepSliderPanel::getPage() const
{
    return GridIndex::truncateAndClamp (pageSelector.getHiddenSlider().getValue(), 0, 5);
}

void QoVREL_GridMode_Upper_StepSliderPanel::showPage()
{
    const int page = getPage();
    for (auto& unit : units)
        unit.showPage (page);
    if (auto* upper = findParentComponentOfClass<QoVREL_GridMode_UpperPanel>())
        upper->showSetAllBox (page);
}

void QoVREL_GridMode_Upper_StepSliderPanel::showBlockPage (int page)
{
    blockPage = page == 1 ? 1 : 0;
    for (int b = 0; b < GridIndex::numBlocks; ++b)
    {
        const bool shown = (b / 4) == blockPage;
        units[(size_t) b].setVisible (shown);
        units[(size_t) b].setEnabled (shown);
    }
    resized();
}

void QoVREL_GridMode_Upper_StepSliderPanel::handleCommandMessage (int command)
{
    for (auto& unit : units)
        unit.postCommandMessage (command);
}

void QoVREL_GridMode_Upper_StepSliderPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[2]);
}

void QoVREL_GridMode_Upper_StepSliderPanel::resized()
{
    auto area = getLocalBounds();
    pageSelector.setBounds (area.removeFromLeft ((int) ((float) getWidth() * 0.06f)));
    const int w = (int) ((float) area.getWidth() / 4.0f);
    for (int b = 0; b < GridIndex::numBlocks; ++b)
        units[(size_t) b].setBounds (area.getX() + (b % 4) * w, 0, juce::jmax (0, w - 2), getHeight());
}
