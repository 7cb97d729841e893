/*
 * Turns a click or held repeat on either arrow into a rotation of the surrounding block's steps.
 * The constructor wires both buttons to shift(), which finds its targets by walking up the
 * component tree: the page for track focus, the block panel for the grid and the track panel for
 * the value rows. Outside a block panel nothing rotates. setTrack() supplies both the index that
 * shift() focuses and the arrow colours.
 */
#include "gui/grid/GridShiftArrow.h"
#include "gui/grid/QoVREL_GridMode_BlockPanel.h"
#include "gui/grid/QoVREL_GridMode_MainPanel.h"
#include "gui/grid/QoVREL_GridMode_TrackPanel.h"

GridShiftArrow::GridShiftArrow()
{
    const char* texts[] = { "<", ">" };
    for (int i = 0; i < 2; ++i)
    {
        auto& arrow = arrows[(size_t) i];
        addAndMakeVisible (arrow);
        arrow.setButtonText (texts[i]);
        arrow.setLookAndFeel (&look.get());
        arrow.setClickingTogglesState (true);
        arrow.getProperties().set ("fontsize", 0.78);
        arrow.getProperties().set ("istextdisp", 1);
        arrow.getProperties().set ("bgcolor", (*palette)[1].toString());
        arrow.setColour (juce::TextButton::buttonColourId, (*palette)[11]);
        arrow.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff000000));
        arrow.setRepeatSpeed (repeatStartMs, repeatIntervalMs);
        arrow.onClick = [this, i] { shift (i); };
    }
    colourArrows ((*palette)[ColourPalette::trackColourIndex (0)]);
}

GridShiftArrow::~GridShiftArrow()
{
    // The buttons let go of the shared look before it can be released with its last user.
    for (auto& arrow : arrows)
        arrow.setLookAndFeel (nullptr);
}

void GridShiftArrow::colourArrows (juce::Colour trackColour)
{
    for (auto& arrow : arrows)
    {
        arrow.setColour (juce::TextButton::buttonOnColourId, trackColour.darker (0.3f));
        arrow.setColour (juce::TextButton::textColourOffId, trackColour.darker (0.3f));
    }
}

void GridShiftArrow::setTrack (int track)
{
    trackIndex = track;
    // Only the colour lookup is clamped: track 9 would take the colour for 7, while trackIndex
    // stays 9.
    colourArrows ((*palette)[ColourPalette::trackColourIndex (juce::jlimit (0, 7, track))]);
}

void GridShiftArrow::shift (int arrow)
{
    if (auto* page = findParentComponentOfClass<QoVREL_GridMode_MainPanel>())
        page->setFocusedTrack (trackIndex);

    auto* blockPanel = findParentComponentOfClass<QoVREL_GridMode_BlockPanel>();
    if (blockPanel == nullptr)
        return;
    // The grid and the value rows turn separately, so both need the same direction for values to
    // stay with their steps.
    blockPanel->getGrid().shiftSteps (arrow);
    if (auto* trackPanel = blockPanel->findParentComponentOfClass<QoVREL_GridMode_TrackPanel>())
        trackPanel->shiftUnitSteps (blockPanel->getBlockIndex(), arrow);
}

void GridShiftArrow::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[1]);
}

void GridShiftArrow::resized()
{
    // A width of 100 gives w 98 and halves of 49, so the arrows sit at x 2 and 51, each 47 wide.
    const int w = juce::jmax (0, getWidth() - 2), h = juce::jmax (0, getHeight() - 2);
    const int half = juce::jmin (w, (int) ((float) w * 0.5f));
    const int k = juce::jmin (w - half, half);
    arrows[0].setBounds (2, 1, juce::jmax (0, half - 2), h);
    arrows[1].setBounds (w - k + 2, 1, juce::jmax (0, k - 2), h);
}
