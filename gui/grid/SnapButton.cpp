/*
 * Builds eight joined snapshot buttons on the radio selector and tells the surrounding panels
 * about changes. A click notes the choice and moves the focus to the owner's track, while any
 * slider movement, from a click or from outside, schedules a panel refresh.
 */
#include "gui/grid/SnapButton.h"
#include "gui/grid/SnapshotPanel.h"
#include "gui/grid/QoVREL_GridMode_MainPanel.h"

SnapButton::SnapButton() : RadioGroupSelector (100, 11)
{
    const auto& p = *palette;
    const ButtonColours colours { p[11], p[3].darker (0.1f), p[3].darker (0.1f), p[3].darker (0.3f),
                                  juce::Colour (0xff000000) };
    const char* texts[] = { "A", "B", "C", "D", "E", "F", "G", "H" };
    for (int i = 0; i < 8; ++i)
        addButton (std::make_unique<SnapButtonBase> (i), texts[i], *lookAndFeel, colours, 0.83);
    // The edges are set on existing buttons, so this has to follow the loop; the end buttons join
    // on one side only.
    setButtonEdges (0, juce::Button::ConnectedOnRight);
    for (int i = 1; i <= 6; ++i)
        setButtonEdges (i, juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    setButtonEdges (7, juce::Button::ConnectedOnLeft);
    setAllTooltips ("Selects the snapshot");
    finishConstruction ("ArpMode");
}

void SnapButton::selectByValue (float value) { selectValueWithin (value, 7); }

void SnapButton::clickExtras()
{
    if (auto* page = findPanel<QoVREL_GridMode_MainPanel>())
    {
        page->noteSnapshotChosen (ownerIndex);
        page->setFocusedTrack (ownerIndex);
    }
}

void SnapButton::hiddenSliderMoved()
{
    if (auto* panel = findPanel<SnapshotPanel>())
        panel->scheduleRefresh();
}

void SnapButton::afterAttach (const juce::String& parameterId)
{
    // Each button needs the id itself, for its MIDI learn menu.
    for (int i = 0; i < getNumButtons(); ++i)
        getSnapButton (i).parameterId = parameterId;
}

void SnapButton::layoutButtons (int innerWidth, int innerHeight)
{
    layoutRow (8, innerWidth, 2, juce::jmax (0, innerHeight - 3));
}
