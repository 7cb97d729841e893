/*
 * Builds a row of three track buttons and hands the chosen index to the grid page as its focused
 * track. A selection change reported through afterFollow takes the same route as a click, by way
 * of clickExtras.
 */
#include "gui/grid/UpperPanelTrkSelButton.h"
#include "gui/grid/GridIndex.h"
#include "gui/grid/QoVREL_GridMode_MainPanel.h"

UpperPanelTrkSelButton::UpperPanelTrkSelButton() : RadioGroupSelector (100, 2)
{
    const auto& p = *palette;
    // Track i is coloured by palette entry 3 + i, so the third button uses entry 5.
    for (int i = 0; i < 3; ++i)
        addButton (std::make_unique<juce::TextButton>(), "Track" + juce::String (i + 1), *lookAndFeel,
                   { p[2], p[2], p[3 + i].darker (0.11f), juce::Colour (0xff707070), p[3 + i] }, 0.0);
    setAllTooltips ("Edits the step values of each track");
    finishConstruction ("ArpMode");
}

void UpperPanelTrkSelButton::selectByValue (float value) { selectValueWithin (value, 2); }

void UpperPanelTrkSelButton::clickExtras()
{
    // Without such a page nothing is focused; an index of -1 would focus track 0.
    if (auto* page = findPanel<QoVREL_GridMode_MainPanel>())
        page->setFocusedTrack (juce::jlimit (0, 2, selectedIndex));
}

// Host automation and undo of the track choice move the focus as well.
void UpperPanelTrkSelButton::afterFollow (bool selectionChanged)
{
    if (selectionChanged)
        clickExtras();
}

void UpperPanelTrkSelButton::layoutButtons (int innerWidth, int innerHeight)
{
    layoutRow (8, innerWidth, 1, juce::jmax (0, innerHeight - 1));
}
