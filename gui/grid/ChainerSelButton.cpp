/*
 * Offers the three chainer units as buttons and asks the enclosing chainer panel to show the
 * chosen one. Clicks and followed parameter changes share one path, clickExtras.
 */
#include "gui/grid/ChainerSelButton.h"
#include "gui/grid/QoVREL_GridMode_ChainerPanel.h"

ChainerSelButton::ChainerSelButton() : RadioGroupSelector (100, 2)
{
    const auto& p = *palette;
    // Button i takes its accent from palette entry 3 + i, so the third uses entry 5.
    for (int i = 0; i < 3; ++i)
        addButton (std::make_unique<juce::TextButton>(), "Chainer" + juce::String (i + 1), *lookAndFeel,
                   { p[2], p[2], p[3 + i].darker (0.11f), juce::Colour (0xff707070), p[3 + i] }, 0.0);
    setAllTooltips ("Selects the chainer unit");
    finishConstruction ("ArpMode");
}

void ChainerSelButton::selectByValue (float value) { selectValueWithin (value, 2); }

void ChainerSelButton::clickExtras()
{
    // The panel is looked up on each call; outside one, no switch is scheduled.
    if (auto* panel = findPanel<QoVREL_GridMode_ChainerPanel>())
        panel->scheduleUnitSwitch();
}

// Host automation and undo of the chainer choice switch the shown unit too.
void ChainerSelButton::afterFollow (bool selectionChanged)
{
    // Following a value that leaves the choice as it was must not schedule another switch.
    if (selectionChanged)
        clickExtras();
}

void ChainerSelButton::layoutButtons (int innerWidth, int innerHeight)
{
    layoutRow (8, innerWidth, 1, juce::jmax (0, innerHeight - 1));
}
