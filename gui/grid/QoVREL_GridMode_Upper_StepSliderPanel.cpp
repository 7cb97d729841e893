/*
 * Shows one track's step values as eight block units, with two independent choices of what is
 * seen. The page selector picks the value row, which showPage passes to the units and then to the
 * upper panel so that its set-all box can follow. The block page picks which four units are
 * visible. setTrack must come before attachToState, because the IDs are built from the track
 * index.
 */
#include "gui/grid/QoVREL_GridMode_Upper_StepSliderPanel.h"
#include "gui/grid/GridIndex.h"
#include "gui/grid/QoVREL_GridMode_UpperPanel.h"
#include <cmath>

QoVREL_GridMode_Upper_StepSliderPanel::QoVREL_GridMode_Upper_StepSliderPanel()
{
    for (auto& unit : units)
        addAndMakeVisible (unit);
    addAndMakeVisible (pageSelector);
    // addAndMakeVisible has just shown all eight units; this hides the last four until
    // attachToState reads the saved block page.
    showBlockPage (0);
}

QoVREL_GridMode_Upper_StepSliderPanel::~QoVREL_GridMode_Upper_StepSliderPanel() = default;

void QoVREL_GridMode_Upper_StepSliderPanel::setTrack (int track)
{
    trackIndex = track;
    pageSelector.ownerIndex = track;
    for (int b = 0; b < GridIndex::numBlocks; ++b)
        units[(size_t) b].setTrackAndBlock (track, b);

    const auto c = (*palette)[ColourPalette::trackColourIndex (juce::jlimit (0, 7, track))];
    for (int i = 0; i < pageSelector.getNumButtons(); ++i)
    {
        auto& b = pageSelector.getButton (i);
        b.setColour (juce::TextButton::buttonOnColourId, c.darker (0.15f));
        // The cast picks the 0..255 overload of withAlpha; 26 is about a tenth opaque.
        b.setColour (juce::TextButton::buttonColourId, c.withAlpha ((juce::uint8) 26));
        b.setColour (juce::TextButton::textColourOffId, c.darker (0.5f));
    }
}

void QoVREL_GridMode_Upper_StepSliderPanel::attachToState (juce::AudioProcessorValueTreeState& valueTreeState,
                                                           juce::ValueTree mainTree, int snapshot)
{
    // IDs count tracks from 1, so track 0 uses "trk1_stepparam" and "trk1_page".
    setComponentID ("gridssunit" + juce::String (trackIndex + 1));
    pageSelector.attachToState (valueTreeState, "trk" + juce::String (trackIndex + 1) + "_stepparam");
    for (auto& unit : units)
        unit.attachToState (valueTreeState, mainTree, snapshot);
    // The shown four blocks start as the track's block page stands.
    if (auto* blockPageValue = valueTreeState.getRawParameterValue ("trk" + juce::String (trackIndex + 1) + "_page"))
        showBlockPage (GridIndex::truncateAndClamp (blockPageValue->load(), 0, 1));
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
    // The upper panel ignores the call unless this track is the one shown.
    if (auto* upper = findParentComponentOfClass<QoVREL_GridMode_UpperPanel>())
        upper->pageChangedOnTrack (trackIndex, page);
}

void QoVREL_GridMode_Upper_StepSliderPanel::showBlockPage (int page)
{
    // Any value but 1 counts as the first page.
    blockPage = page == 1 ? 1 : 0;
    for (int b = 0; b < GridIndex::numBlocks; ++b)
    {
        const bool shown = (b / 4) == blockPage;
        units[(size_t) b].setVisible (shown);
        units[(size_t) b].setEnabled (shown);
    }
}

void QoVREL_GridMode_Upper_StepSliderPanel::handleCommandMessage (int command)
{
    // Posted, not called, so units handle it later from the message loop; hidden units get it too.
    for (auto& unit : units)
        unit.postCommandMessage (command);
}

void QoVREL_GridMode_Upper_StepSliderPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[2]);
}

void QoVREL_GridMode_Upper_StepSliderPanel::resized()
{
    const int w = juce::jmax (getWidth() - 2, 0), h = juce::jmax (getHeight() - 2, 0);
    const int L = juce::jmin (w, (int) ((float) w * 0.05f));
    int r = w - L;
    const int g = juce::jmin (r, juce::jmax (2, (int) ((float) r * 0.006f)));
    r -= g;
    const int u = (int) ((float) r * 0.243f);
    const int s = juce::jmax (1, (int) ((float) r * 0.008f));
    // Half of the pixels left after four units and three gaps goes before the first. With w at
    // 693, L is 34, r ends at 656, u is 159 and s is 5, so 5 are left and x starts at 37.
    int x = L + 1 + (int) std::floor ((float) (r - 4 * u - 3 * s) / 2.0f);
    for (int i = 0; i < 4; ++i)
    {
        const juce::Rectangle<int> bounds (x + 1, 2, juce::jmax (u - 2, 0), juce::jmax (h - 2, 0));
        units[(size_t) i].setBounds (bounds);
        // Blocks 5-8 lie exactly over 1-4.
        units[(size_t) i + 4].setBounds (bounds);
        x += u + s;
    }

    // The selector stands in the left column beside the value displays.
    const auto& first = units[0];
    // Read after the loop, once the unit has its new bounds.
    const int y1 = first.getRowBounds (1).getY();
    const int h0 = first.getRowBounds (0).getHeight();
    pageSelector.setBounds (2, y1 + 2, juce::jmax (L - 2, 0), juce::jmax (h0 - 5, 0));
}
