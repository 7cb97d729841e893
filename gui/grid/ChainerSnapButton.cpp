/*
 * Builds the eight joined snapshot buttons of a chainer unit. The base class keeps the selection;
 * this class reloads the unit through the enclosing panel after a followed change and passes the
 * parameter id on to the buttons after attaching.
 */
#include "gui/grid/ChainerSnapButton.h"
#include "gui/grid/QoVREL_GridMode_ChainerPanel.h"

ChainerSnapButton::ChainerSnapButton() : RadioGroupSelector (80, 2)
{
    const auto& p = *palette;
    const ButtonColours colours { p[2], p[3].darker (0.1f), p[3].darker (0.1f), p[3].darker (0.3f),
                                  juce::Colour (0xff000000) };
    const char* texts[] = { "A", "B", "C", "D", "E", "F", "G", "H" };
    // Each button gets its own index, 0 for A up to 7 for H. They must all be SnapButtonBase
    // objects, since getSnapButton casts without a check.
    for (int i = 0; i < 8; ++i)
        addButton (std::make_unique<SnapButtonBase> (i), texts[i], *lookAndFeel, colours, 0.95);
    setButtonEdges (0, juce::Button::ConnectedOnRight);
    for (int i = 1; i <= 6; ++i)
        setButtonEdges (i, juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    setButtonEdges (7, juce::Button::ConnectedOnLeft);
    setAllTooltips ("Selects the snapshot");
    for (int i = 0; i < 8; ++i)
        getSnapButton (i).gridFlag = false;
    finishConstruction ("ArpMode");
}

// Every settled change of the chainer's snapshot reloads the unit, even an unchanged choice.
void ChainerSnapButton::afterFollow (bool)
{
    // ownerIndex names the unit to reload; outside a chainer panel nothing happens.
    if (auto* panel = findPanel<QoVREL_GridMode_ChainerPanel>())
        panel->reloadUnit (ownerIndex);
}

void ChainerSnapButton::afterAttach (const juce::String& parameterId)
{
    // The id is known only once the selector is attached, so the constructor cannot set it.
    for (int i = 0; i < getNumButtons(); ++i)
        getSnapButton (i).parameterId = parameterId;
}

void ChainerSnapButton::layoutButtons (int innerWidth, int innerHeight)
{
    layoutRow (8, innerWidth, 1, juce::jmax (0, innerHeight - 1));
}
